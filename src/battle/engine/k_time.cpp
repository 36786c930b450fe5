#include "battle/engine/k_time.h"

#include <cmath>

#include "platform/host.h"

KTime::KTime(int32_t LengthSeconds) : FLength(LengthSeconds) {
  FCreated = platform::NowDateTime();
  FStart = FCreated;
}

int32_t KTime::ElapsedMs() const {
  return static_cast<int32_t>(std::nearbyint((platform::NowDateTime() - FCreated) * 86400000.0));
}

void KTime::Mark() {
  if (!FArmed) return;
  FMark = ElapsedMs();
  FArmed = 0;
}

bool KTime::IntervalPassed(int32_t Ms) {
  if (static_cast<int64_t>(ElapsedMs()) - FMark < Ms) return false;
  FArmed = 1;
  return true;
}

void KTime::StartEffect() {
  FStart = platform::NowDateTime();
  FRunning = 1;
}

double KTime::ElapsedSeconds() const {
  // A date-time carries about a microsecond of noise at today's day counts:
  // whole milliseconds keep "more than the length" from firing a frame early.
  return std::nearbyint((platform::NowDateTime() - FStart) * 86400000.0) / 1000.0;
}
