/*
 * Shows the list of talk channels and hands the chosen row to the window that opened it. RowCount
 * sets the length of the list for drawing and hit testing alike, so what is drawn and what can be
 * clicked agree. Paint finds the row under the mouse before Draw highlights it, and LeftButtonDown
 * uses the same lookup.
 */
#include "features/sea/marn_channel_pop.h"

#include "features/sea/boat_menu_temp.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_build_stock.h"
#include "net/commute.h"
#include "ui/dlg_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

TMarn_ChannelPop::TMarn_ChannelPop(int32_t AOwnerKind) : FOwnerKind(AOwnerKind) {
  if (FOwnerKind == 1)
    SetBounds(152, 322, Width, Height);
  else
    SetBounds(140, 406, Width, Height);
}

int32_t TMarn_ChannelPop::RowCount() {
  const int32_t map = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
  // The short list applies on the second server outside maps 17334 to 17336. Without an own role
  // the map counts as 0, which is outside too.
  const bool lobby = vr_Commute && vr_Commute->FSecondServer && (map < 17334 || map > 17336);
  return lobby ? 3 : 8;
}

int32_t TMarn_ChannelPop::SeaRowAt(int32_t X, int32_t Y) const {
  const int32_t rows = RowCount();
  for (int32_t k = 0; k < rows; ++k) {
    // The same offsets as in Draw; both must change together.
    const int32_t top = Top + 14 + kRowHeight * k;
    if (TRect{Left + 12, top, Left + 76, top + kRowHeight}.Contains(X, Y)) return k;
  }
  return -1;
}

void TMarn_ChannelPop::Draw() {
  auto& canvas = WidgetCanvas();
  const int32_t rows = RowCount();
  // The background's upper part down to the last row, then its bottom edge.
  const int32_t upper = 14 + kRowHeight * rows;
  canvas.DrawPictureRect(FBackPicture, Left, Top, TRect{0, 0, Width, upper}, true);
  // Taken from the picture's last 26 lines, so a list of three rows still ends in a proper border.
  canvas.DrawPictureRect(FBackPicture, Left, Top + upper, TRect{0, Height - 26, Width, Height}, true);
  // The names are the control bar's channel names of this connection.
  const Tvr_DlgButton* names = vr_ControlForm ? vr_ControlForm->FChannelButton : nullptr;
  // Without the control bar just the empty background appears.
  if (!names) return;
  for (int32_t k = 0; k < rows; ++k) {
    const std::string& caption = names->ChannelNames[static_cast<size_t>(k)];
    const int32_t y = Top + 14 + kRowHeight * k;
    if (k == FHoverRow)
      canvas.DrawText(0, Left + 12, y, 0, 2016, 0xF800, 200, 15, caption, false);
    else
      canvas.DrawText(0, Left + 12, y, 0, 2113, 0, 200, 15, caption, true);
  }
}

void TMarn_ChannelPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  FHoverRow = SeaRowAt(Manager.FMouseX, Manager.FMouseY);
  Draw();
  if (GetBoundsRect().Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_ChannelPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = SeaRowAt(X, Y);
  if (row < 0) return;
  if (FOwnerKind == 1 && vr_BuildStock) vr_BuildStock->ChooseChannel(row);
  if (FOwnerKind == 2 && vr_CtrlBoat) vr_CtrlBoat->ChooseChannel(row);
  if (FOwnerKind == 3 && vr_BoatMenuTemp) vr_BoatMenuTemp->ChooseChannel(row);
  // Runs for every owner kind, but acts just when a stock bar exists and the yard's hull kind is
  // 1.
  TMarn_BuildStock::HideGroup2OnSmallHull();
}
