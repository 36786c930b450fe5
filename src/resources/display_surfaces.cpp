/*
 * Draws 16-bit pictures onto display surfaces and makes the off-screen ones. Both copy functions
 * first cut the rectangle with one shared clipping helper, then hand it to a keyed blit or copy it
 * row by row. StretchPixels bounds its own loops instead, because its source and destination
 * rectangles may differ in size. DragSurface is owned here and lives between its create and free
 * calls, while BackSurface and PrimarySurface are plain pointers that may be null.
 */
#include "resources/display_surfaces.h"

#include <algorithm>
#include <cstring>

#include "resources/pixel_routines.h"

Tvr_PlainPic* BackSurface = nullptr;
Tvr_PlainPic* PrimarySurface = nullptr;
TDisplayWindow DisplayWindow;
std::unique_ptr<Tvr_PlainPic> DragSurface;

namespace {

// SrcRect clipped to Src and to Dst with its top-left drawn at (X, Y); the
// destination of the clipped part's top-left in DstX, DstY.
bool Clip(const Tvr_MemSur& Src, const TRect& SrcRect, const Tvr_MemSur& Dst, int32_t X, int32_t Y, TRect& R,
          int32_t& DstX, int32_t& DstY) {
  // Works in 64 bits so that differences of extreme coordinates cannot overflow. The third term
  // expresses the destination's edge in source coordinates: a 36-wide icon at X = -10 on an
  // 800-wide surface gives left = 10, right = min(36, 36, 810) = 36 and DstX = 0.
  int64_t left = std::max<int64_t>({SrcRect.Left, 0, int64_t{SrcRect.Left} - X});
  int64_t top = std::max<int64_t>({SrcRect.Top, 0, int64_t{SrcRect.Top} - Y});
  int64_t right = std::min<int64_t>({SrcRect.Right, Src.Width, int64_t{SrcRect.Left} - X + Dst.Width});
  int64_t bottom = std::min<int64_t>({SrcRect.Bottom, Src.Height, int64_t{SrcRect.Top} - Y + Dst.Height});
  // On false R, DstX and DstY stay unset, so the callers return without reading them.
  if (right <= left || bottom <= top || !Src.Pixels || !Dst.Pixels) return false;
  R = TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
            static_cast<int32_t>(bottom)};
  DstX = static_cast<int32_t>(int64_t{X} + left - SrcRect.Left);
  DstY = static_cast<int32_t>(int64_t{Y} + top - SrcRect.Top);
  return true;
}

}  // namespace

void CreateDragSurface() {
  DragSurface = CreateDisplaySurface(72, 36);
}

void FreeDragSurface() {
  DragSurface.reset();
}

std::unique_ptr<Tvr_PlainPic> CreateDisplaySurface(int32_t W, int32_t H) {
  auto s = std::make_unique<Tvr_PlainPic>(W, H);
  std::fill_n(s->Pixels, static_cast<size_t>(int64_t{W} * H), uint16_t{0});
  s->SetKeyEnabled(1);
  s->SetKeyColor(0);
  return s;
}

// The transparent value here is fixed at 0, whatever key colour Src carries; DrawSurface takes
// Src's own key instead.
void CopyToDisplay(const Tvr_MemSur& Src, const TRect& SrcRect, Tvr_PlainPic& Surface, int32_t X, int32_t Y,
                   bool Transparent) {
  TRect r;
  int32_t dx, dy;
  if (!Clip(Src, SrcRect, Surface, X, Y, r, dx, dy)) return;
  if (Transparent) {
    if (Display555)
      BlitKey565To555(Src.Pixels, Surface.Pixels, r, dx, dy, 0, Src.Pitch, Surface.Pitch);
    else
      BlitKey565(Src.Pixels, Surface.Pixels, r, dx, dy, 0, Src.Pitch, Surface.Pitch);
    return;
  }
  for (int32_t j = 0; j < r.Height(); ++j) {
    const uint16_t* s = Src.Row(r.Top + j) + r.Left;
    uint16_t* d = Surface.Row(dy + j) + dx;
    if (Display555)
      for (int32_t i = 0; i < r.Width(); ++i) d[i] = Rgb565To555(s[i]);
    else
      CopyPixelRow(d, s, static_cast<size_t>(r.Width()));
  }
}

void DrawSurface(const Tvr_PlainPic& Src, const TRect& SrcRect, Tvr_PlainPic& Dst, int32_t X, int32_t Y,
                 bool Transparent) {
  TRect r;
  int32_t dx, dy;
  if (!Clip(Src, SrcRect, Dst, X, Y, r, dx, dy)) return;
  if (Transparent) {
    BlitKey565(Src.Pixels, Dst.Pixels, r, dx, dy, Src.KeyColor, Src.Pitch, Dst.Pitch);
    return;
  }
  for (int32_t j = 0; j < r.Height(); ++j)
    CopyPixelRow(Dst.Row(dy + j) + dx, Src.Row(r.Top + j) + r.Left, static_cast<size_t>(r.Width()));
}

void StretchPixels(const Tvr_MemSur& Src, const TRect& SrcRect, Tvr_PlainPic& Dst, const TRect& DstRect,
                   bool Transparent, bool Convert555) {
  const int64_t sw = SrcRect.Width(), sh = SrcRect.Height();
  const int64_t dw = DstRect.Width(), dh = DstRect.Height();
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || !Src.Pixels || !Dst.Pixels) return;
  // Source pixels outside Src are never read: the part of SrcRect that
  // reaches past the picture draws nothing.
  const int64_t i0 = std::max<int64_t>(0, -int64_t{DstRect.Left});
  // Bounding the loop beforehand keeps every write inside Dst: with Left = 790, a width of 36 and
  // an 800-wide Dst, i stops at 10.
  const int64_t i1 = std::min<int64_t>(dw, int64_t{Dst.Width} - DstRect.Left);
  const int64_t j0 = std::max<int64_t>(0, -int64_t{DstRect.Top});
  const int64_t j1 = std::min<int64_t>(dh, int64_t{Dst.Height} - DstRect.Top);
  for (int64_t j = j0; j < j1; ++j) {
    // Multiplying before dividing keeps the fraction: for 36 source rows onto 72, j = 5 gives row
    // 2 and j = 71 gives row 35.
    const int64_t sy = SrcRect.Top + j * sh / dh;
    if (sy < 0 || sy >= Src.Height) continue;
    const uint16_t* srow = Src.Row(static_cast<int32_t>(sy));
    uint16_t* drow = Dst.Row(static_cast<int32_t>(DstRect.Top + j));
    for (int64_t i = i0; i < i1; ++i) {
      const int64_t sx = SrcRect.Left + i * sw / dw;
      if (sx < 0 || sx >= Src.Width) continue;
      uint16_t p = srow[sx];
      // The key test looks at the source value, before any conversion.
      if (Transparent && p == 0) continue;
      drow[DstRect.Left + i] = Convert555 ? Rgb565To555(p) : p;
    }
  }
}
