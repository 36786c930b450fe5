#include "platform/random.h"

namespace vd {

uint32_t Random::Next(uint32_t range) {
  // Linear congruential step; the upper bits scale the range.
  state_ = state_ * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(state_) * range) >> 32);
}

double Random::NextDouble() {
  state_ = state_ * 134775813u + 1u;
  return static_cast<double>(state_) / 4294967296.0;
}

Random& Rng() {
  static Random rng(0x5EEDu);
  return rng;
}

}  // namespace vd
