/*
 * Makes synthetic pictures for outdoor drawing in which a pixel's colour tells where in the sheet
 * it came from. The coded sheets and CodedSheetColour share one index formula, so an expected
 * screen pixel can be computed without decoding anything. Masks, framed sheets and striped
 * textures cover the other picture kinds, and OutdoorDrawFiles packs a set of them under the
 * archive and entry names.
 */
#include "support/outdoor_draw_fixtures.h"

#include <map>
#include <tuple>

#include "support/archive_writer.h"
#include "support/jpeg_writer.h"

namespace vdtest {

namespace {

uint8_t CodedIndexAt(int32_t x, int32_t y) {
  // Stays within 1 to 255, leaving index 0 unused. Each 48-pixel column is shifted by 37 from the
  // one before: (100, 10) lies in column 2, so the index is 1 + 84 = 85 and the colour 0x2055.
  return static_cast<uint8_t>(1 + (y + 37 * (x / 48)) % 255);
}

}  // namespace

uint16_t CodedSheetColour(int32_t x, int32_t y) {
  return static_cast<uint16_t>(0x2000 + CodedIndexAt(x, y));
}

std::string CodedSheetEntry(int32_t w, int32_t h) {
  std::vector<uint16_t> palette(256, 0);
  // Must stay in step with CodedSheetColour, which adds the same base to the index.
  for (int i = 1; i < 256; ++i) palette[static_cast<size_t>(i)] = static_cast<uint16_t>(0x2000 + i);
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) indexes[static_cast<size_t>(y) * w + x] = CodedIndexAt(x, y);
  return Pic8Entry(w, h, 0, 0, palette, PackRows8(w, h, indexes));
}

std::string BandMaskEntry() {
  constexpr int32_t w = 96, h = 384;
  // Index 0 is the sheet's key 0xFFFF (the neighbour shows), index 1 is 0 (hidden).
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < 48; ++x) {
      // At y = 100 the row is 2 and the line within it 4. Each 48-pixel row has one open band, six
      // lines high, at its own height, so the bands tell the rows apart. The right half of the
      // sheet keeps index 0.
      const int32_t row = y / 48, inner = y % 48;
      const bool through = inner >= MaskBandTop(row) && inner < MaskBandTop(row) + 6;
      indexes[static_cast<size_t>(y) * w + x] = through ? 0 : 1;
    }
  return Pic8Entry(w, h, 0, 0, {0xFFFF, 0x0000}, PackRows8(w, h, indexes));
}

std::string FramedEntry(int32_t w, int32_t h, const std::vector<uint16_t>& colours, const TRect& hole) {
  const auto frames = static_cast<int32_t>(colours.size());
  // Index 0 is kept for the hole, so frame f uses index f + 1; with one byte per index, at most
  // 255 colours fit.
  std::vector<uint16_t> palette{0};
  palette.insert(palette.end(), colours.begin(), colours.end());
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h * frames);
  for (int32_t f = 0; f < frames; ++f)
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        indexes[(static_cast<size_t>(f) * h + y) * w + x] = hole.Contains(x, y) ? 0 : static_cast<uint8_t>(f + 1);
  return Pic8Entry(w, h * frames, 0, 0, palette, PackRows8(w, h * frames, indexes));
}

const std::string& BandedTextureJpeg(uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2) {
  // Each colour pair is encoded once. Map entries do not move when others are added, so references
  // returned earlier stay valid.
  static std::map<std::tuple<int, int, int, int, int, int>, std::string> cache;
  const auto key = std::make_tuple(r1, g1, b1, r2, g2, b2);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  constexpr int32_t w = 480, h = 384;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
      // Stripes are 48 pixels wide: x = 50 falls in the second colour, x = 96 in the first again.
      const bool first = (x / 48) % 2 == 0;
      // Pixels are laid out blue, green, red.
      p[0] = first ? b1 : b2;
      p[1] = first ? g1 : g2;
      p[2] = first ? r1 : r2;
    }
  return cache.emplace(key, EncodeJpeg(pixels, w, h, 3)).first->second;
}

OutdoorFiles OutdoorDrawFiles() {
  OutdoorFiles f;
  f.Add("pic\\Keld_J.mrg", "Dirt1",
        GroundTextureJpeg(OutdoorFiles::kDirtRgb[0], OutdoorFiles::kDirtRgb[1], OutdoorFiles::kDirtRgb[2]));
  f.Add("pic\\Keld_Com.mrg", "Coast", CodedSheetEntry(432, 2976));
  f.Add("pic\\Keld_Com.mrg", "Mt1", CodedSheetEntry(432, 2108));
  // Same size as Coast and therefore the same pixels, so colours alone cannot tell which of the
  // two was drawn.
  f.Add("pic\\Keld_Com4.mrg", "Coast2", CodedSheetEntry(432, 2976));
  f.Add("pic\\Keld_Com5.mrg", "MazRoad", CodedSheetEntry(144, 816));
  f.Add("pic\\Keld_Com5.mrg", "Mask3", BandMaskEntry());
  return f;
}

}  // namespace vdtest
