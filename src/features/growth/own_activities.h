#pragma once
// The own activities (practice, work, services) that an arena match ends.
//
// Placeholder: the stop is counted in OwnActivityStops.
// TODO(growth dialogs): stopping each running activity.
#include <cstdint>

inline int32_t OwnActivityStops = 0;
inline void StopOwnActivities() {
  ++OwnActivityStops;
}
