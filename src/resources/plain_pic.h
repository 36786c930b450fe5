#pragma once
// The 16-bit picture all software drawing is done on: loaded from an archive
// entry or from 24-bit rows, and drawn onto with clipping, colour key, tint,
// addition, alpha, brightness and checkerboard effects. Also the module's
// frame picture BackBuffer, the brightness map LightMap and the display's
// pixel format flag.
#include <cstdint>
#include <functional>
#include <span>

#include "platform/geometry.h"
#include "resources/mem_sur.h"

class Tvr_MrgFile;

class Tvr_PlainPic : public Tvr_MemSur {
 public:
  Tvr_PlainPic() = default;
  // A picture with a buffer of W x H (contents not cleared).
  Tvr_PlainPic(int32_t W, int32_t H) { SetSize(W, H); }

  // New uncleared buffer of W x H; returns Pixels.
  uint16_t* SetSize(int32_t W, int32_t H);
  // Converts Height rows of Width blue-green-red pixels into the picture's
  // buffer (which already has that size). RowPitch is the distance between
  // rows of Rows in bytes (decoders pad rows to 4 bytes); Rows must hold them.
  void LoadFromRgb24(std::span<const uint8_t> Rows, int32_t RowPitch);
  // Reads the 16-bit picture entry Index (width, height, pixels); the buffer
  // is kept when the size stays the same. An entry shorter than its size, or
  // with an empty size or a side above kMaxEntryPictureSide, throws
  // vd::RangeError before anything is allocated.
  void LoadFromMrg(Tvr_MrgFile& Archive, int32_t Index);

  // Drawing of Src into this picture with Src's top-left pixel at (X, Y),
  // clipped against both pictures. Keyed when Mode AND Src.KeyEnabled is not
  // zero. Drawing into a picture without a buffer throws "memory not load".
  void DrawPic(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint8_t Mode);
  void DrawPicRect(int32_t X, int32_t Y, const Tvr_MemSur& Src, const TRect& SrcRect, uint8_t Mode);
  // Tinted drawing always skips Src's key colour.
  void DrawPicTinted(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Tint);
  void DrawPicRectTinted(int32_t X, int32_t Y, const Tvr_MemSur& Src, const TRect& SrcRect, uint16_t Tint);
  // Additive, alpha and brightness drawing skip Src's key colour when keyed
  // and black (0) otherwise.
  void DrawPicAdd(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint8_t Mode);
  void DrawPicRectAdd(int32_t X, int32_t Y, const Tvr_MemSur& Src, const TRect& SrcRect, uint8_t Mode);
  void DrawPicAlpha(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Alpha, uint8_t Mode);
  void DrawPicRectAlpha(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Alpha, const TRect& SrcRect,
                        uint8_t Mode);
  void DrawPicScaled(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Factor, uint8_t Mode);
  void DrawPicRectScaled(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Factor, const TRect& SrcRect,
                         uint8_t Mode);
  // As DrawPic / DrawPicRect; afterwards, when the mouse point (destination
  // coordinates) lies on a drawn, visible pixel of Src, Owner becomes the
  // window manager's object under the mouse. Returns whether it did.
  bool DrawPicHit(void* Owner, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, const Tvr_MemSur& Src,
                  uint8_t Mode);
  bool DrawPicRectHit(void* Owner, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, const Tvr_MemSur& Src,
                      const TRect& SrcRect, uint8_t Mode);
  // Half-transparent drawing: only destination pixels whose coordinates have
  // an even sum are drawn, wherever the picture is placed; key always 0.
  void DrawPicChecker(int32_t X, int32_t Y, const Tvr_MemSur& Src);
  void DrawPicCheckerTinted(int32_t X, int32_t Y, const Tvr_MemSur& Src, uint16_t Tint);
  bool DrawPicCheckerHit(void* Owner, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, const Tvr_MemSur& Src);

  // Writes into Dst (Src's size) a dark checkerboard of Src's shape: 0 on
  // Src's key colour, else 0x0841 where x + y is even and 0 where it is odd.
  // False when Dst does not fit Src.
  static bool MakeShadowMask(const Tvr_MemSur& Src, Tvr_MemSur& Dst);
};

inline constexpr int32_t kBackBufferWidth = 800;
inline constexpr int32_t kBackBufferHeight = 600;

// The scene of each frame is composed here (5-6-5), cleared at every frame start.
extern Tvr_PlainPic BackBuffer;
// Brightness factors in 64ths for every pixel of BackBuffer.
extern Tvr_PlainPic LightMap;
// The display surfaces are 5-5-5 (red mask 0x7C00); pictures stay 5-6-5.
extern bool Display555;

// Where a hit reports the owner of the picture under the mouse: the window
// manager's hover object, which the ui area installs (BindPictureHover).
// Unset: the hit is only returned.
void SetPictureHitReceiver(std::function<void(void* Owner)> Receiver);
// Reports Owner as hit, as the drawing operations with a hit test do; for
// drawers that test their own pixels.
void ReportPictureHit(void* Owner);

// FromLocale: the system locale is simplified Chinese. Otherwise: the
// player's display type (ChineseType) is 0, simplified characters.
bool IsSimplifiedChinese(bool FromLocale);
