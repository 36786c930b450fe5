#pragma once
// The headquarters arrangement: the organisation's officers place the
// headquarters' furniture with the cursor.
//
// Placeholder: counts the requests and keeps the map asked for.
// TODO(housing and headquarters): the arrangement-mode request.
#include <cstdint>

struct THqArrangeCalls {
  int32_t Count = 0;
  int32_t Map = 0;
};
inline THqArrangeCalls HqArrangeCalls;

// On a headquarters map (96xx, 97xx) asks the server for the arrangement mode.
inline void RequestHQArrangeMode(int32_t Map) {
  ++HqArrangeCalls.Count;
  HqArrangeCalls.Map = Map;
}
