/*
 * Loads 5-6-5 pictures and draws one picture onto another. A drawing operation checks its own
 * buffer, lets ClipRect cut the source rectangle against both pictures, and hands the part that is
 * left, with its destination pixel and both pitches, to a pixel routine. The whole-picture forms
 * of plain, tinted, additive, alpha and scaled drawing pass WholeOf(Src) on to their rectangle
 * forms. The hit forms draw first, then repeat the clip to find the source pixel under the mouse
 * and report the owner to one shared receiver, which has to be installed beforehand for the report
 * to reach anyone.
 */
#include "resources/plain_pic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "base/settings.h"
#include "base/text_helpers.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/pixel_routines.h"

// Both pictures are allocated during static initialization, so static initializers in other source
// files must not count on them being ready. Their pixels are not cleared here.
Tvr_PlainPic BackBuffer(kBackBufferWidth, kBackBufferHeight);
Tvr_PlainPic LightMap(kBackBufferWidth, kBackBufferHeight);
bool Display555 = false;

bool IsSimplifiedChinese(bool FromLocale) {
  return FromLocale ? GBLocale : ChineseType == 0;
}

namespace {

// Where a drawing lands: the part R of the source (source coordinates) and
// the destination pixel that receives R's top-left pixel.
struct TClip {
  TRect R;
  int32_t DstX = 0, DstY = 0;
  bool Empty() const { return R.Right <= R.Left || R.Bottom <= R.Top; }
};

// Clips SrcRect, drawn with its top-left pixel at (X, Y), against the source
// picture and the destination. Callers' rectangles are not trusted to lie
// inside the source, so a rectangle reaching past it is cut too.
TClip ClipRect(const Tvr_MemSur& Dst, const Tvr_MemSur& Src, int32_t X, int32_t Y, const TRect& SrcRect) {
  // Source column s lands on X + s - SrcRect.Left, so the third bound drops columns left of the
  // destination. With SrcRect.Left = 10 and X = -4, left becomes 14 and DstX = -4 + 14 - 10 = 0.
  // The 64-bit sums keep extreme positions from overflowing.
  int64_t left = std::max<int64_t>({SrcRect.Left, 0, int64_t{SrcRect.Left} - X});
  int64_t top = std::max<int64_t>({SrcRect.Top, 0, int64_t{SrcRect.Top} - Y});
  // The third bound ends the part at the destination's right edge. Columns 10 to 110 drawn at X =
  // 750 on a width of 800 give 10 - 750 + 800 = 60, so 50 columns land on 750..799.
  int64_t right = std::min<int64_t>({SrcRect.Right, Src.Width, int64_t{SrcRect.Left} - X + Dst.Width});
  int64_t bottom = std::min<int64_t>({SrcRect.Bottom, Src.Height, int64_t{SrcRect.Top} - Y + Dst.Height});
  TClip c;
  // A source without a buffer simply draws nothing, whereas a destination without one makes the
  // drawing operations throw.
  if (right <= left || bottom <= top || !Src.Pixels) return c;
  c.R = TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
              static_cast<int32_t>(bottom)};
  // The bounds above place this sum inside the destination, so narrowing it back to 32 bits loses
  // nothing.
  c.DstX = static_cast<int32_t>(int64_t{X} + left - SrcRect.Left);
  c.DstY = static_cast<int32_t>(int64_t{Y} + top - SrcRect.Top);
  return c;
}

TRect WholeOf(const Tvr_MemSur& Src) {
  return TRect{0, 0, Src.Width, Src.Height};
}

// One shared bit is enough: Mode 3 with KeyEnabled 2 is keyed, and Mode 0 never is.
bool Keyed(const Tvr_MemSur& Src, uint8_t Mode) {
  return (Mode & Src.KeyEnabled) != 0;
}

// The key of the blending operations: black passes over unless keyed.
uint16_t BlendKey(const Tvr_MemSur& Src, uint8_t Mode) {
  return Keyed(Src, Mode) ? Src.KeyColor : 0;
}

