/*
 * Counts milliseconds from construction; Mark notes an interval's start only while armed, and a
 * successful IntervalPassed arms it again for the next Mark.
 */
#include "base/sivo_time.h"

#include "platform/host.h"

SIVOTime::SIVOTime() : start_(platform::MonotonicMs()) {}

int32_t SIVOTime::ElapsedMs() const { return static_cast<int32_t>(static_cast<uint32_t>(platform::MonotonicMs() - start_)); }

void SIVOTime::Mark() {
  if (!armed_) return;
  mark_ = ElapsedMs();
  armed_ = false;
}

bool SIVOTime::IntervalPassed(uint32_t ms) {
  uint32_t d = static_cast<uint32_t>(ElapsedMs()) - static_cast<uint32_t>(mark_);
  if (d < ms) return false;
  armed_ = true;
  return true;
}
