#pragma once
// The millisecond tick of the windows: stored once at the start of every
// frame, counted from a mark 0.005 day (432,000 ms) before start-up, so that
// timers that start at 0 count as long expired. It is an unsigned 32-bit
// count that wraps after about 49 days; every timing rule compares it only
// through unsigned differences (now - then > interval), so the wrap is harmless.
#include <cstdint>

#include "base/frame_tick.h"

// The tick of the current frame: the main loop's frame tick under the name
// the window code uses.
inline uint32_t& vr_NowTime = FrameTick;
