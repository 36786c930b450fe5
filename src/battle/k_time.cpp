#include "battle/k_time.h"

#include <cmath>

#include "platform/host.h"

KTime::KTime(int32_t LengthSeconds) : FLength(LengthSeconds) {
  Mark();
}

void KTime::Mark() {
  FStart = platform::NowDateTime();
  FRunning = 1;
}

double KTime::ElapsedSeconds() const {
  // A date-time carries about a microsecond of noise at today's day counts:
  // whole milliseconds keep "more than the length" from firing a frame early.
  return std::nearbyint((platform::NowDateTime() - FStart) * 86400000.0) / 1000.0;
}
