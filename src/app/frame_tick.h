#pragma once
// The frame tick: a 32-bit millisecond count taken once per frame, counted
// from a mark 0.005 day (432,000 ms) before start-up. Timers compare against
// it through unsigned differences.
//
// Placeholder of the main loop: only the tick itself lives here until the
// main loop takes it over.
#include <cstdint>

extern uint32_t FrameTick;

// Takes the frame tick from the host's clock (once per frame).
void UpdateFrameTick();
