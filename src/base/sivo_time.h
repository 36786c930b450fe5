#pragma once
// The frame-paced interval timer: Mark() every frame and IntervalPassed(n)
// after it fire once every n ms. Monotonic clock, unsigned differences.
#include <cstdint>

class SIVOTime {
public:
  SIVOTime();
  int32_t ElapsedMs() const;
  void Mark();
  bool IntervalPassed(uint32_t ms);

private:
  uint64_t start_;
  int32_t mark_ = 0;
  bool armed_ = true;
};
