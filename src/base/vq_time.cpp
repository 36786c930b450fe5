/*
 * Measures intervals in two ways. TvqTime needs a new StartInterval after each interval that has
 * passed, while TvqTime_New keeps counting from Start, so its IntervalPassed stays true until
 * Start or Clear is called.
 */
#include "base/vq_time.h"

#include "platform/host.h"

TvqTime::TvqTime() : created_(platform::MonotonicMs()) {}

uint32_t TvqTime::ElapsedMs() const {
  return static_cast<uint32_t>(platform::MonotonicMs() - created_);
}

void TvqTime::StartInterval() {
  if (!idle_) return;
  start_ = ElapsedMs();
  idle_ = false;
}

bool TvqTime::IntervalPassed(uint32_t ms) {
  uint32_t d = ElapsedMs() - start_;
  if (d < ms) return false;
  idle_ = true;
  return true;
}

void TvqTime_New::Start() {
  mark_ = platform::MonotonicMs();
  started_ = true;
}

int64_t TvqTime_New::ElapsedMs() const {
  // An unstarted timer returns the local clock's full count, not 0.
  if (!started_) return platform::LocalNowMs();
  return static_cast<int64_t>(platform::MonotonicMs() - mark_);
}

bool TvqTime_New::IntervalPassed(uint32_t ms) const {
  return !started_ || ElapsedMs() >= static_cast<int64_t>(ms);
}

int64_t LocalNowMs() {
  return platform::LocalNowMs();
}

// Works on the wall clock, so mark must be a LocalNowMs value.
int64_t MsBetweenNow(bool flag, int64_t mark) {
  int64_t now = LocalNowMs();
  return flag ? mark - now : now - mark;
}
