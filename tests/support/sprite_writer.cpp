/*
 * Turns frames of palette indexes into the bytes of sprite sets and palette records, and gathers
 * them into archives on disk. The set makers hand their frames to SpriteSetEntry, which packs each
 * one through PackedFrame. SpriteArchives collects bytes in memory until WriteTo. Random content
 * comes from std::mt19937, whose sequence the C++ standard fixes, so adding or reordering a draw
 * changes the pixels that follow it.
 */
#include "support/sprite_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "support/archive_writer.h"
#include "support/lzss_encoder.h"
#include "support/temp_dir.h"

namespace vdtest {

namespace {

// Fixtures pack the same small frames over and over; the encoder sets up its
// tables on every call, so each distinct frame is packed once per run.
const std::string& PackedFrame(const std::vector<uint8_t>& pixels, bool header) {
  // Width and height are not in the key, since packing sees the bytes alone: a 2 x 8 and a 4 x 4
  // frame of the same sixteen indexes share one block. The header flag is, because it is passed to
  // the encoder.
  static std::map<std::pair<std::string, bool>, std::string> packed;
  std::pair<std::string, bool> key(std::string(pixels.begin(), pixels.end()), header);
  auto it = packed.find(key);
  if (it == packed.end()) it = packed.emplace(key, LzssEncode(key.first, header)).first;
  return it->second;
}

}  // namespace

SpriteFrame SolidFrame(uint16_t w, uint16_t h, uint8_t index, int16_t dx, int16_t dy) {
  SpriteFrame f;
  f.dx = dx;
  f.dy = dy;
  f.width = w;
  f.height = h;
  f.pixels.assign(size_t{w} * h, index);
  return f;
}

std::string SpriteSetEntry(const std::vector<SpriteFrame>& frames, const std::vector<uint16_t>& palette, bool headers) {
  std::string out = Le32(static_cast<int32_t>(frames.size()));
  for (size_t i = 0; i < 256; ++i) out += Le16(i < palette.size() ? palette[i] : 0);
  std::string packed;
  std::string records;
  for (const SpriteFrame& f : frames) {
    packed += PackedFrame(f.pixels, headers);
    // packed already holds this frame, so the last field tells where its block ends, not how long
    // it is: blocks of 10 and 14 bytes record 10 and 24, counted from the first block. A dx of -2
    // is stored as 0xFFFE.
    records += Le16(static_cast<uint16_t>(f.dx)) + Le16(static_cast<uint16_t>(f.dy)) + Le16(f.width) + Le16(f.height) +
               Le32(static_cast<int32_t>(packed.size()));
  }
  return out + records + packed;
}

std::vector<uint16_t> CodedPalette(uint16_t base) {
  std::vector<uint16_t> p(256, 0);
  for (size_t i = 1; i < 256; ++i) p[i] = static_cast<uint16_t>(base + i);
  return p;
}

// Directions lie 20 indexes apart, so frames stay distinct only up to 20 per direction: a frame 20
// of direction 0 would get index 21, the same as frame 0 of direction 1.
std::string CodedSet(int perDirection, uint16_t w, uint16_t h, uint16_t base, int16_t dx, int16_t dy) {
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < perDirection; ++f) frames.push_back(SolidFrame(w, h, CodedIndex(d, f), dx, dy));
  return SpriteSetEntry(frames, CodedPalette(base));
}

SpriteFrame ScatteredFrame(uint16_t w, uint16_t h, uint32_t seed, int16_t dx, int16_t dy) {
  SpriteFrame f = SolidFrame(w, h, 0, dx, dy);
  std::mt19937 rng(seed);
  for (uint16_t y = 0; y < h; ++y) {
    // A body of runs between transparent margins, with holes in it.
    const int margin = static_cast<int>(rng() % (w / 3 + 1));
    // The margin is at most a third of the width, so a row keeps its body: with w = 12 it is 0 to
    // 4, and 4 leaves columns 4 to 7.
    for (int x = margin; x < w - margin; ++x) {
      const uint32_t r = rng();
      // About one pixel in seven is a hole; the others get 1 to 255, so they cannot turn into
      // index 0 by chance.
      f.pixels[size_t{y} * w + static_cast<size_t>(x)] = r % 7 == 0 ? 0 : static_cast<uint8_t>(1 + (r >> 8) % 255);
    }
  }
  return f;
}

