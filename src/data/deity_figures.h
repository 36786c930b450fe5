#pragma once
// The figure (appearance code) of each guardian deity kind 1..6: the deity
// window draws it and the deity that follows a man on the map is drawn with it.
#include <cstdint>

inline constexpr int32_t kDeityFigureKinds = 6;

// The figure of deity kind Kind (1..6); 0 for any other kind.
uint32_t DeityFigure(int32_t Kind);
