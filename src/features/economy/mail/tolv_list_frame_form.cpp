/*
 * Provides the common window, scrolling and modal handling for list windows. A subclass sets
 * FRowCount, calls ShowModal and paints its own rows from FTopRow on; the arrows and the thumb
 * here only change FTopRow. The arrows then call UpdateThumb to place the thumb, while a drag goes
 * the other way through ThumbMoved. CloseClick is virtual, so a subclass can add its cleanup and
 * then rely on the base to end the window.
 */
#include "features/economy/mail/tolv_list_frame_form.h"

#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace tolv_frame_detail {

Tvr_Button* TolvArrow(Tvr_GrBasic* Parent, const char* Picture, int32_t Y, TNotifyEvent Click) {
  Tvr_Button* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(230, Y, 12, 12);
  b->OnClick = std::move(Click);
  return b;
}

}  // namespace tolv_frame_detail

using namespace tolv_frame_detail;

Ttolv_ListFrameForm::Ttolv_ListFrameForm(const std::string& Header, int32_t UpTop, int32_t ThumbMin, int32_t ThumbMax)
    : FHeader(Header), FThumbMin(ThumbMin), FThumbMax(ThumbMax) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(290, 85, 260, 350);
  SetBorder(8);
  LoadFrame2();
  Picture = canvas.PictureId("add010");
  FTrackPicture = canvas.PictureId("scr004");
  Visible = 1;
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->KeepsWindow = 1;
  // The call is virtual, so the button reaches the subclass's CloseClick.
  FCloseButton->OnClick = [this] { CloseClick(); };
  FUpButton = TolvArrow(this, "scr007", UpTop, [this] { ScrollUp(); });
  // Needs the bounds set above: 350 - 32 puts the arrow at 318.
  FDownButton = TolvArrow(this, "scr008", Height - 32, [this] { ScrollDown(); });
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(231, ThumbMin, 10, 10);
  FThumb->SetMinPos(ThumbMin);
  FThumb->SetMaxPos(ThumbMax);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

// The modal state is given up only if this window holds it, and before the window is hidden.
// Freeing is queued because the call comes from the window's own close button.
void Ttolv_ListFrameForm::CloseClick() {
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->QueueFree(this);
}

void Ttolv_ListFrameForm::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Ttolv_ListFrameForm::ScrollUp() {
  if (FTopRow < 1) return;
  --FTopRow;
  UpdateThumb();
}

void Ttolv_ListFrameForm::ScrollDown() {
  // The last page stays full: with 20 rows the top row stops at 8. A list of 12 rows or fewer does
  // not scroll.
  if (FTopRow >= FRowCount - kPageRows) return;
  ++FTopRow;
  UpdateThumb();
}

// With a thumb range of 78 to 300 and 30 rows, a thumb at 189 gives 111 * 18 / 222 = top row 9.
void Ttolv_ListFrameForm::ThumbMoved() {
  if (FRowCount <= kPageRows) return;
  FTopRow = (FThumb->Top - FThumbMin) * (FRowCount - kPageRows) / (FThumbMax - FThumbMin);
}

// The reverse of ThumbMoved: top row 9 of 30 gives 78 + 222 * 9 / 18 = 189. The first branch also
// keeps the divisor from becoming zero.
void Ttolv_ListFrameForm::UpdateThumb() {
  if (FRowCount <= kPageRows)
    FThumb->Top = FThumbMin;
  else
    FThumb->Top = FThumbMin + (FThumbMax - FThumbMin) * FTopRow / (FRowCount - kPageRows);
}

void Ttolv_ListFrameForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(2, Left + 76, Top + 15, 0, 2047, 0, 224, 20, FHeader, true);
}

// Subclasses call this after their rows, so the child controls are painted over them.
void Ttolv_ListFrameForm::PaintTail(Tvr_MenuHandler& Manager) {
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
