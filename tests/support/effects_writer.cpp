/*
 * Builds the sprite archives and message bytes that map-effect tests feed to the client. Weather
 * sheets take their archive from GridOf() and their entry names from NameOf(), and each picture is
 * one solid colour. Firework sheets go through StripPic() and IndexedPic8(), so a drawn colour
 * tells which frame it came from. The colour functions compute expected values from the same base
 * constants the sheets are written with, so a change to the numbering has to be made on both
 * sides.
 */
#include "support/effects_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "support/archive_writer.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

struct WeatherGrid {
  const char* archive;
  int rows, columns;
};

// An unlisted kind gets an empty path and a 0 x 0 grid, which makes WeatherSheetNames() return an
// empty list.
WeatherGrid GridOf(int kind) {
  switch (kind) {
    case 1:
    case 2:
      return {"pic\\ItemNpc1.mrg", 5, 4};
    case 3:
      return {"pic\\ItemNpc3.mrg", 5, 4};
    case 4:
    case 5:
    case 6:
      return {"pic\\ItemNpc3.mrg", 5, 6};
    case 7:
    case 8:
      return {"pic\\Twelve2.mrg", 5, 5};
    case 9:
      return {"pic\\Twelve.mrg", 5, 5};
    case 10:
      return {"pic\\ItemNpc6.mrg", 7, 6};
    default:
      return {"", 0, 0};
  }
}

// Both r and c count from 0. Kinds 3, 7 and 8 ignore the row outside column 0, so their rows share
// pictures: kind 3 with c = 2 is "rain12" in every row. Kinds 4 to 6 number by row as well: r = 1,
// c = 3 gives "leaf23".
std::string NameOf(int kind, int r, int c) {
  const std::string r1 = std::to_string(r + 1);
  switch (kind) {
    case 1:
    case 2:
      return "snow" + r1 + "_" + std::to_string(c + 1);
    case 3:
      return c == 0 ? "rain" + r1 : "rain" + std::to_string(c + 10);
    case 4:
      return c == 0 ? "leaf" + r1 : "leaf" + std::to_string(10 * r + 10 + c);
    case 5:
      return c == 0 ? "flower" + r1 : "flower" + std::to_string(10 * r + 10 + c);
    case 6:
      return c == 0 ? "maple" + r1 : "maple" + std::to_string(10 * r + 10 + c);
    case 7:
      return c == 0 ? "Ice" + r1 : "Ice" + std::to_string(c + 10);
    case 8:
      return c == 0 ? "Flame" + r1 : "Flame" + std::to_string(c + 10);
    case 9: {
      // First number of each column, to which the row is added. Columns 1 and 4 both run from 35
      // to 39, and column 0 ends at 35, so several cells name the same entry.
      const int offsets[] = {31, 35, 39, 42, 35};
      return "Twelve" + std::to_string(r + offsets[c]);
    }
    case 10:
      return "Piece0" + r1 + "0" + std::to_string(c);
    default:
      return "";
  }
}

std::vector<uint16_t> PaletteFrom(uint16_t base) {
  std::vector<uint16_t> palette(256, 0);
  for (size_t i = 1; i < palette.size(); ++i) palette[i] = static_cast<uint16_t>(base + i);
  return palette;
}

// Frame-coded strips: pixel (x, y) of a strip of cells cw x ch holds the
// index of its cell.
std::string StripPic(int frames, int rows, int cw, int ch, uint16_t base, int indexRows) {
  const int w = frames * cw, h = rows * ch;
  std::vector<uint8_t> idx(static_cast<size_t>(w) * h);
  // Cells count from 1 because palette entry 0 stays 0. After indexRows rows the numbers repeat,
  // which keeps them within a byte: 20 frames by 12 rows end at 240, while a 13th row would reach
  // 260 and therefore reuses the numbers of row 0.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      idx[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + x / cw + frames * ((y / ch) % indexRows));
  return IndexedPic8(w, h, base, idx);
}

// A palette spans 255 values above its base and the bases lie at least 0x0800 apart, so no colour
// occurs in two of these sheets. Keep that distance when adding one.
constexpr std::array<uint16_t, 5> kSparkBase = {0x1000, 0x2000, 0x3000, 0x4000, 0x5000};
constexpr uint16_t kRocketBase = 0x6000;
constexpr std::array<uint16_t, 2> kWeddingBase = {0x7000, 0x7800};

}  // namespace

