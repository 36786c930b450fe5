#include "battle/k_time.h"

#include "platform/host.h"

KTime::KTime(int32_t LengthSeconds) : FLength(LengthSeconds) {
  Mark();
}

void KTime::Mark() {
  FStart = platform::NowDateTime();
  FRunning = 1;
}

double KTime::ElapsedSeconds() const {
  return (platform::NowDateTime() - FStart) * 86400.0;
}
