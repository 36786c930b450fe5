#pragma once
// The holy-beast feeding window of the sea headquarters.
//
// Placeholder: only its existence; the feeding values come with the answer
// of request 166, 4.
// TODO(sea): the feeding window.
#include <cstdint>

class TVLT_FeedStBeast {
 public:
  int32_t FFeedValue = 0;
};

// Created on first use.
inline TVLT_FeedStBeast* vr_FeedStBeast = nullptr;
