#include "resources/mainrole_remap.h"

#include <algorithm>
#include <cmath>

std::array<uint16_t, std::size_t{kRemapTableCount} * kRemapTableSize> RemapTables{};

namespace {

int32_t RoundInt(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

uint16_t Pack(int32_t r, int32_t g, int32_t b) {
  return static_cast<uint16_t>((r << 11) + (g << 5) + b);
}

uint16_t* Table(int32_t k) {
  return RemapTables.data() + static_cast<std::size_t>(k - 1) * kRemapTableSize;
}

}  // namespace

void BuildRemapTables() {
  RemapTables.fill(0);
  for (int32_t v = 0; v < kRemapTableSize; ++v) {
    int32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    // Brightness of the colour on a 0..93 scale, then on the 5- and 6-bit
    // scales of the channels (no value lies halfway, so rounding is plain).
    int32_t s = g / 2 + r + b;
    int32_t y5 = RoundInt(s / 93.0 * 31);
    int32_t y6 = RoundInt(s / 93.0 * 63);
    int32_t g23 = RoundInt(2.0 * y6 / 3);
    size_t i = static_cast<size_t>(v);
    Table(1)[i] = Pack(y5, 0, 0);
    Table(2)[i] = Pack(0, y6, 0);
    Table(3)[i] = Pack(0, g23, y5);
    Table(4)[i] = Pack(y5, y6, 0);
    Table(5)[i] = Pack(y5, 0, y5);
    Table(6)[i] = Pack(0, y6, y5);
    Table(7)[i] = Pack(y5, y6, y5);
    Table(8)[i] = Pack(y5, g23, RoundInt(2.0 * y5 / 3));
    Table(9)[i] = Pack(y5, (2 * y6) / 3, 0);
    Table(21)[i] = Pack(std::min(31, (9 * y5) / 7), (3 * y6) / 7, (6 * y5) / 7);
    Table(22)[i] = Pack(y5, y6, (2 * y5) / 3);
    Table(23)[i] = Pack(0, g23, (2 * y5) / 3);
    Table(24)[i] = Pack(y5, (3 * y6) / 7, 0);
    Table(25)[i] = Pack(0, g23, (3 * y5) / 7);
    Table(26)[i] = Pack(RoundInt(2.0 * y5 / 3), 0, 0);
    Table(27)[i] = Pack(0, g23, 0);
    Table(28)[i] = Pack(0, y6, y5);
  }
}
