#pragma once
// The sea-headquarters depot list.
//
// Placeholder: only its existence; the list comes with request 166, 6's answer.
// TODO(sea): the list window.
#include <cstdint>
#include <string>

class TVLT_InquireDepotForm {
 public:
  int32_t FEntries = 0;
  // The device counts (7-byte records) and the modal showing. Placeholder:
  // the payload kept, the showings counted.
  void SetCounts(const std::string& Body) { FCounts = Body; }
  void ShowModal() { ++FShows; }
  std::string FCounts;
  int32_t FShows = 0;
};

// Created on first use.
inline TVLT_InquireDepotForm* vr_InquireDepotForm = nullptr;
