/*
 * Returns the platform's millisecond tick moved forward by a fixed offset.
 */
#include "ui/now_time.h"

#include "platform/host.h"

namespace {
constexpr uint32_t kMarkBeforeStartMs = 432000;  // 0.005 day
}

uint32_t MsSinceMark() {
  return platform::TickMs() + kMarkBeforeStartMs;
}