std::vector<uint16_t> ScatteredPalette(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint16_t> p(256, 0);
  for (size_t i = 1; i < 256; ++i) p[i] = i % 11 == 0 ? 0 : static_cast<uint16_t>(rng());
  return p;
}

std::string ScatteredSet(int perDirection, uint16_t w, uint16_t h, uint32_t seed, int16_t dx, int16_t dy) {
  std::vector<SpriteFrame> frames;
  // Frame seeds are seed + 100d + f. Sets with neighbouring seeds therefore share pictures: frame
  // 1 under seed 1 equals frame 0 under seed 2 at the same size.
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < perDirection; ++f)
      frames.push_back(ScatteredFrame(w, h, seed + static_cast<uint32_t>(d * 100 + f), dx, dy));
  return SpriteSetEntry(frames, ScatteredPalette(seed));
}

std::string FigureLikeSet(uint32_t seed, uint16_t w, uint16_t h, int perDirection, int16_t dy) {
  std::mt19937 rng(seed);
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < perDirection; ++k) {
      SpriteFrame f = SolidFrame(w, h, 0, static_cast<int16_t>(-w / 2), dy);
      for (int y = 0; y < h; ++y) {
        // t rises from 0 at the top row to 1 at the middle, and the square root rounds the sides.
        // In a 40 x 80 frame, row 0 has half = 2 (columns 18 to 21), row 20 has 13 (7 to 32) and
        // row 40 has 18 (2 to 37).
        const double t = 1.0 - std::abs(y - h / 2.0) / (h / 2.0);
        const int half = static_cast<int>((w / 2 - 4) * std::sqrt(t)) + 2;
        uint8_t colour = 1;
        for (int x = std::max(0, w / 2 - half); x < std::min<int>(w, w / 2 + half); ++x) {
          if (rng() % 6 == 0) colour = static_cast<uint8_t>(1 + rng() % 200);
          f.pixels[size_t(y) * w + size_t(x)] = colour;
        }
      }
      frames.push_back(std::move(f));
    }
  return SpriteSetEntry(frames, CodedPalette(0x0841));
}

std::string PaletteRecordBytes(std::string_view name, const std::array<std::vector<uint16_t>, 6>& variants) {
  // The length byte, 6 bytes of name and 6 x 512 bytes of colours make up the 3079. The length is
  // that of the whole name, so it matches the stored bytes for names of up to six.
  std::string out(1, static_cast<char>(name.size()));
  std::string room(name.substr(0, 6));
  room.resize(6, '\0');
  out += room;
  for (const auto& v : variants)
    for (size_t i = 0; i < 256; ++i) out += Le16(i < v.size() ? v[i] : 0);
  return out;
}

std::string CodedPaletteRecord(std::string_view name, uint16_t base) {
  std::array<std::vector<uint16_t>, 6> variants;
  // Steps of 256 keep the variants' colours apart: with base 0x1000, index 5 of variant 2 is
  // 0x1205.
  for (size_t v = 0; v < 6; ++v) variants[v] = CodedPalette(static_cast<uint16_t>(base + 256 * v));
  return PaletteRecordBytes(name, variants);
}

std::string ScatteredPaletteRecord(std::string_view name, uint32_t seed) {
  std::array<std::vector<uint16_t>, 6> variants;
  for (size_t v = 0; v < 6; ++v) variants[v] = ScatteredPalette(seed + static_cast<uint32_t>(v));
  return PaletteRecordBytes(name, variants);
}

SpriteArchives& SpriteArchives::Add(const std::string& archive, const std::string& entry, const std::string& data) {
  archives_[archive].emplace_back(entry, data);
  return *this;
}

SpriteArchives& SpriteArchives::AddPalette(const std::string& file, const std::string& records) {
  palettes_[file] += records;
  return *this;
}

void SpriteArchives::WriteTo(const TempDir& dir) const {
  for (const auto& [name, entries] : archives_) {
    ArchiveWriter w;
    for (const auto& [entry, data] : entries) w.Add(entry, data);
    dir.WriteFile(name, w.Build());
  }
  // Only files without records are written empty here, so records that were added are not lost.
  for (const char* required : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"})
    if (!palettes_.count(required)) dir.WriteFile(required, "");
  for (const auto& [name, bytes] : palettes_) dir.WriteFile(name, bytes);
}

}  // namespace vdtest
