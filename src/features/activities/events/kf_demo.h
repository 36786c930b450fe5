#pragma once
// The running preview of a martial art's light effect.
//
// Placeholder: whether it runs and how often it was left.
// TODO(skills, activities and transport): the preview itself.
#include <cstdint>

class TSIVO_KFDemo {
 public:
  void Leave() {
    FRunning = 0;
    ++FLeaves;
  }
  uint8_t FRunning = 0;
  int32_t FLeaves = 0;
};

// The preview; none while none runs.
inline TSIVO_KFDemo* vr_KFDemo = nullptr;
