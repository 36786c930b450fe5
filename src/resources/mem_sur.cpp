#include "resources/mem_sur.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "platform/range_error.h"

namespace {
// Spare words after the last pixel: routines that once worked four pixels at
// a time read up to three pixels past a row's end.
constexpr int64_t kSpareWords = 4;
// Where an own buffer starts: a cache line.
constexpr size_t kBufferAlignment = 64;
}  // namespace

bool Tvr_MemSur::IsKeyAt(int32_t X, int32_t Y, uint16_t Colour) const {
  if (X < 0 || Y < 0 || X >= Width || Y >= Height || !Pixels) return true;
  return PixelAt(X, Y) == Colour;
}

bool Tvr_MemSur::IsKeyAtChecker(int32_t X, int32_t Y, uint16_t Colour) const {
  if (X < 0 || Y < 0 || X >= Width || Y >= Height || !Pixels) return true;
  return (X + Y) % 2 == 0 || PixelAt(X, Y) == Colour;
}

void Tvr_MemSur::Attach(uint16_t* Buffer, int32_t W, int32_t H, int32_t BytesPerRow) {
  FreeBuffer();
  Pixels = Buffer;
  Width = W;
  Height = H;
  Pitch = BytesPerRow;
}

void Tvr_MemSur::SwapPixels(Tvr_MemSur& Other) {
  std::swap(Buffer_, Other.Buffer_);
  std::swap(Pixels, Other.Pixels);
  std::swap(Owned, Other.Owned);
  std::swap(Width, Other.Width);
  std::swap(Height, Other.Height);
  std::swap(Pitch, Other.Pitch);
}

uint16_t* Tvr_MemSur::Allocate(int32_t W, int32_t H) {
  if (W < 0 || H < 0) throw vd::RangeError("picture size out of range");
  // Rows are addressed through a 32-bit pitch: a width of 2^30 or more has none.
  const int32_t pitch = vd::Narrow<int32_t>(int64_t{W} * 2);
  FreeBuffer();
  // Not cleared: every user fills the picture before showing it.
  // aligned_alloc wants a whole number of alignment units.
  const size_t bytes = (static_cast<size_t>(int64_t{W} * H + kSpareWords) * sizeof(uint16_t) + kBufferAlignment - 1) &
                       ~(kBufferAlignment - 1);
  void* storage = std::aligned_alloc(kBufferAlignment, bytes);
  if (!storage) throw std::bad_alloc();
  Buffer_.reset(static_cast<uint16_t*>(storage));
  Pixels = Buffer_.get();
  Owned = true;
  Width = W;
  Height = H;
  Pitch = pitch;
  return Pixels;
}

void Tvr_MemSur::FreeBuffer() {
  Buffer_.reset();
  Pixels = nullptr;
  Owned = false;
}
