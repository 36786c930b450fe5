#pragma once
// A number that jumps up from a point of the sea map (the points a
// facility or the zone marker has left).
//
// Placeholder: every start is kept as (value, x, y).
// TODO(sea): the number's pictures and its jump.
#include <array>
#include <cstdint>
#include <vector>

class TVLT_HitNumJump {
 public:
  void Start(int32_t Value, int32_t X, int32_t Y) { FStarts.push_back({Value, X, Y}); }
  std::vector<std::array<int32_t, 3>> FStarts;
};
