#pragma once
// Drawing one glyph cell: the inner loop of all text. A glyph cell is at most
// 26 pixels wide, so each of its rows carries one bit mask of the pixels that
// show (those not of the key colour) beside the pixel words themselves; a
// keyed draw writes the masked words of each row and nothing else, an opaque
// one copies whole rows. The result is that of drawing the cell rectangle
// with Tvr_PlainPic::DrawPicRect, clipping included.
#include <array>
#include <cstdint>

class Tvr_PlainPic;

inline constexpr int32_t kGlyphCellMaxSide = 32;

// Which pixels of a cell show, row by row: bit c of Rows[r] is column c.
struct TGlyphMask {
  std::array<uint32_t, kGlyphCellMaxSide> Rows{};
  // What the mask was made for; a mask is used only while all three hold.
  uint64_t Source = 0;  // the pixels' owner and version, 0: not made
  uint16_t Key = 0;
};

// Makes Mask for a Cols x Rows cell at Pixels (PitchWords apart): the pixels
// that differ from Key.
void MakeGlyphMask(const uint16_t* Pixels, int32_t PitchWords, int32_t Cols, int32_t Rows, uint16_t Key,
                   TGlyphMask& Mask);

// Draws the Cols x Rows cell at Pixels (PitchWords apart) into Dst with its
// top-left pixel at (X, Y), clipped to Dst: only the pixels of Mask, or with
// no mask every pixel. Throws "memory not load" for a Dst without a buffer.
void BlitGlyphCell(const uint16_t* Pixels, int32_t PitchWords, int32_t Cols, int32_t Rows, const TGlyphMask* Mask,
                   Tvr_PlainPic& Dst, int32_t X, int32_t Y);
