#pragma once
// A 16-bit 5-6-5 picture in memory with a colour key: the base of every
// picture the client draws on or from. Rows run from the top, Pitch bytes
// apart; a buffer the picture allocates holds 4 spare words after the last
// pixel. An own buffer starts on a 64-byte boundary (a cache line): every row
// of a picture 32 pixels wide or a multiple of it (the 800-pixel frame, the
// display surface, the brightness map) then starts on a line, and the vector
// routines' whole-row loads and stores do not straddle lines.
#include <cstdint>
#include <cstdlib>
#include <memory>

// The largest side of a picture read from an archive entry. No picture of the
// game comes near it; a size field beyond it (or an empty picture) marks a
// damaged entry, refused before anything is allocated for it.
inline constexpr int32_t kMaxEntryPictureSide = 8192;
// W and H of a picture entry are both 1 .. kMaxEntryPictureSide.
constexpr bool EntryPictureSizeOK(int64_t W, int64_t H) {
  return W >= 1 && H >= 1 && W <= kMaxEntryPictureSide && H <= kMaxEntryPictureSide;
}

class Tvr_MemSur {
 public:
  Tvr_MemSur() = default;
  virtual ~Tvr_MemSur() = default;
  Tvr_MemSur(const Tvr_MemSur&) = delete;
  Tvr_MemSur& operator=(const Tvr_MemSur&) = delete;

  virtual void SetKeyEnabled(uint8_t Value) { KeyEnabled = Value; }
  virtual void SetKeyColor(uint16_t Value) { KeyColor = Value; }
  // True when (X, Y) lies outside the picture or its pixel equals Colour:
  // false means the point is on a visible pixel (pixel-exact mouse tests).
  virtual bool IsKeyAt(int32_t X, int32_t Y, uint16_t Colour) const;
  // As IsKeyAt, and also true where X + Y is even (pictures drawn as a checkerboard).
  virtual bool IsKeyAtChecker(int32_t X, int32_t Y, uint16_t Colour) const;

  // Row Y of the picture; the caller keeps Y inside it.
  uint16_t* Row(int32_t Y) {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Pixels) + int64_t{Y} * Pitch);
  }
  const uint16_t* Row(int32_t Y) const {
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(Pixels) + int64_t{Y} * Pitch);
  }
  uint16_t PixelAt(int32_t X, int32_t Y) const { return Row(Y)[X]; }

  // Points the picture at pixels it does not own (a frame buffer of another
  // owner); the previous own buffer is freed.
  void Attach(uint16_t* Buffer, int32_t W, int32_t H, int32_t BytesPerRow);
  // Exchanges the pixel buffers, with their sizes and pitches, of two
  // pictures that each own theirs or have none; the colour keys stay.
  void SwapPixels(Tvr_MemSur& Other);

  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;  // bytes from one row to the next
  uint16_t* Pixels = nullptr;
  bool Owned = false;  // the picture allocated Pixels
  uint8_t KeyEnabled = 0;
  uint16_t KeyColor = 0;

 protected:
  // Replaces the buffer by an uncleared one of W x H pixels plus the spare
  // words. Throws vd::RangeError for a width whose pitch (2 W bytes) does
  // not fit 32 bits, leaving the picture as it was.
  uint16_t* Allocate(int32_t W, int32_t H);
  void FreeBuffer();

 private:
  struct AlignedFree {
    void operator()(uint16_t* p) const noexcept { std::free(p); }
  };
  std::unique_ptr<uint16_t[], AlignedFree> Buffer_;
};
