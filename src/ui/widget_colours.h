#pragma once
// 5-6-5 colours the widgets share by name.
#include <cstdint>

namespace widget_colour {
inline constexpr uint16_t kDarkText = 0x0841;
inline constexpr uint16_t kWhite = 0xFFFF;
inline constexpr uint16_t kYellow = 0xFFE0;
inline constexpr uint16_t kRed = 0xF800;
inline constexpr uint16_t kBlue = 0x001F;
}  // namespace widget_colour
