#pragma once
// What the player sees, read back from the composed frame (the picture a
// screenshot saves): pixels, colour counts in a region and the glyph rows of
// a text, so that an end-to-end test checks the screen itself.
//
//   vdtest::ScreenProbe screen = vdtest::ScreenProbe::OfLastFrame();
//   EXPECT_TRUE(screen.ShowsText(*stamp, GBK("商店"), {300, 40, 500, 80}, 0xFFFF));
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace vdtest {

class GlyphStamp;

class ScreenProbe {
 public:
  // The frame the window manager composed last; empty before the first.
  static ScreenProbe OfLastFrame();

  bool Empty() const { return pixels_.empty(); }
  int32_t Width() const { return w_; }
  int32_t Height() const { return h_; }
  // 0 outside the frame.
  uint16_t At(int32_t X, int32_t Y) const;
  const std::vector<uint16_t>& Pixels() const { return pixels_; }
  // Pixels of Colour in Area (clipped to the frame).
  int32_t Count(const TRect& Area, uint16_t Colour) const;
  // The smallest rectangle (right and bottom outside) around the pixels of
  // Colour in Area; all 0 when there is none.
  TRect Extent(const TRect& Area, uint16_t Colour) const;
  // Pixels of Area that differ between this frame and Other.
  int32_t Differing(const ScreenProbe& Other, const TRect& Area) const;
  // Text's glyphs (the 16-pixel font of the installation) drawn in Colour
  // with their top-left corner somewhere in Area: every glyph pixel matches,
  // each of its red, green and blue within Tolerance steps (of 32 or 64:
  // for a picture that went through a lossy encoding).
  bool ShowsText(const GlyphStamp& Stamp, const std::string& Text, const TRect& Area, uint16_t Colour,
                 int32_t Tolerance = 0) const;

 private:
  int32_t w_ = 0, h_ = 0;
  std::vector<uint16_t> pixels_;
};

}  // namespace vdtest
