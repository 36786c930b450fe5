#pragma once
// The display's surfaces as the drawing code reaches them. A display surface
// is a 16-bit picture whose pixels are in the display's format: 5-6-5, or
// 5-5-5 when Display555 is set. Pictures of the caches stay 5-6-5 and are
// converted where they are copied onto a display surface. Off-screen surfaces
// made here are zero-filled and keyed with colour 0 (their transparent colour),
// so a surface that was never written draws nothing.
#include <cstdint>
#include <memory>

#include "platform/geometry.h"
#include "resources/plain_pic.h"

// The surface the windows of the current frame are drawn on, and the screen
// itself; both belong to the display and are set by its start-up (nullptr
// until then: drawing onto a missing surface draws nothing).
extern Tvr_PlainPic* BackSurface;
extern Tvr_PlainPic* PrimarySurface;

// Where the game's 800 x 600 client area lies on the primary surface. A
// bordered window puts it 3 pixels right and 25 down of the window's corner;
// full screen and a host that presents the client area alone put it at the
// corner. The host presents the client area alone, so the default is (0, 0).
struct TDisplayWindow {
  int32_t Left = 0;
  int32_t Top = 0;
  bool Bordered = false;
};
extern TDisplayWindow DisplayWindow;

// The 72 x 36 surface the window manager shows at the mouse while an item or
// picture is dragged; made and freed with the display surfaces.
extern std::unique_ptr<Tvr_PlainPic> DragSurface;
void CreateDragSurface();
void FreeDragSurface();

// A new off-screen surface of W x H, zero-filled, key colour 0 enabled.
std::unique_ptr<Tvr_PlainPic> CreateDisplaySurface(int32_t W, int32_t H);

// Copies a 5-6-5 rectangle onto a display surface (converted to 5-5-5 when
// Display555), clipped to the surface; Transparent skips source pixels that
// are 0 (compared after conversion, as the display's colour key does).
// SrcRect is clipped to Src as well.
void CopyToDisplay(const Tvr_MemSur& Src, const TRect& SrcRect, Tvr_PlainPic& Surface, int32_t X, int32_t Y,
                   bool Transparent);
// Surface-to-surface drawing: the part SrcRect of Src (already in the display
// format) at (X, Y) of Dst, clipped; Transparent skips Src's key colour.
void DrawSurface(const Tvr_PlainPic& Src, const TRect& SrcRect, Tvr_PlainPic& Dst, int32_t X, int32_t Y,
                 bool Transparent);
// Nearest-pixel stretch of SrcRect of Src into DstRect of Dst: destination
// pixel (i, j) of DstRect takes source (SrcRect.Left + i * sw / dw,
// SrcRect.Top + j * sh / dh). Only destination pixels inside Dst are
// written; Transparent skips source pixels equal to 0. Convert555 converts
// each pixel from 5-6-5 on the way (a 5-6-5 source onto a 5-5-5 surface).
void StretchPixels(const Tvr_MemSur& Src, const TRect& SrcRect, Tvr_PlainPic& Dst, const TRect& DstRect,
                   bool Transparent, bool Convert555);
