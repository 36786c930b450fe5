#pragma once
// The figure frame decoder: turns one unpacked 8-bit frame of a character
// sprite set into 16-bit 5-6-5 pixels in one reusable buffer (optionally
// through a colour-remap table, as a checkerboard, or at three-quarter size)
// and draws that buffer into a picture with the mouse hit test.
//
// Pixel value 0 is transparent throughout: frames are drawn keyed on 0.
#include <cstdint>
#include <memory>

#include "resources/mem_sur.h"

class Tvr_PlainPic;

// The point tested for the mouse when a frame is drawn. People and ships on
// the map copy the window manager's mouse point here before they draw.
extern int32_t RoleHitX;
extern int32_t RoleHitY;

class Torinmem8bit {
 public:
  Torinmem8bit() = default;
  Torinmem8bit(const Torinmem8bit&) = delete;
  Torinmem8bit& operator=(const Torinmem8bit&) = delete;

  // Sizes the buffer for frames of up to W x H pixels; the contents are
  // undefined afterwards. A buffer of the same byte size is kept.
  void SetSize(int32_t W, int32_t H);

  // Decodes a Width x Height frame of palette indexes (row after row) at full
  // size. X and Y are where the frame will be drawn; they fix the phase of the
  // checkerboard. Remap is a remap kind 0..40 (see the source for the table);
  // Checker is 0 or 1. Returns false, leaving an empty picture, when the frame
  // does not fit the buffer or Checker is neither 0 nor 1.
  bool Decode(int32_t X, int32_t Y, uint8_t Checker, int32_t Width, int32_t Height, const uint8_t* Pixels,
              const uint16_t* Palette, uint8_t Remap);
  // The three-quarter-size variant: every row and column whose index is a
  // multiple of 4 is dropped.
  bool DecodeSmall(int32_t X, int32_t Y, uint8_t Checker, int32_t Width, int32_t Height, const uint8_t* Pixels,
                   const uint16_t* Palette, uint8_t Remap);

  // Draws the decoded frame into Pic with its top-left pixel at (X, Y), keyed
  // on 0 when Mode is 1; Owner becomes the object under the mouse when
  // (RoleHitX, RoleHitY) falls on a visible pixel.
  void DrawTo(int32_t X, int32_t Y, Tvr_PlainPic& Pic, uint8_t Mode, void* Owner);
  // Copies the decoded frame into the top-left corner of Bitmap (at least the
  // frame's size); with Keyed the bitmap keeps its pixels under transparent ones.
  void DrawToBitmap(Tvr_MemSur& Bitmap, bool Keyed) const;

  // The colour form Decode gives a remap kind: the remap table (0 none; a
  // number without a table maps every colour to 0) and whether the frame is
  // drawn as a checkerboard. False when Decode refuses the pair.
  static bool FullSizeForm(uint8_t Remap, uint8_t Checker, int32_t& Table, bool& Checkered);
  // The same for DecodeSmall, which never refuses.
  static void SmallSizeForm(uint8_t Remap, uint8_t Checker, int32_t& Table, bool& Checkered);
  // The 256 colours a frame's indexes become through Palette and Table; index
  // 0 is always 0 (transparent).
  static void ColourMapOf(const uint16_t* Palette, int32_t Table, uint16_t (&Colours)[256]);
  // The size DecodeSmall gives a W x H frame.
  static int32_t SmallSide(int32_t Side) { return Side - (Side + 3) / 4; }

  int32_t AllocWidth() const { return AllocWidth_; }
  int32_t AllocHeight() const { return AllocHeight_; }
  int32_t BufferSize() const { return BufferSize_; }
  // Size of the frame now in the buffer.
  int32_t Width() const { return Width_; }
  int32_t Height() const { return Height_; }
  const uint16_t* Buffer() const { return Buffer_.get(); }
  uint16_t PixelAt(int32_t X, int32_t Y) const { return Buffer_[static_cast<size_t>(Y) * Width_ + X]; }

 private:
  // Pixels the buffer holds; frames beyond it are refused.
  int64_t Capacity() const;
  void Clear() { Width_ = Height_ = 0; }

  int32_t AllocWidth_ = 0;
  int32_t AllocHeight_ = 0;
  int32_t BufferSize_ = 0;
  int32_t Width_ = 0;
  int32_t Height_ = 0;
  std::unique_ptr<uint16_t[]> Buffer_;
  Tvr_MemSur Surface_;
};