std::string WeatherArchiveOf(int kind) {
  return GridOf(kind).archive;
}

std::vector<std::vector<std::string>> WeatherSheetNames(int kind) {
  const WeatherGrid g = GridOf(kind);
  std::vector<std::vector<std::string>> names(static_cast<size_t>(g.rows));
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) names[static_cast<size_t>(r)].push_back(NameOf(kind, r, c));
  return names;
}

std::string IndexedPic8(int32_t w, int32_t h, uint16_t base, const std::vector<uint8_t>& indexes) {
  return Pic8Entry(w, h, 0, 0, PaletteFrom(base), PackRows8(w, h, indexes));
}

void WriteWeatherSheets(const TempDir& dir, const std::vector<int>& kinds, int32_t w, int32_t h,
                        const std::vector<std::string>& skip) {
  std::map<std::string, ArchiveWriter> archives;
  std::map<std::string, std::set<std::string>> written;
  for (int kind : kinds) {
    ArchiveWriter& archive = archives[WeatherArchiveOf(kind)];
    std::set<std::string>& names = written[WeatherArchiveOf(kind)];
    const auto grid = WeatherSheetNames(kind);
    for (size_t r = 0; r < grid.size(); ++r)
      for (size_t c = 0; c < grid[r].size(); ++c) {
        const std::string& name = grid[r][c];
        // insert() fails for a name this archive already has, so the first cell to use a name
        // decides its colour. "rain11" is written for row 0, column 1 with 0x0802, and the other
        // rows of that column show 0x0802 too, not their own WeatherSheetColour().
        if (std::find(skip.begin(), skip.end(), name) != skip.end() || !names.insert(name).second) continue;
        const uint16_t colour = WeatherSheetColour(static_cast<int>(r), static_cast<int>(c));
        archive.Add(name, Pic8Entry(w, h, 0, 0, {0, colour},
                                    PackRows8(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 1))));
      }
  }
  for (const auto& [path, archive] : archives) dir.WriteFile(path, archive.Build());
}

uint16_t SparkColour(int sheet, int frame, int row) {
  // The sheet counts from 1. The factor 20 and the modulo 12 mirror the StripPic() arguments of
  // the spark sheets: sheet 2, frame 3, row 12 gives 0x2004, the same as row 0.
  return static_cast<uint16_t>(kSparkBase[static_cast<size_t>(sheet - 1)] + 1 + frame + 20 * (row % 12));
}

uint16_t RocketColour(int frame) {
  return static_cast<uint16_t>(kRocketBase + 1 + frame);
}

uint16_t WeddingColour(int sheet, int frame) {
  return static_cast<uint16_t>(kWeddingBase[static_cast<size_t>(sheet - 1)] + 1 + frame);
}

void WriteFireworkSheets(const TempDir& dir) {
  ArchiveWriter archive;
  const char* sparkNames[] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
  for (int s = 1; s <= 5; ++s) {
    const int ch = s == 3 || s == 5 ? 14 : 12;
    archive.Add(sparkNames[s - 1], StripPic(20, 13, 12, ch, kSparkBase[static_cast<size_t>(s - 1)], 12));
  }
  archive.Add("cfb002", StripPic(8, 1, 36, 36, kRocketBase, 1));
  archive.Add("vrbd001", StripPic(5, 1, 36, 36, kWeddingBase[0], 1));
  archive.Add("vrbd002", StripPic(5, 1, 36, 36, kWeddingBase[1], 1));
  dir.WriteFile("pic\\KComMrg.mrg", archive.Build());
}

std::string ThrownItemsPayload(uint8_t kind, uint16_t sourceX, uint16_t sourceY,
                               const std::vector<ThrownItemRecord>& records) {
  PayloadBuilder b;
  // No record count is stored, so only the payload length tells how many follow: 5 bytes plus 9
  // for each record, 23 for two.
  b.Byte(kind).Word(sourceX).Word(sourceY);
  for (const ThrownItemRecord& r : records) b.Word(r.id).Word(r.value).Byte(r.attr).Word(r.x).Word(r.y);
  return b.Bytes();
}

}  // namespace vdtest
