#include "support/demo_pic.h"

namespace vdtest {

// A button strip of Frames frames, each framed, the label centred in each;
// the later frames lighter (hover, pressed).
std::string DemoButtonStrip(const GlyphStamp* s, int32_t w, int32_t h, int32_t frames, uint16_t fill, uint16_t light,
                            const std::string& label, bool vertical) {
  DemoPic p(w * frames, h, fill);
  for (int32_t k = 0; k < frames; ++k) {
    if (k > 0) p.Box(k * w + 2, 2, w - 4, h - 4, light);
    p.Border(k * w, 0, w, h, DemoRgb(240, 220, 160));
    if (label.empty()) continue;
    if (!vertical) {
      p.Label(s, k * w + (w - GlyphStamp::Width(label)) / 2, (h - 15) / 2, label, DemoRgb(255, 255, 255));
    } else {
      // One character a line.
      const int32_t lines = static_cast<int32_t>(label.size() / 2);
      for (int32_t i = 0; i < lines; ++i)
        p.Label(s, k * w + (w - 16) / 2, (h - 18 * lines) / 2 + 18 * i, label.substr(static_cast<size_t>(i) * 2, 2),
                DemoRgb(255, 255, 255));
    }
  }
  return p.Entry();
}

}  // namespace vdtest
