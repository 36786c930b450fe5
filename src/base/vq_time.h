#pragma once
// Millisecond interval timers for cool-downs and time-outs. All of them run on
// the host's monotonic clock and compare through unsigned differences, so
// neither a long uptime nor a wall clock set back upsets them.
#include <cstdint>
#include <string>

class TvqTime {
 public:
  TvqTime();
  uint32_t ElapsedMs() const;
  // Arms the timer when idle; a running interval is not restarted.
  void StartInterval();
  // True once ms have passed since the interval started; the timer is then idle again.
  bool IntervalPassed(uint32_t ms);

 private:
  uint64_t created_;
  uint32_t start_ = 0;
  bool idle_ = true;
};

class TvqTime_New {
 public:
  TvqTime_New() = default;
  void Clear() { started_ = false; }
  void Start();
  int64_t ElapsedMs() const;
  // A timer that was never started reports every interval as passed.
  bool IntervalPassed(uint32_t ms) const;

 private:
  uint64_t mark_ = 0;
  bool started_ = false;
};

// Milliseconds since 1899-12-30 00:00 local time.
int64_t LocalNowMs();
// flag true: mark - now; flag false: now - mark.
int64_t MsBetweenNow(bool flag, int64_t mark);
