#pragma once
// The frame tick: a 32-bit millisecond count taken once per frame, counted
// from a mark 0.005 day (432,000 ms) before start-up. Timers compare against
// it through unsigned differences.
#include <cstdint>

extern uint32_t FrameTick;

// Sets the mark from the host's clock (start-up).
void SetTickOrigin();
// Milliseconds since the mark, now.
uint32_t MsSinceTickOrigin();
// Takes the frame tick (once per frame).
void UpdateFrameTick();
