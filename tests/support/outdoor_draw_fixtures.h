#pragma once
// Pictures for the outdoor drawing tests: sheets sized for the coast,
// mountain and maze-road tables whose every pixel tells where it was cut
// from, blend masks that let a neighbour through in one band per direction,
// stacked animation frames with a transparent hole, and ground textures of
// vertical bands.
//
//   vdtest::OutdoorFiles files = vdtest::OutdoorDrawFiles();
//   files.Map("1000", map).Texture("Grass1", vdtest::GroundTextureJpeg(0, 200, 0));
//   files.WriteTo(dir);
//   EXPECT_EQ(BackBuffer.PixelAt(x, y), vdtest::CodedSheetColour(sx, sy));
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "support/outdoor_map_writer.h"

namespace vdtest {

// The colour of pixel (x, y) of a coded sheet: it changes with every row and
// every 48-pixel column band (repeating every 255 rows), never 0.
uint16_t CodedSheetColour(int32_t x, int32_t y);
// An 8-bit sheet entry of w x h pixels in the coded colours.
std::string CodedSheetEntry(int32_t w, int32_t h);

// "Mask3": two columns of eight 48 x 48 masks. In column 0, mask row k lets
// the neighbour through (key colour 0xFFFF) only in pixel rows 6k .. 6k + 5
// and hides it (colour 0) elsewhere; column 1 lets it through everywhere.
std::string BandMaskEntry();
// The band of mask row k in column 0.
inline int32_t MaskBandTop(int32_t row) {
  return row * 6;
}

// frames.size() frames of w x h stacked from the top, frame i in colours[i];
// the pixels of hole (in frame coordinates, every frame) are transparent.
std::string FramedEntry(int32_t w, int32_t h, const std::vector<uint16_t>& colours, const TRect& hole = {});

// A 480 x 384 texture of vertical bands 48 pixels wide, alternating between
// two colours (given as red, green, blue), band 0 in the first.
const std::string& BandedTextureJpeg(uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2);

// The drawer's files with sheets sized for the piece tables: "Coast" (432 x
// 2976) and "Mt1" (432 x 2108) in pic\Keld_Com.mrg, "Coast2" in
// pic\Keld_Com4.mrg, "MazRoad" (144 x 816) and "Mask3" (BandMaskEntry) in
// pic\Keld_Com5.mrg, all coded, and the default texture "Dirt1".
OutdoorFiles OutdoorDrawFiles();

}  // namespace vdtest
