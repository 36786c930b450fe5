#pragma once
// The Chinese text drawer over filler glyphs: the code tables filled, every
// glyph of the 16- and 24-pixel fonts one bit pattern, the glyph surfaces set
// up and vr_Chinese pointing at the drawer. The drawing work does not depend
// on the pattern, so this serves where text must be drawn but not read.
#include <memory>

class Tvr_Chinese;

namespace vdtest {

class FillerGlyphText {
 public:
  FillerGlyphText();
  ~FillerGlyphText();
  FillerGlyphText(const FillerGlyphText&) = delete;
  FillerGlyphText& operator=(const FillerGlyphText&) = delete;

  Tvr_Chinese& Renderer() { return *FRenderer; }

 private:
  std::unique_ptr<Tvr_Chinese> FRenderer;
};

}  // namespace vdtest
