#include "resources/orinmem8bit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "resources/mainrole_remap.h"
#include "resources/plain_pic.h"

int32_t RoleHitX = 0;
int32_t RoleHitY = 0;

namespace {

// Bytes after the last pixel, as every picture buffer of the client keeps.
constexpr int64_t kSpareBytes = 8;

// One row of a checkerboard: pixel j shows when (first + j) is odd.
inline void CheckerRow(const uint8_t* src, uint16_t* dst, int32_t n, uint32_t first, const uint16_t (&lut)[256]) {
  for (int32_t j = 0; j < n; ++j) dst[j] = ((first + static_cast<uint32_t>(j)) & 1) ? lut[src[j]] : 0;
}

}  // namespace

void Torinmem8bit::ColourMapOf(const uint16_t* Palette, int32_t Table, uint16_t (&Colours)[256]) {
  // Index 0 is the transparent index of every sprite set, whatever its
  // palette says; a table number beyond the block maps every colour to 0, as
  // the unbuilt tables do.
  std::fill(std::begin(Colours), std::end(Colours), uint16_t{0});
  const uint16_t* table = Table != 0 ? RemapTable(Table) : nullptr;
  if (Table != 0 && !table) return;
  for (size_t p = 1; p < 256; ++p) Colours[p] = table ? table[Palette[p]] : Palette[p];
}

bool Torinmem8bit::FullSizeForm(uint8_t Remap, uint8_t Checker, int32_t& Table, bool& Checkered) {
  // Remap kinds: 0 palette colours; 1-9 and 21-30 that table; 10-20 table
  // (kind mod 10) as a checkerboard; 31 and above table (kind mod 10) + 20 as
  // a checkerboard. Kinds 10 and 20 are a checkerboard without recolouring.
  Table = Remap;
  if (Remap >= 10 && Remap <= 20) {
    Table = Remap % 10;
    Checker = 1;
  } else if (Remap >= 31) {
    Table = Remap % 10 + 20;
    Checker = 1;
  }
  Checkered = Checker == 1;
  return Checker <= 1;
}

void Torinmem8bit::SmallSizeForm(uint8_t Remap, uint8_t Checker, int32_t& Table, bool& Checkered) {
  // The checkerboard shows plain palette colours; otherwise table Remap as it stands.
  Checkered = Checker != 0 || Remap == 10;
  Table = Checkered ? 0 : Remap;
}

void Torinmem8bit::SetSize(int32_t W, int32_t H) {
  AllocWidth_ = W;
  AllocHeight_ = H;
  int64_t needed = int64_t{std::max(W, 0)} * std::max(H, 0) * 2 + kSpareBytes;
  if (Buffer_ && needed != BufferSize_) {
    Buffer_.reset();
    BufferSize_ = 0;
  }
  if (!Buffer_) {
    Buffer_.reset(new uint16_t[static_cast<size_t>(needed / 2)]);
    BufferSize_ = static_cast<int32_t>(needed);
  }
  Clear();
}

int64_t Torinmem8bit::Capacity() const {
  return Buffer_ ? (BufferSize_ - kSpareBytes) / 2 : 0;
}

bool Torinmem8bit::Decode(int32_t X, int32_t Y, uint8_t Checker, int32_t Width, int32_t Height, const uint8_t* Pixels,
                          const uint16_t* Palette, uint8_t Remap) {
  int32_t table;
  bool checkered;
  const bool accepted = FullSizeForm(Remap, Checker, table, checkered);
  Clear();
  if (!accepted || Width < 0 || Height < 0) return false;
  // A frame the buffer cannot hold is refused rather than written past it.
  if (int64_t{Width} * Height > Capacity()) return false;
  Width_ = Width;
  Height_ = Height;
  if (Width == 0 || Height == 0) return true;

  uint16_t lut[256];
  ColourMapOf(Palette, table, lut);
  uint16_t* out = Buffer_.get();
  if (!checkered) {
    size_t n = static_cast<size_t>(Width) * Height;
    for (size_t k = 0; k < n; ++k) out[k] = lut[Pixels[k]];
    return true;
  }
  // The pattern is fixed to the destination: pixel (i, j) shows when
  // i + j + X + Y is odd, so moving the frame by one pixel swaps the halves.
  uint32_t phase = static_cast<uint32_t>(X) + static_cast<uint32_t>(Y);
  for (int32_t i = 0; i < Height; ++i)
    CheckerRow(Pixels + static_cast<size_t>(i) * Width, out + static_cast<size_t>(i) * Width, Width,
               phase + static_cast<uint32_t>(i), lut);
  return true;
}

bool Torinmem8bit::DecodeSmall(int32_t X, int32_t Y, uint8_t Checker, int32_t Width, int32_t Height,
                               const uint8_t* Pixels, const uint16_t* Palette, uint8_t Remap) {
  int32_t table;
  bool checker;
  SmallSizeForm(Remap, Checker, table, checker);
  Clear();
  if (Width < 0 || Height < 0) return false;
  // Rows and columns 0, 4, 8, ... are dropped.
  int32_t outW = SmallSide(Width);
  int32_t outH = SmallSide(Height);
  if (int64_t{outW} * outH > Capacity()) return false;
  Width_ = outW;
  Height_ = outH;
  if (outW == 0 || outH == 0) return true;

  uint16_t lut[256];
  ColourMapOf(Palette, table, lut);
  uint32_t phase = static_cast<uint32_t>(X) + static_cast<uint32_t>(Y);
  uint16_t* dst = Buffer_.get();
  int32_t ri = 0;
  for (int32_t i = 0; i < Height; ++i) {
    if (i % 4 == 0) continue;
    const uint8_t* src = Pixels + static_cast<size_t>(i) * Width;
    int32_t cj = 0;
    for (int32_t j = 0; j < Width; ++j) {
      if (j % 4 == 0) continue;
      bool show = !checker || ((phase + static_cast<uint32_t>(ri + cj)) & 1);
      *dst++ = show ? lut[src[j]] : 0;
      ++cj;
    }
    ++ri;
  }
  return true;
}

void Torinmem8bit::DrawTo(int32_t X, int32_t Y, Tvr_PlainPic& Pic, uint8_t Mode, void* Owner) {
  if (Width_ == 0 || Height_ == 0) return;
  Surface_.Attach(Buffer_.get(), Width_, Height_, 2 * Width_);
  Surface_.SetKeyEnabled(Mode);
  if (Mode == 1) Surface_.SetKeyColor(0);
  Pic.DrawPicHit(Owner, RoleHitX, RoleHitY, X, Y, Surface_, Mode);
}

void Torinmem8bit::DrawToBitmap(Tvr_MemSur& Bitmap, bool Keyed) const {
  int32_t w = std::min(Width_, Bitmap.Width), h = std::min(Height_, Bitmap.Height);
  if (w <= 0 || h <= 0 || !Bitmap.Pixels) return;
  for (int32_t r = 0; r < h; ++r) {
    const uint16_t* src = Buffer_.get() + static_cast<size_t>(r) * Width_;
    uint16_t* dst = Bitmap.Row(r);
    if (!Keyed) {
      std::memcpy(dst, src, static_cast<size_t>(w) * 2);
      continue;
    }
    for (int32_t c = 0; c < w; ++c)
      if (src[c] != 0) dst[c] = src[c];
  }
}