// The receiver is built on first use, so it can be installed even from another file's static
// initializer.
std::function<void(void*)>& HitReceiver() {
  static std::function<void(void*)> receiver;
  return receiver;
}

void ReportHover(void* Owner) {
  // Calling an empty std::function throws, hence the test before the call.
  if (HitReceiver()) HitReceiver()(Owner);
}

}  // namespace

// Replaces the earlier receiver; an empty function removes it. Whatever the receiver refers to
// must live until it is replaced.
void SetPictureHitReceiver(std::function<void(void* Owner)> Receiver) {
  HitReceiver() = std::move(Receiver);
}

void ReportPictureHit(void* Owner) {
  ReportHover(Owner);
}

uint16_t* Tvr_PlainPic::SetSize(int32_t W, int32_t H) {
  return Allocate(W, H);
}

void Tvr_PlainPic::LoadFromRgb24(std::span<const uint8_t> Rows, int32_t RowPitch) {
  // An empty picture is no error even without a buffer, and leaving here keeps Height - 1 below
  // from going negative.
  if (Width == 0 || Height == 0) return;
  if (!Pixels) throw std::runtime_error("memory not load");
  int64_t rowBytes = int64_t{Width} * 3;
  // The last row needs no padding: width 5, height 3 and pitch 16 need 16 * 2 + 15 = 47 bytes, not
  // 48. A negative pitch fails the first test.
  if (RowPitch < rowBytes || int64_t{RowPitch} * (Height - 1) + rowBytes > static_cast<int64_t>(Rows.size()))
    throw vd::RangeError("24-bit rows do not fit the picture");
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* s = Rows.data() + int64_t{y} * RowPitch;
    uint16_t* d = Row(y);
    // Low bits are dropped to reach 5, 6 and 5 bits, with blue lowest and red highest. Bytes FF 80
    // 40 become 31 | 32 << 5 | 8 << 11 = 0x441F.
    for (int32_t x = 0; x < Width; ++x, s += 3)
      d[x] = static_cast<uint16_t>((s[0] >> 3) | ((s[1] >> 2) << 5) | ((s[2] >> 3) << 11));
  }
}

void Tvr_PlainPic::LoadFromMrg(Tvr_MrgFile& Archive, int32_t Index) {
  uint8_t size[8];
  // ReadNext carries on where the previous read ended, so no other read of this entry may come
  // between the size and the pixels.
  if (Archive.ReadAt(Index, size, 4, 0) != 4 || Archive.ReadNext(Index, size + 4, 4) != 4)
    throw vd::RangeError("picture entry " + std::to_string(Index) + " missing");
  // Assembled low byte first whatever the host's byte order: 20 03 00 00 gives 800. The top byte
  // is widened to unsigned so that its shift cannot run into a sign bit.
  int32_t w = static_cast<int32_t>(size[0] | size[1] << 8 | size[2] << 16 | uint32_t{size[3]} << 24);
  int32_t h = static_cast<int32_t>(size[4] | size[5] << 8 | size[6] << 16 | uint32_t{size[7]} << 24);
  // Checked before allocating: a broken size must not reserve memory it cannot fill.
  if (!EntryPictureSizeOK(w, h))
    throw vd::RangeError("picture entry " + std::to_string(Index) + ": size " + std::to_string(w) + " x " +
                         std::to_string(h) + " out of range");
  // A 100 x 50 picture needs 8 + 10000 bytes; a longer entry is accepted and its tail ignored.
  if (8 + int64_t{w} * h * 2 > Archive.EntrySize(Index))
    throw vd::RangeError("picture entry " + std::to_string(Index) + " shorter than its size");
  // A buffer that this picture does not own is replaced even when the size matches, so the entry
  // is read into one of its own.
  if (w != Width || h != Height || !Pixels || !Owned) SetSize(w, h);
  Archive.ReadNext(Index, Pixels, w * h * 2);
  // Stored pixels have their low byte first, so a big-endian host swaps each one after the raw
  // read.
  if constexpr (std::endian::native == std::endian::big)
    for (int64_t i = 0, n = int64_t{w} * h; i < n; ++i)
      Pixels[i] = static_cast<uint16_t>(Pixels[i] << 8 | Pixels[i] >> 8);
}

