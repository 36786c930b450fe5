/*
 * Passes the drawing calls of the controls on to the picture cache, the text renderer, the item
 * icons and the character compositor. Callers reach the current canvas through WidgetCanvas, which
 * is the default one here unless SetWidgetCanvas has put another in its place. Each call first
 * checks that the resource it needs exists, so drawing before loading or after release does
 * nothing and lookups return -1, 0 or false.
 */
#include "ui/widget_canvas.h"

#include <algorithm>

#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/dx_sur_item_db.h"
#include "resources/mainrole.h"
#include "resources/pixel_routines.h"
#include "text/chinese.h"

namespace {

Tvr_WidgetCanvas DefaultCanvas;
// Never null: it starts at the default canvas and SetWidgetCanvas turns nullptr back into it, so
// WidgetCanvas can dereference it unchecked.
Tvr_WidgetCanvas* CurrentCanvas = &DefaultCanvas;

}  // namespace

Tvr_WidgetCanvas& WidgetCanvas() {
  return *CurrentCanvas;
}

void SetWidgetCanvas(Tvr_WidgetCanvas* Canvas) {
  // Only the pointer is kept, so a replacement has to be taken out again before it is destroyed.
  CurrentCanvas = Canvas ? Canvas : &DefaultCanvas;
}

int32_t Tvr_WidgetCanvas::PictureId(const std::string& Name) {
  return vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1;
}

void Tvr_WidgetCanvas::DrawPicture(int32_t Id, int32_t X, int32_t Y, bool Transparent) {
  // PictureId reports a missing picture as -1, and this test lets callers pass that number on
  // without checking it.
  if (Id < 0 || !vr_CachePicDB || !BackSurface) return;
  vr_CachePicDB->DrawToSurface(Id, *BackSurface, X, Y, Transparent);
}

void Tvr_WidgetCanvas::DrawPictureRect(int32_t Id, int32_t X, int32_t Y, const TRect& Src, bool Transparent) {
  if (Id < 0 || !vr_CachePicDB || !BackSurface) return;
  vr_CachePicDB->DrawRectToSurface(Id, *BackSurface, X, Y, Src, Transparent);
}

bool Tvr_WidgetCanvas::IsOpaqueAt(int32_t Id, int32_t X, int32_t Y) {
  return Id >= 0 && vr_CachePicDB && vr_CachePicDB->IsOpaqueAt(Id, X, Y);
}

int32_t Tvr_WidgetCanvas::PictureWidth(int32_t Id) {
  int32_t width = 0, height = 0;
  // A failed size query gives 0 whatever it may have written to width.
  if (Id < 0 || !vr_CachePicDB || !vr_CachePicDB->PictureSize(Id, width, height)) return 0;
  return width;
}

void Tvr_WidgetCanvas::DrawText(int32_t FontSize, int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor,
                                int32_t BackColor, int32_t WrapWidth, int32_t LineHeight, std::string_view Text,
                                bool Transparent) {
  // BackSurface is dereferenced in the calls below, so it has to be checked here along with the
  // renderer.
  if (!vr_Chinese || !BackSurface || Text.empty()) return;
  switch (FontSize) {
    case 0:
      vr_Chinese->DrawText16(X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, *BackSurface, Transparent);
      break;
    case 1:
      vr_Chinese->DrawText20(X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, *BackSurface, Transparent);
      break;
    case 2:
      vr_Chinese->DrawText24(X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, *BackSurface, Transparent);
      break;
    // Any other font size draws nothing; there is no fallback font.
    default:
      break;
  }
}

// Colour is expected as 5-6-5 and converted here when the display uses 5-5-5, so callers must not
// convert it themselves.
void Tvr_WidgetCanvas::FillRect(const TRect& Rect, uint16_t Colour) {
  if (!BackSurface || !BackSurface->Pixels) return;
  // Clipping keeps the writes inside the pixel rows: Left -5 and Right 10 fill columns 0 to 9.
  int32_t l = std::max(Rect.Left, 0), t = std::max(Rect.Top, 0);
  int32_t r = std::min(Rect.Right, BackSurface->Width), b = std::min(Rect.Bottom, BackSurface->Height);
  // The back surface is in the display's format.
  if (Display555) Colour = Rgb565To555(Colour);
  // A rectangle wholly beside the surface leaves r below l, for example 800 and 900. Raising the
  // end to l makes the fill empty instead of running backwards. Above or below the surface, t is
  // not less than b and the loop does not run.
  for (int32_t y = t; y < b; ++y) std::fill(BackSurface->Row(y) + l, BackSurface->Row(y) + std::max(l, r), Colour);
}

