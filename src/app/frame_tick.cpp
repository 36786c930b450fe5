/*
 * Holds the shared frame clock; until the first update it equals the offset.
 */
#include "app/frame_tick.h"

#include "platform/host.h"

namespace {
constexpr uint32_t kMarkBeforeStartMs = 432000;
}

uint32_t FrameTick = kMarkBeforeStartMs;

void UpdateFrameTick() {
  FrameTick = platform::TickMs() + kMarkBeforeStartMs;
}
