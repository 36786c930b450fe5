#pragma once
// The inner loops of all software drawing on 16-bit 5-6-5 pixels: keyed
// copies, additive and alpha blending, brightening, tinting, checkerboard
// copies, the brightness map and the final copy of the 800 x 600 scene.
//
// Rectangle routines read source pixel (Left + i, Top + j) of SrcRect and change
// destination pixel (DstX + i, DstY + j). They do not clip: the caller passes a
// rectangle that lies inside both buffers (Tvr_PlainPic clips once per call).
// Pitches are in bytes. A source pixel equal to Key leaves the destination as
// it was. No routine reads or writes outside the rectangle.
#include <cstddef>
#include <cstdint>

#include "platform/geometry.h"

// The processor test of start-up. Every machine this client runs on has the
// vector unit the routines were once written for.
bool HasMmx();

// Full-width routines work on rows of exactly this many pixels, stored one
// after the other: the back buffer and the brightness map.
inline constexpr int32_t kFullRowPixels = 800;

// d := s for Count pixels; the rows may overlap (a surface drawn onto
// itself). Rows of different buffers go through memcpy: the sanitised test
// build's memmove copies byte by byte, which made drawing its slowest part.
void CopyPixelRow(uint16_t* Dst, const uint16_t* Src, size_t Count);

// d := s over the rectangle, row after row as CopyPixelRow copies them. Rows
// of different buffers are copied in line, without a call per row: a picture
// of small tiles (the ground's 48 x 48) is copied at the speed of a large one.
void CopyPixelRect(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                   int32_t SrcPitch, int32_t DstPitch);

// unless s = Key: d := s
void BlitKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY, uint16_t Key,
                int32_t SrcPitch, int32_t DstPitch);
// As BlitKey565 onto a 5-5-5 surface; s and Key are compared after conversion,
// so a pixel that differs from the key only in the lowest green bit is keyed.
void BlitKey565To555(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY, uint16_t Key,
                     int32_t SrcPitch, int32_t DstPitch);
// Channel-wise saturated sum of source and destination.
void BlitAddKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY, uint16_t Key,
                   int32_t SrcPitch, int32_t DstPitch);
// Channel-wise saturated sum of source and Tint; the old destination is not used.
void BlitTintKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY, uint16_t Key,
                    uint16_t Tint, int32_t SrcPitch, int32_t DstPitch);
// Each channel times Factor / 64, saturated; factors above 256 count as 256.
void BlitScaledKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                      uint16_t Factor, uint16_t Key, int32_t SrcPitch, int32_t DstPitch);
// Each channel: y := y + (((x - y + 64) * A) shr 8) - (A shr 2), A = Alpha
// capped at 256 (0 keeps the destination, 256 gives the source).
void BlitAlphaKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                     uint16_t Alpha, uint16_t Key, int32_t SrcPitch, int32_t DstPitch);
// As BlitKey565 only where (i + j + Phase) is even: a checkerboard anchored at
// the rectangle's top-left corner.
void BlitCheckerKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                       uint16_t Key, int32_t SrcPitch, int32_t DstPitch, int32_t Phase);
// As BlitTintKey565 only where (i + j + Phase) is even.
void BlitCheckerTintKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                           uint16_t Key, uint16_t Tint, int32_t SrcPitch, int32_t DstPitch, int32_t Phase);
// d := max(d, s) as signed 16-bit numbers (stamping lights into the brightness map).
void BlitMax565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY, int32_t SrcPitch,
                int32_t DstPitch);
// d := max(d, s shl 1 truncated to 16 bits) as signed 16-bit numbers.
void BlitMaxDoubled565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                       int32_t SrcPitch, int32_t DstPitch);

// Sets Rows x 800 words from Dst to Colour.
void FillRows800(uint16_t* Dst, uint16_t Colour, int32_t Rows);
// Rows of the four-pixel pattern (V, h, h, 0), h = V div 2, rotated right by
// one pixel on each row; values are stored as 16-bit words.
void FillDiagonalRows800(uint16_t* Dst, int32_t V, int32_t Rows);
// Copies Rows full-width rows of Src to Dst (DstPitch bytes a row), each
// channel scaled by the factor at the same place of Factors (64ths) and
// Tint's channel added, saturated. Factors above 1023 count as 1023.
void ShadeRows800(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors, uint16_t Tint, int32_t Rows,
                  int32_t DstPitch);
// As ShadeRows800, writing 5-5-5 pixels.
void ShadeRows800To555(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors, uint16_t Tint, int32_t Rows,
                       int32_t DstPitch);

// The 5-5-5 form of a 5-6-5 pixel: the lowest green bit is dropped.
inline uint16_t Rgb565To555(uint16_t p) {
  return static_cast<uint16_t>(((p >> 6) << 5) | (p & 31));
}
