#pragma once
// An interval timer that tells whether n milliseconds have passed since its
// mark, with the start, length and running flag of a timed effect beside it
// (the own character's pill and status timers and the fighters' firearm
// state use those; the interval operations never touch them).
#include <cstdint>

class KTime {
 public:
  explicit KTime(int32_t LengthSeconds = 0);

  // Milliseconds since creation, to the nearest.
  int32_t ElapsedMs() const;
  // While armed: remembers now and disarms; while disarmed nothing, so a mark
  // taken during a running interval does not move its start.
  void Mark();
  // False while fewer than Ms milliseconds passed since the mark; otherwise
  // arms again and answers true.
  bool IntervalPassed(int32_t Ms);

  // The timed effect: starts now and runs.
  void StartEffect();
  // Seconds since the effect's start, by the date-time of now.
  double ElapsedSeconds() const;
  // True when more than the length has passed since the start.
  bool RunOut() const { return ElapsedSeconds() > FLength; }

  int32_t FSpare = 0;
  double FCreated = 0;  // days since 1899-12-30
  int32_t FMark = 0;    // ms from creation to the last mark
  uint8_t FArmed = 1;
  double FStart = 0;     // days since 1899-12-30
  int32_t FLength = 0;   // seconds
  uint8_t FRunning = 0;  // 1 while the timed effect runs
};