void Tvr_WidgetCanvas::DrawItemIcon(int32_t X, int32_t Y, uint16_t ItemId, bool Transparent) {
  // The item database is given no surface here, so BackSurface is not checked.
  if (vr_DXSurItemDB) vr_DXSurItemDB->DrawIcon(X, Y, ItemId, Transparent);
}

void Tvr_WidgetCanvas::DrawItemIconGreyed(int32_t X, int32_t Y, uint16_t ItemId) {
  if (vr_DXSurItemDB) vr_DXSurItemDB->DrawIconGreyed(X, Y, ItemId);
}

void Tvr_WidgetCanvas::PutIconOnDragSurface(uint16_t ItemId) {
  if (vr_DXSurItemDB) vr_DXSurItemDB->PutIconOnDragSurface(ItemId);
}

void Tvr_WidgetCanvas::PutPictureOnDragSurface(int32_t Id) {
  // For a negative number the drag surface is not touched and keeps what it held.
  if (Id >= 0 && vr_CachePicDB) vr_CachePicDB->SetDragIcon(Id);
}

void Tvr_WidgetCanvas::DrawLargeItemPicture(int32_t X, int32_t Y, uint16_t ItemId) {
  if (vr_DXSurItemDB) vr_DXSurItemDB->DrawLargePicture(X, Y, ItemId);
}

int32_t Tvr_WidgetCanvas::InfoPictureId(const std::string& Name) {
  return vr_CachePicDB ? vr_CachePicDB->GetInfoPictureId(Name) : -1;
}

void Tvr_WidgetCanvas::DrawInfoScreen(int32_t N) {
  if (vr_CachePicDB) vr_CachePicDB->DrawInfoScreen(N);
}

int32_t Tvr_WidgetCanvas::PortraitId(int32_t Sex, int32_t Group, int32_t Index) {
  return vr_CachePicDB ? vr_CachePicDB->GetPortraitId(Sex, Group, Index) : -1;
}

void Tvr_WidgetCanvas::DrawSpecialFigure(int32_t FootX, int32_t FootY, const TRect& Clip, int32_t FigureId) {
  // The surface is passed by reference, so it must exist as well as the compositor.
  if (!MainRole || !BackSurface) return;
  // Standing (action 2), facing the player (direction 5), first frame.
  MainRole->DrawSpecialOnSurface(FootX, FootY, nullptr, FigureId, 2, 5, 0, *BackSurface, Clip, 0);
}

void Tvr_WidgetCanvas::DrawSpecialFrame(int32_t X, int32_t Y, const TRect& Clip, int32_t FigureId, uint8_t Action,
                                        int32_t Direction, int32_t Frame) {
  // Action, direction and frame are passed on unchecked; keeping them in range is up to the caller
  // and the compositor.
  if (!MainRole || !BackSurface) return;
  MainRole->DrawSpecialOnSurface(X, Y, nullptr, FigureId, Action, Direction, Frame, *BackSurface, Clip, 0);
}

void Tvr_WidgetCanvas::DrawRoleFrame(int32_t X, int32_t Y, uint32_t Code, uint8_t Action, int32_t Direction,
                                     int32_t Frame, const std::array<uint16_t, 3>& Looks, const TRect& Clip) {
  if (!MainRole || !BackSurface) return;
  // The compositor gets a local copy, so the caller's looks stay unchanged whatever the call does
  // with the array.
  std::array<uint16_t, 3> looks = Looks;
  MainRole->DrawRoleOnSurface(X, Y, nullptr, Code, Action, Direction, Frame, looks, *BackSurface, Clip, 0, 0);
}