void Tvr_PlainPic::DrawPic(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint8_t Mode) {
  DrawPicRect(X, Y, Src, WholeOf(Src), Mode);
}

void Tvr_PlainPic::DrawPicRect(int32_t X, int32_t Y, const Tvr_MemSur& Src, const TRect& SrcRect, uint8_t Mode) {
  // Tested before clipping, so a missing buffer throws even when nothing would have been drawn.
  if (!Pixels) throw std::runtime_error("memory not load");
  TClip c = ClipRect(*this, Src, X, Y, SrcRect);
  if (c.Empty()) return;
  if (Keyed(Src, Mode)) {
    BlitKey565(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, Src.KeyColor, Src.Pitch, Pitch);
    return;
  }
  CopyPixelRect(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, Src.Pitch, Pitch);
}

void Tvr_PlainPic::DrawPicTinted(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Tint) {
  DrawPicRectTinted(X, Y, Src, WholeOf(Src), Tint);
}

void Tvr_PlainPic::DrawPicRectTinted(int32_t X, int32_t Y, const Tvr_MemSur& Src, const TRect& SrcRect, uint16_t Tint) {
  if (!Pixels) throw std::runtime_error("memory not load");
  TClip c = ClipRect(*this, Src, X, Y, SrcRect);
  if (c.Empty()) return;
  // The key colour is passed without asking Keyed, so KeyEnabled has no say here.
  BlitTintKey565(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, Src.KeyColor, Tint, Src.Pitch, Pitch);
}

void Tvr_PlainPic::DrawPicAdd(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint8_t Mode) {
  DrawPicRectAdd(X, Y, Src, WholeOf(Src), Mode);
}

void Tvr_PlainPic::DrawPicRectAdd(int32_t X, int32_t Y, const Tvr_MemSur& Src, const TRect& SrcRect, uint8_t Mode) {
  if (!Pixels) throw std::runtime_error("memory not load");
  TClip c = ClipRect(*this, Src, X, Y, SrcRect);
  if (c.Empty()) return;
  BlitAddKey565(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, BlendKey(Src, Mode), Src.Pitch, Pitch);
}

void Tvr_PlainPic::DrawPicAlpha(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Alpha, uint8_t Mode) {
  DrawPicRectAlpha(X, Y, Src, Alpha, WholeOf(Src), Mode);
}

void Tvr_PlainPic::DrawPicRectAlpha(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Alpha, const TRect& SrcRect,
                                    uint8_t Mode) {
  if (!Pixels) throw std::runtime_error("memory not load");
  TClip c = ClipRect(*this, Src, X, Y, SrcRect);
  if (c.Empty()) return;
  BlitAlphaKey565(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, Alpha, BlendKey(Src, Mode), Src.Pitch, Pitch);
}

void Tvr_PlainPic::DrawPicScaled(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Factor, uint8_t Mode) {
  DrawPicRectScaled(X, Y, Src, Factor, WholeOf(Src), Mode);
}

void Tvr_PlainPic::DrawPicRectScaled(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Factor, const TRect& SrcRect,
                                     uint8_t Mode) {
  if (!Pixels) throw std::runtime_error("memory not load");
  TClip c = ClipRect(*this, Src, X, Y, SrcRect);
  if (c.Empty()) return;
  BlitScaledKey565(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, Factor, BlendKey(Src, Mode), Src.Pitch, Pitch);
}

bool Tvr_PlainPic::DrawPicHit(void* Owner, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, const Tvr_MemSur& Src,
                              uint8_t Mode) {
  return DrawPicRectHit(Owner, MouseX, MouseY, X, Y, Src, WholeOf(Src), Mode);
}

