#pragma once
// The sea headquarters' holy beast as the server reports it, sent to the
// installed stage controller (vr_StageCtrl, which must be installed).
#include <cstdint>

namespace vdtest {

// Code 194 sub-code 4: the beast's level 0..5, its feed value and the second
// value the stage controller keeps.
void ReceiveSeaBeastState(uint8_t Level, int32_t FeedValue = 0, int32_t Second = 0);

}  // namespace vdtest
