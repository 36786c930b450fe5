#include "base/frame_tick.h"

#include "platform/host.h"

namespace {
constexpr uint32_t kMarkBeforeStartMs = 432000;
// The host's tick at start-up; 0 until the start-up sets it.
uint32_t OriginTick = 0;
}  // namespace

uint32_t FrameTick = kMarkBeforeStartMs;

void SetTickOrigin() {
  OriginTick = platform::TickMs();
}

uint32_t MsSinceTickOrigin() {
  return platform::TickMs() - OriginTick + kMarkBeforeStartMs;
}

void UpdateFrameTick() {
  FrameTick = MsSinceTickOrigin();
}
