#include "battle/engine/g_time.h"

#include <cmath>
#include <limits>

#include "platform/host.h"

namespace {
constexpr double kMsPerDay = 86400000.0;
constexpr int32_t kCounterWrap = 3000;
constexpr uint32_t kClockWentBackMs = 1000000;
}  // namespace

TGTime::TGTime() {
  Restart();
}

void TGTime::Restart() {
  Start = platform::NowDateTime();
  Step = 1;
  Counter = 0;
}

uint32_t TGTime::ElapsedMs() const {
  const double now = platform::NowDateTime();
  if (now < Start) return kClockWentBackMs;
  // A clock moved forward by more than 32 bits of milliseconds (49.7 days)
  // reads as the longest time, so every time-out has passed.
  const double ms = std::nearbyint((now - Start) * kMsPerDay);
  if (ms >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(ms);
}

void TGTime::Advance() {
  Start = platform::NowDateTime();
  Counter += Step;
  // Only the exact value wraps: a step that jumps over it keeps counting.
  if (Counter == kCounterWrap) Counter = 0;
}
