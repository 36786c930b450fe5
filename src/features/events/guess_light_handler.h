#pragma once
// The lantern riddle of the lantern festival.
//
// Placeholder: Release, which a change of map runs (counted in FReleases).
// TODO(events): the riddle lanterns and their questions.
#include <cstdint>

class TMarn_GuessLightHandler {
 public:
  void Release() { ++FReleases; }
  int32_t FReleases = 0;
};

// The lantern riddle; none outside the festival.
inline TMarn_GuessLightHandler* vr_GuessLightHandler = nullptr;
