#pragma once
// A 5-6-5 picture of the demo's windows being drawn: a fill, boxes, frames
// and labels in the glyphs of the demo font, written as a menu archive entry.
//
//   DemoPic(196, 144, DemoRgb(40, 40, 70)).Border(0, 0, 196, 144, edge).Label(stamp, 70, 98, GBK("确定"),
//   white).Entry()
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/glyph_stamp.h"
#include "support/menu_pic_writer.h"

namespace vdtest {

constexpr uint16_t DemoRgb(int r, int g, int b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

class DemoPic {
 public:
  DemoPic(int32_t w, int32_t h, uint16_t fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
  DemoPic& Box(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c) {
    for (int32_t j = std::max(0, y); j < std::min(h_, y + h); ++j)
      for (int32_t i = std::max(0, x); i < std::min(w_, x + w); ++i) px_[static_cast<size_t>(j) * w_ + i] = c;
    return *this;
  }
  // A one-pixel frame around a w x h area at (x, y).
  DemoPic& Border(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c) {
    Box(x, y, w, 1, c).Box(x, y + h - 1, w, 1, c);
    return Box(x, y, 1, h, c).Box(x + w - 1, y, 1, h, c);
  }
  // A circle's outline around (cx, cy).
  DemoPic& Ring(int32_t cx, int32_t cy, int32_t r, uint16_t c) {
    for (int32_t y = cy - r; y <= cy + r; ++y)
      for (int32_t x = cx - r; x <= cx + r; ++x) {
        const int32_t d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d <= r * r && d >= (r - 2) * (r - 2)) Box(x, y, 1, 1, c);
      }
    return *this;
  }
  // A filled circle around (cx, cy).
  DemoPic& Disc(int32_t cx, int32_t cy, int32_t r, uint16_t c) {
    for (int32_t y = cy - r; y <= cy + r; ++y)
      for (int32_t x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Box(x, y, 1, 1, c);
    return *this;
  }
  // Nothing without a stamp: the test glyph files hold numbered bitmaps.
  DemoPic& Label(const GlyphStamp* s, int32_t x, int32_t y, const std::string& text, uint16_t c) {
    if (s) s->Draw(px_, w_, h_, x, y, text, c);
    return *this;
  }
  // Text centred in a w-wide column from x.
  DemoPic& Centred(const GlyphStamp* s, int32_t x, int32_t w, int32_t y, const std::string& text, uint16_t c) {
    return Label(s, x + (w - GlyphStamp::Width(text)) / 2, y, text, c);
  }
  std::string Entry() const { return MenuPicEntry(w_, h_, px_); }
  const std::vector<uint16_t>& Pixels() const { return px_; }
  int32_t Width() const { return w_; }
  int32_t Height() const { return h_; }

 private:
  int32_t w_, h_;
  std::vector<uint16_t> px_;
};

// A strip of Frames frames of w x h side by side, each framed with the label
// centred; the later frames lighter (hover, pressed). Vertical labels stand
// one character a line.
std::string DemoButtonStrip(const GlyphStamp* s, int32_t w, int32_t h, int32_t frames, uint16_t fill, uint16_t light,
                            const std::string& label, bool vertical = false);

}  // namespace vdtest
