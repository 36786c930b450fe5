#include "resources/mem8bit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/range_error.h"
#include "resources/mrg_file.h"

namespace {
constexpr int32_t kMaxPaletteBytes = 512;
}  // namespace

void Tvr_Mem8bit::AllocPixels() {
  Allocate(Width, Height);
}

void Tvr_Mem8bit::DecodeRows(std::span<const uint8_t> Packed, uint8_t* Out) const {
  size_t j = 0;
  for (int32_t y = 0; y < Height; ++y) {
    uint8_t* row = Out + int64_t{y} * Width;
    int32_t x = 0;
    while (x < Width) {
      if (j >= Packed.size()) throw vd::RangeError("8-bit picture: packed rows end too early");
      uint8_t n = Packed[j++];
      if (n == 0) {
        // The rest of the row follows literally.
        size_t rest = static_cast<size_t>(Width - x);
        if (Packed.size() - j < rest) throw vd::RangeError("8-bit picture: packed rows end too early");
        std::copy_n(Packed.begin() + static_cast<std::ptrdiff_t>(j), rest, row + x);
        j += rest;
        x = Width;
      } else {
        if (j >= Packed.size()) throw vd::RangeError("8-bit picture: packed rows end too early");
        if (n > Width - x) throw vd::RangeError("8-bit picture: a run crosses its row's end");
        std::fill_n(row + x, n, Packed[j++]);
        x += n;
      }
    }
  }
}

void Tvr_Mem8bit::LoadFromMrg(Tvr_MrgFile& Archive, int32_t Index) {
  // Every size field is checked against what the entry still holds before
  // anything is allocated for it: a damaged entry never reserves memory.
  auto left = [&] { return int64_t{Archive.EntrySize(Index)} - Archive.EntryPos(Index); };
  int32_t w = Archive.ReadNextInt32(Index);
  int32_t h = Archive.ReadNextInt32(Index);
  if (!EntryPictureSizeOK(w, h))
    throw vd::RangeError("8-bit picture: size " + std::to_string(w) + " x " + std::to_string(h) + " out of range");
  int32_t extra1 = Archive.ReadNextInt32(Index);
  int32_t extra2 = Archive.ReadNextInt32(Index);
  int32_t paletteBytes = Archive.ReadNextInt32(Index);
  if (paletteBytes < 0 || paletteBytes > kMaxPaletteBytes) throw vd::RangeError("8-bit picture: palette too large");
  uint8_t paletteRaw[kMaxPaletteBytes];
  Archive.ReadNext(Index, paletteRaw, paletteBytes);
  // Indexes past the palette's colours give black.
  uint16_t palette[256] = {};
  for (int32_t k = 0; k < paletteBytes / 2; ++k)
    palette[k] = static_cast<uint16_t>(paletteRaw[2 * k] | paletteRaw[2 * k + 1] << 8);
  int32_t packedBytes = Archive.ReadNextInt32(Index);
  if (packedBytes < 0 || packedBytes > left())
    throw vd::RangeError("8-bit picture: packed size " + std::to_string(packedBytes) + " exceeds its entry");
  // Each run or literal row of at most 255 pixels takes 2 or more bytes: a
  // larger picture cannot come from these rows (and is not allocated).
  if (int64_t{w} * h > int64_t{packedBytes} * 128 + 1) throw vd::RangeError("8-bit picture: size exceeds its rows");
  std::vector<uint8_t> packed(static_cast<size_t>(packedBytes));
  Archive.ReadNext(Index, packed.data(), packedBytes);

  Width = w;
  Height = h;
  AllocPixels();
  Extra1 = extra1;
  Extra2 = extra2;
  std::vector<uint8_t> indexes(static_cast<size_t>(int64_t{w} * h));
  DecodeRows(packed, indexes.data());
  for (int32_t y = 0; y < h; ++y) {
    uint16_t* row = Row(y);
    const uint8_t* src = indexes.data() + int64_t{y} * w;
    for (int32_t x = 0; x < w; ++x) row[x] = palette[src[x]];
  }
}