bool Tvr_PlainPic::DrawPicRectHit(void* Owner, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                                  const Tvr_MemSur& Src, const TRect& SrcRect, uint8_t Mode) {
  DrawPicRect(X, Y, Src, SrcRect, Mode);
  TClip c = ClipRect(*this, Src, X, Y, SrcRect);
  // Undoes the placement: with MouseX = 120, X = 100 and SrcRect.Left = 30 the mouse is over
  // source column 50.
  int64_t px = int64_t{MouseX} - X + SrcRect.Left, py = int64_t{MouseY} - Y + SrcRect.Top;
  // Only a pixel that was drawn can be under the mouse: parts of Src outside
  // the rectangle or clipped away never hit.
  if (c.Empty() || px < c.R.Left || px >= c.R.Right || py < c.R.Top || py >= c.R.Bottom) return false;
  // Runs only after the range test, because the narrowing and the pixel lookup need coordinates
  // inside Src. Holes left by the key count as misses, but only if the drawing was keyed too.
  if (Keyed(Src, Mode) && Src.IsKeyAt(static_cast<int32_t>(px), static_cast<int32_t>(py), Src.KeyColor)) return false;
  ReportHover(Owner);
  return true;
}

void Tvr_PlainPic::DrawPicChecker(int32_t X, int32_t Y, const Tvr_MemSur& Src) {
  if (!Pixels) throw std::runtime_error("memory not load");
  // The phase below comes from the clipped position, not from X and Y. A picture at (-3, 0) starts
  // at destination column 0 with phase 0, where X + Y would give a remainder of -1.
  TClip c = ClipRect(*this, Src, X, Y, WholeOf(Src));
  if (c.Empty()) return;
  // The phase keeps the pattern fixed to the destination: only pixels whose
  // coordinates have an even sum are drawn.
  BlitCheckerKey565(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, 0, Src.Pitch, Pitch, (c.DstX + c.DstY) % 2);
}

void Tvr_PlainPic::DrawPicCheckerTinted(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Tint) {
  if (!Pixels) throw std::runtime_error("memory not load");
  TClip c = ClipRect(*this, Src, X, Y, WholeOf(Src));
  if (c.Empty()) return;
  BlitCheckerTintKey565(Src.Pixels, Pixels, c.R, c.DstX, c.DstY, 0, Tint, Src.Pitch, Pitch, (c.DstX + c.DstY) % 2);
}

bool Tvr_PlainPic::DrawPicCheckerHit(void* Owner, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                                     const Tvr_MemSur& Src) {
  DrawPicChecker(X, Y, Src);
  TClip c = ClipRect(*this, Src, X, Y, WholeOf(Src));
  // The whole picture starts at source (0, 0), so no rectangle offset is added as in
  // DrawPicRectHit.
  int64_t px = int64_t{MouseX} - X, py = int64_t{MouseY} - Y;
  if (c.Empty() || px < c.R.Left || px >= c.R.Right || py < c.R.Top || py >= c.R.Bottom) return false;
  if (Src.IsKeyAtChecker(static_cast<int32_t>(px), static_cast<int32_t>(py), 0)) return false;
  ReportHover(Owner);
  return true;
}

// The pattern follows source coordinates, so it moves with the picture, unlike that of
// DrawPicChecker. Pixel (3, 1) of the shape gets 0x0841 and pixel (2, 1) gets 0. KeyColor is used
// whether or not KeyEnabled is set.
bool Tvr_PlainPic::MakeShadowMask(const Tvr_MemSur& Src, Tvr_MemSur& Dst) {
  if (Dst.Width != Src.Width || Dst.Height != Src.Height) return false;
  // Pictures without pixels need no buffers and count as done.
  if (int64_t{Src.Width} * Src.Height > 0 && (!Src.Pixels || !Dst.Pixels)) return false;
  for (int32_t y = 0; y < Src.Height; ++y) {
    const uint16_t* s = Src.Row(y);
    uint16_t* d = Dst.Row(y);
    for (int32_t x = 0; x < Src.Width; ++x) d[x] = s[x] == Src.KeyColor ? 0 : ((x + y) % 2 == 0 ? 0x0841 : 0);
  }
  return true;
}
