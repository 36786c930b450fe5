#pragma once
// The game's one source of random numbers; tests seed it.
#include <cstdint>

namespace vd {

class Random {
public:
  explicit Random(uint32_t seed = 0) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  // 0 <= result < range (0 when range is 0).
  uint32_t Next(uint32_t range);
  // 0 <= result < 1.
  double NextDouble();

private:
  uint32_t state_;
};

Random& Rng();

}  // namespace vd
