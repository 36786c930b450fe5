/*
 * Shows a list of chat channels in one of two layouts and passes a clicked row on. Drawing,
 * hovering and clicking each ask ThreeRowMode again, so the layout follows the current server and
 * map. Paint finds the hovered row before it calls Draw, which highlights it. A click goes through
 * RowAt to the arena form or the control bar.
 */
#include "windows/control/channel_pop.h"

#include "data/chat_channels.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace {

// Rows of the lobby mode start this much lower.
constexpr int32_t kLobbyRowShift = 100;

const std::string& ChannelPopCaption(bool Lobby, int32_t Row) {
  static const std::string service = GBK("客服中心");
  // Lobby rows 0 to 2 show channel 0, a fixed caption and channel 5. Row is used as an index
  // unchecked, so it must stay below 3 here.
  static const std::string* const kLobbyRows[3] = {&ChatChannelName(0), &GBK("桌频交谈"), &ChatChannelName(5)};
  if (Lobby) return *kLobbyRows[Row];
  return Row == 7 ? service : ChatChannelName(Row);
}

}  // namespace

Tvr_ChannelPop::Tvr_ChannelPop() {
  SetBounds(160, 412, 90, 170);
  SetBorder(8);
  LoadFrame3();
  FBackPicture = WidgetCanvas().PictureId("add016");
  Visible = 0;
}

bool Tvr_ChannelPop::ThreeRowMode() {
  if (!Tvr_ControlForm::SecondServerMode()) return false;
  // Without an own character the map counts as 0, which lies outside the excluded range, so the
  // second server then gets three rows.
  const int32_t map = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
  return map < 17334 || map > 17336;
}

int32_t Tvr_ChannelPop::RowAt(int32_t X, int32_t Y) const {
  const bool lobby = ThreeRowMode();
  const int32_t rows = lobby ? 3 : 8;
  // With Top at 412 the first row starts at 426, or at 526 in the lobby layout, where row 2 starts
  // at 562.
  const int32_t top = Top + 14 + (lobby ? kLobbyRowShift : 0);
  for (int32_t i = 0; i < rows; ++i)
    if (TRect{Left + 12, top + kRowHeight * i, Left + 76, top + kRowHeight + kRowHeight * i}.Contains(X, Y)) return i;
  // Click bands are as tall as the row pitch, two pixels more than the hover bands in Paint, so a
  // click near a row's lower edge can pick a row that is not highlighted.
  return -1;
}

void Tvr_ChannelPop::Draw() {
  auto& canvas = WidgetCanvas();
  const bool lobby = ThreeRowMode();
  // The background: its upper part, then its last rows below it.
  if (lobby) {
    canvas.DrawPictureRect(FBackPicture, Left, Top + 100, TRect{0, 0, Width, 70}, true);
    // The last 80 picture rows go over the first piece from 115 down, so the panel spans 100 to
    // 195 below Top.
    canvas.DrawPictureRect(FBackPicture, Left, Top + 115, TRect{0, 170 - 80, Width, 170}, true);
  } else {
    canvas.DrawPictureRect(FBackPicture, Left, Top, TRect{0, 0, Width, 130}, true);
    canvas.DrawPictureRect(FBackPicture, Left, Top + 130, TRect{0, 170 - 60, Width, 170}, true);
  }
  const int32_t rows = lobby ? 3 : 8;
  const int32_t top = Top + 14 + (lobby ? kLobbyRowShift : 0);
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t y = top + kRowHeight * i;
    const std::string& caption = ChannelPopCaption(lobby, i);
    if (i == FHoverRow)
      canvas.DrawText(0, Left + 12, y, 0, 2016, 0xF800, 200, 15, caption, false);
    else
      canvas.DrawText(0, Left + 12, y, 0, 2113, 0, 200, 15, caption, true);
  }
}

void Tvr_ChannelPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The row under the mouse, by its 16-pixel band.
  FHoverRow = -1;
  const bool lobby = ThreeRowMode();
  const int32_t rows = lobby ? 3 : 8;
  const int32_t top = Top + 14 + (lobby ? kLobbyRowShift : 0);
  for (int32_t i = 0; i < rows; ++i)
    if (TRect{Left + 12, top + kRowHeight * i, Left + 76, top + 16 + kRowHeight * i}.Contains(Manager.FMouseX,
                                                                                              Manager.FMouseY))
      FHoverRow = i;
  Draw();
  if (GetBoundsRect().Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_ChannelPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // A missing bar counts as hidden.
  const bool barHidden = !vr_ControlForm || !vr_ControlForm->Visible;
  // The arena form gets the row only in the eight-row layout; lobby rows go to the bar even while
  // it is hidden.
  if (!ThreeRowMode() && vr_Warkind19Form && barHidden) {
    vr_Warkind19Form->PickChannel(row);
    return;
  }
  // The bar receives the row number, not a channel number: the third lobby row passes 2 although
  // it shows channel 5's name.
  if (vr_ControlForm) vr_ControlForm->SelectChannel(row);
}
