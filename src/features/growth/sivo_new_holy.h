#pragma once
// The holy-beast window of a headquarters: the beast's branch, level and
// accumulated feeding value.
//
// Placeholder: the holy-beast window; only the feeding value that the
// feeding messages write.
// TODO(character growth dialogs): the window, its drawing and its requests.
#include <cstdint>

class Tsivo_NewHoly {
 public:
  int32_t FTotalFeeding = 0;
};

// The holy-beast window; none while it is closed.
inline Tsivo_NewHoly* vr_NewHoly = nullptr;
