#pragma once
// Fixtures of the map effects: the weather sprite archives (8-bit picture
// entries named as the client looks them up), the firework and wedding
// sheets of the picture cache (pic\KComMrg.mrg), and the payload of the
// thrown-items message (169, sub-code 211).
//
//   vdtest::WriteWeatherSheets(dir, {1});  // pic\ItemNpc1.mrg with "snow1_1" ...
//   vdtest::WriteFireworkSheets(dir);     // "cfb001" .. "cfb006", "vrbd001", "vrbd002"
//   std::string p = vdtest::ThrownItemsPayload(1, 100, 100, {{501, 7, 2, 300, 100}});
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

class TempDir;

// The archive of weather kind 1..10 ("pic\ItemNpc1.mrg" ...).
std::string WeatherArchiveOf(int kind);
// The entry names of the kind's picture grid, [row][column].
std::vector<std::vector<std::string>> WeatherSheetNames(int kind);
// The one colour of picture (row, column) in the sheets written below.
inline uint16_t WeatherSheetColour(int row, int column) {
  return static_cast<uint16_t>(0x0800 + row * 16 + column + 1);
}
// Writes the kinds' archives (kinds sharing an archive go into one): every
// picture of each grid a solid w x h square of WeatherSheetColour; names
// listed in skip are left out.
void WriteWeatherSheets(const TempDir& dir, const std::vector<int>& kinds, int32_t w = 4, int32_t h = 4,
                        const std::vector<std::string>& skip = {});

// An 8-bit entry of w x h palette indexes; palette entry i is base + i (0 stays 0).
std::string IndexedPic8(int32_t w, int32_t h, uint16_t base, const std::vector<uint8_t>& indexes);

// Colours of the firework sheets: spark sheet s (1..5 = "cfb001", "cfb003",
// "cfb004", "cfb005", "cfb006") has in frame f, row r the colour
// SparkColour(s, f, r); rocket frame f of "cfb002" RocketColour(f); wedding
// sheet n (1, 2) frame f WeddingColour(n, f).
uint16_t SparkColour(int sheet, int frame, int row);
uint16_t RocketColour(int frame);
uint16_t WeddingColour(int sheet, int frame);
// Writes pic\KComMrg.mrg with the firework and wedding sheets.
void WriteFireworkSheets(const TempDir& dir);

struct ThrownItemRecord {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t attr = 0;
  uint16_t x = 0, y = 0;
};
// The thrown-items message after its sub-code byte: kind, source point,
// 9-byte records.
std::string ThrownItemsPayload(uint8_t kind, uint16_t sourceX, uint16_t sourceY,
                               const std::vector<ThrownItemRecord>& records);

}  // namespace vdtest
