#pragma once
// A restartable wall-clock timer of the battle with a cyclic step counter and
// a caption. It measures from the host's date-time, not from the frame tick.
#include <cstdint>
#include <string>

class TGTime {
 public:
  // Created with an empty caption and restarted.
  TGTime();

  // start := now, step := 1, counter := 0.
  void Restart();
  // Whole milliseconds since the last restart or advance (to the nearest);
  // 1000000 when the clock was set back and the largest value when it moved
  // on by more than 32 bits hold, so that time-outs fire at once.
  uint32_t ElapsedMs() const;
  // start := now and counter += step; a counter of exactly 3000 becomes 0.
  void Advance();

  int32_t Counter = 0;
  int32_t Step = 1;
  int32_t Spare1 = 0, Spare2 = 0, Spare3 = 0;
  double Start = 0;  // days since 1899-12-30
  // GBK; the timed battle items keep their user's name here.
  std::string Text;
};
