#pragma once
// A timer of timed effects: a start moment (a date-time of the host's clock),
// a length in seconds and a running flag. Created started; Mark restarts it.
// Whoever ends an effect clears the running flag and leaves start and length.
#include <cstdint>

class KTime {
 public:
  explicit KTime(int32_t LengthSeconds = 0);
  // Starts the timer again from now.
  void Mark();
  // Seconds since the start, by the date-time of now.
  double ElapsedSeconds() const;
  // True when more than the length has passed since the start.
  bool RunOut() const { return ElapsedSeconds() > FLength; }

  double FStart = 0;     // days since 1899-12-30
  int32_t FLength = 0;   // seconds
  uint8_t FRunning = 0;  // 1 while the timed effect runs
};
