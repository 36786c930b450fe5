/*
 * Sets up global font tables and surfaces around one owned text drawer, then takes them down in
 * reverse.
 */
#include "support/filler_glyph_text.h"

#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"

namespace vdtest {

FillerGlyphText::FillerGlyphText() {
  FillCodeTables();
  Font16Table.assign(kFont16TableSize, 0x5A);
  Font24Table.assign(kFont24TableSize, 0x5A);
  SetUpGlyphSurfaces(2);
  FRenderer = std::make_unique<Tvr_Chinese>();
  vr_Chinese = FRenderer.get();
}

FillerGlyphText::~FillerGlyphText() {
  // Cleared only if it still points here, so a drawer installed later stays.
  if (vr_Chinese == FRenderer.get()) vr_Chinese = nullptr;
  FRenderer.reset();
  FreeGlyphSurfaces();
  FreeFontTables();
}

}  // namespace vdtest
