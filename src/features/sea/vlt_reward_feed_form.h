#pragma once
// The feeding reward window of the sea headquarters' leader.
//
// Placeholder: its existence and how often it was shown modal.
// TODO(sea): the reward window.
#include <cstdint>

class TVLT_RewardFeedForm {
 public:
  void ShowModal() { ++FShownModal; }
  int32_t FShownModal = 0;
};

// Created on first use.
inline TVLT_RewardFeedForm* vr_RewardFeedForm = nullptr;
