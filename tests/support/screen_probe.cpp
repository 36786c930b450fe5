/*
 * Copies the window manager's last screenshot frame into a row-major buffer of 16-bit pixels owned
 * by the probe, so later frames do not change what a test has captured. The queries then scan that
 * copy through At, which answers 0 for coordinates outside the frame. Count, Extent and Differing
 * clip their area to the frame first. ShowsText leaves its area unclipped and relies on At for
 * glyphs that reach past an edge.
 */
#include "support/screen_probe.h"

#include <algorithm>
#include <cstdlib>

#include "resources/plain_pic.h"
#include "support/glyph_stamp.h"
#include "ui/menu_handler.h"

namespace vdtest {

ScreenProbe ScreenProbe::OfLastFrame() {
  ScreenProbe p;
  const Tvr_PlainPic* frame = MenuHandler ? MenuHandler->ScreenshotFrame : nullptr;
  // With no menu handler or no frame yet, the probe stays 0 x 0 with no pixels, which Empty
  // reports.
  if (!frame) return p;
  p.w_ = frame->Width;
  p.h_ = frame->Height;
  p.pixels_.resize(static_cast<size_t>(p.w_) * static_cast<size_t>(p.h_));
  for (int32_t y = 0; y < p.h_; ++y)
    std::copy_n(frame->Row(y), p.w_, p.pixels_.begin() + static_cast<ptrdiff_t>(y) * p.w_);
  return p;
}

uint16_t ScreenProbe::At(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= w_ || Y >= h_) return 0;
  return pixels_[static_cast<size_t>(Y) * static_cast<size_t>(w_) + static_cast<size_t>(X)];
}

int32_t ScreenProbe::Count(const TRect& Area, uint16_t Colour) const {
  int32_t n = 0;
  for (int32_t y = std::max(0, Area.Top); y < std::min(h_, Area.Bottom); ++y)
    for (int32_t x = std::max(0, Area.Left); x < std::min(w_, Area.Right); ++x) n += At(x, y) == Colour ? 1 : 0;
  return n;
}

// Right and Bottom lie one past the last match, so a single pixel at (5, 7) gives {5, 7, 6, 8}.
// The first match seeds the rectangle; growing it from the initial zeros would pin Left and Top at
// 0.
TRect ScreenProbe::Extent(const TRect& Area, uint16_t Colour) const {
  TRect r{0, 0, 0, 0};
  bool found = false;
  for (int32_t y = std::max(0, Area.Top); y < std::min(h_, Area.Bottom); ++y)
    for (int32_t x = std::max(0, Area.Left); x < std::min(w_, Area.Right); ++x) {
      if (At(x, y) != Colour) continue;
      if (!found) r = TRect{x, y, x + 1, y + 1};
      found = true;
      r.Left = std::min(r.Left, x);
      r.Top = std::min(r.Top, y);
      r.Right = std::max(r.Right, x + 1);
      r.Bottom = std::max(r.Bottom, y + 1);
    }
  return r;
}

// Clipping uses this frame's size, so where Other is smaller its pixels read as 0 and anything but
// black counts as differing.
int32_t ScreenProbe::Differing(const ScreenProbe& Other, const TRect& Area) const {
  int32_t n = 0;
  for (int32_t y = std::max(0, Area.Top); y < std::min(h_, Area.Bottom); ++y)
    for (int32_t x = std::max(0, Area.Left); x < std::min(w_, Area.Right); ++x) n += At(x, y) != Other.At(x, y) ? 1 : 0;
  return n;
}

namespace {

bool Near(uint16_t A, uint16_t B, int32_t Tolerance) {
  if (Tolerance == 0) return A == B;
  // Green has 6 bits against 5 for red and blue, so its allowance is doubled to cover the same
  // share of the range: Tolerance 2 lets red and blue differ by 2 and green by 4.
  const int32_t dr = (A >> 11) - (B >> 11), dg = ((A >> 5) & 63) - ((B >> 5) & 63), db = (A & 31) - (B & 31);
  return std::abs(dr) <= Tolerance && std::abs(dg) <= 2 * Tolerance && std::abs(db) <= Tolerance;
}

}  // namespace

bool ScreenProbe::ShowsText(const GlyphStamp& Stamp, const std::string& Text, const TRect& Area, uint16_t Colour,
                            int32_t Tolerance) const {
  // The glyph pixels of the text, stamped once on a blank strip.
  const int32_t tw = GlyphStamp::Width(Text), th = 16;
  std::vector<uint16_t> strip(static_cast<size_t>(tw) * th, 0);
  Stamp.Draw(strip, tw, th, 0, 0, Text, 1);
  std::vector<std::pair<int32_t, int32_t>> set;
  for (int32_t y = 0; y < th; ++y)
    for (int32_t x = 0; x < tw; ++x)
      if (strip[static_cast<size_t>(y) * tw + x]) set.emplace_back(x, y);
  // A text without glyph pixels, such as an empty one, would otherwise match at the first position
  // tried.
  if (set.empty()) return false;
  for (int32_t y = Area.Top; y < Area.Bottom; ++y)
    for (int32_t x = Area.Left; x < Area.Right; ++x) {
      bool all = true;
      // Just the glyph's own pixels are compared, so the picture behind the letters may have any
      // colour.
      for (const auto& [gx, gy] : set)
        if (!Near(At(x + gx, y + gy), Colour, Tolerance)) {
          all = false;
          break;
        }
      if (all) return true;
    }
  return false;
}

}  // namespace vdtest
