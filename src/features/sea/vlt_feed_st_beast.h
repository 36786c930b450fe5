#pragma once
// The holy-beast feeding window of the sea headquarters.
//
// Placeholder: only its existence; the feeding values come with the answer
// of request 166, 4.
// TODO(sea): the feeding window.
#include <cstdint>
#include <string>

class TVLT_FeedStBeast {
 public:
  int32_t FFeedValue = 0;
  // The beast's state (level byte, two int32 values) and its modal showing.
  // Placeholder: the payload kept, the showings counted.
  void ShowState(const std::string& Payload) { FState = Payload; }
  void ShowModal() { ++FShows; }
  std::string FState;
  int32_t FShows = 0;
};

// Created on first use.
inline TVLT_FeedStBeast* vr_FeedStBeast = nullptr;
