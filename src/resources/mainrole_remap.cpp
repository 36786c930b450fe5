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

// The tables made so far since the last BuildRemapTables.
std::array<bool, kRemapTableCount + 1> RemapMade{};
bool RemapWanted = false;

// Table k from its 94 brightness levels: a colour's entry depends only on
// its brightness s = g div 2 + r + b (0..93).
void MakeRemapTable(int32_t k) {
  constexpr int32_t kLevels = 94;
  std::array<uint16_t, kLevels> level{};
  for (int32_t s = 0; s < kLevels; ++s) {
    // Brightness on the 5- and 6-bit scales of the channels (no value lies
    // halfway, so rounding is plain).
    const int32_t y5 = RoundInt(s / 93.0 * 31);
    const int32_t y6 = RoundInt(s / 93.0 * 63);
    const int32_t g23 = RoundInt(2.0 * y6 / 3);
    uint16_t entry;
    switch (k) {
      case 1:
        entry = Pack(y5, 0, 0);
        break;
      case 2:
        entry = Pack(0, y6, 0);
        break;
      case 3:
        entry = Pack(0, g23, y5);
        break;
      case 4:
        entry = Pack(y5, y6, 0);
        break;
      case 5:
        entry = Pack(y5, 0, y5);
        break;
      case 6:
        entry = Pack(0, y6, y5);
        break;
      case 7:
        entry = Pack(y5, y6, y5);
        break;
      case 8:
        entry = Pack(y5, g23, RoundInt(2.0 * y5 / 3));
        break;
      case 9:
        entry = Pack(y5, (2 * y6) / 3, 0);
        break;
      case 21:
        entry = Pack(std::min(31, (9 * y5) / 7), (3 * y6) / 7, (6 * y5) / 7);
        break;
      case 22:
        entry = Pack(y5, y6, (2 * y5) / 3);
        break;
      case 23:
        entry = Pack(0, g23, (2 * y5) / 3);
        break;
      case 24:
        entry = Pack(y5, (3 * y6) / 7, 0);
        break;
      case 25:
        entry = Pack(0, g23, (3 * y5) / 7);
        break;
      case 26:
        entry = Pack(RoundInt(2.0 * y5 / 3), 0, 0);
        break;
      case 27:
        entry = Pack(0, g23, 0);
        break;
      case 28:
        entry = Pack(0, y6, y5);
        break;
      // The tables never built are never written either; they hold 0 from the program's start.
      default:
        return;
    }
    level[static_cast<size_t>(s)] = entry;
  }
  uint16_t* table = Table(k);
  for (int32_t v = 0; v < kRemapTableSize; ++v)
    table[v] = level[static_cast<size_t>(((v >> 5) & 63) / 2 + (v >> 11) + (v & 31))];
}

}  // namespace

void BuildRemapTables() {
  RemapWanted = true;
  RemapMade.fill(false);
}

const uint16_t* RemapTable(int32_t k) {
  if (k < 1 || k > kRemapTableCount) return nullptr;
  if (RemapWanted && !RemapMade[static_cast<size_t>(k)]) {
    MakeRemapTable(k);
    RemapMade[static_cast<size_t>(k)] = true;
  }
  return Table(k);
}
