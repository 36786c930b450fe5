/*
 * Builds the bar's child controls and two pop-ups once, then redraws from the mouse position on
 * each Paint: background and fixed numbers through Draw, the child controls through the base form,
 * and hover texts last. The pop-ups belong to the bar but are also known to MenuHandler, so both
 * sides must let go in the right order when the bar dies. Channel choices and a new whisper
 * partner come in from other windows and end at the channel button and the chat line's focus.
 */
#include "features/sea/boat_menu_temp.h"

#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_channel_pop.h"
#include "features/sea/sea_bar_kit.h"
#include "features/sea/sea_geometry.h"
#include "features/sea/worker_pop.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/select_talker_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace boat_menu_temp_detail {

// X and Y are screen coordinates, so callers working from the bar must add Left and Top
// themselves.
void FerryText(int32_t X, int32_t Y, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, 0, 0xFFE0, 0, 400, 15, Text, true);
}

}  // namespace boat_menu_temp_detail

using namespace boat_menu_temp_detail;

// -- Bar ---------------------------------------------------------------------------------------------------

TMarn_BoatMenuTemp::TMarn_BoatMenuTemp() {
  // 442 plus 158 reaches 600. Paint tests some hover areas in fixed screen coordinates, so moving
  // the bar means changing those as well.
  SetBounds(0, 442, 800, 158);
  SetBorder(0);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FBackPic = c.PictureId("seaf37");
  FGaugesPic = c.PictureId("seaf45");
  FPostsPic = c.PictureId("seaf63");
  FPositionPic = c.PictureId("seaf69");
  FLabelsPic = c.PictureId(IsSimplifiedChinese(false) ? "seaf65" : "seaf44");
  FCommandButtons = AddSeaCommandButtons(*this, nullptr);
  FChatLine = AddSeaChatLine(*this, 232, 137);
  // The button is given the chat line, which therefore has to exist first.
  FChannelButton = MakeChild<TMarn_TempDlgButton>(this, FChatLine);
  FChannelButton->SetBounds(158, 137, 76, 20);
  auto* pop = MakeChild<Tvr_Button>(this);
  pop->Picture = c.PictureId("btn001");
  pop->SetBounds(138, 136, 20, 20);
  pop->OnClick = [this] {
    // FChannelPop is read at the click, not here, so it may be created further down.
    if (MenuHandler && FChannelPop) MenuHandler->OpenPopup(FChannelPop);
  };
  FChannelPop = new TMarn_ChannelPop(3);
  FPositionPop = new TMarn_WorkerPop();
  FPositionPop->FMode = 7;
  if (MenuHandler) {
    MenuHandler->RegisterForm(FChannelPop);
    MenuHandler->RegisterForm(FPositionPop);
  }
  SetVisible(true);
}

TMarn_BoatMenuTemp::~TMarn_BoatMenuTemp() {
  // A newer bar may already be in the global; it must not be cleared then.
  if (vr_BoatMenuTemp == this) vr_BoatMenuTemp = nullptr;
  for (Tvr_Form* pop : {static_cast<Tvr_Form*>(FChannelPop), static_cast<Tvr_Form*>(FPositionPop)}) {
    if (!pop) continue;
    if (MenuHandler) {
      // Closed, unregistered, then deleted: in another order MenuHandler would still hold a
      // pointer to a freed form.
      if (MenuHandler->FOpenPopup == pop) MenuHandler->OpenPopup(nullptr);
      MenuHandler->UnregisterForm(pop);
    }
    delete pop;
  }
}

void TMarn_BoatMenuTemp::Focus() {
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TMarn_BoatMenuTemp::ChooseChannel(int32_t Index) {
  if (FChannelButton) FChannelButton->SetChannel(Index);
  if (MenuHandler && FChatLine) MenuHandler->SetFocus(FChatLine);
  // Channel 1 is the whisper, which needs a partner, so the dialog's input is asked for after the
  // chat line has taken the focus.
  if (Index == 1 && vr_SelectTalkerForm) vr_SelectTalkerForm->FocusInput();
}

void TMarn_BoatMenuTemp::SetTalkTargetByName(const std::string& Name) {
  // When the name is not accepted, channel and focus stay as they were.
  if (!TakeSeaChatPartner(Name)) return;
  if (FChannelButton) FChannelButton->SetChannel(1);
  if (MenuHandler && FChatLine) MenuHandler->SetFocus(FChatLine);
}

void TMarn_BoatMenuTemp::Close() {
  if (vr_BoatMenuTemp == this) vr_BoatMenuTemp = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_BoatMenuTemp::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackPic, Left, Top, true);
  static constexpr std::array<TPoint, 4> kLabelAt = {{{680, 45}, {687, 68}, {695, 91}, {699, 112}}};
  // The labels lie in one picture, 16 apart and 14 high: label 2 is cut from 32 to 46.
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPictureRect(FLabelsPic, Left + kLabelAt[static_cast<size_t>(i)].X, Top + kLabelAt[static_cast<size_t>(i)].Y,
                      TRect{0, 16 * i, 101, 16 * i + 14}, true);
  c.DrawPictureRect(FGaugesPic, Left + 358, Top + 33, TRect{0, 92, 75, 169}, true);
  c.DrawPictureRect(FGaugesPic, Left + 712, Top + 142, TRect{74, 132, 143, 139}, true);
  c.DrawPictureRect(FGaugesPic, Left + 592, Top + 142, TRect{74, 126, 143, 133}, true);
  static constexpr std::array<int32_t, 4> kPostX = {245, 267, 291, 480};
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPictureRect(FPostsPic, Left + kPostX[static_cast<size_t>(i)], Top + 35, TRect{0, 18 * i, 18, 18 * i + 18},
                      true);
  c.DrawPicture(FPositionPic, Left + 504, Top + 35, true);
  static constexpr std::array<std::pair<TPoint, int32_t>, 4> kCounters = {
      {{{723, 45}, 100000}, {{727, 68}, 1000}, {{736, 91}, 5000}, {{740, 113}, 0}}};
  for (const auto& [at, value] : kCounters)
    c.DrawText(0, Left + at.X, Top + at.Y, 0, 0xFFFF, 0, 200, 15, std::to_string(value), true);
}

void TMarn_BoatMenuTemp::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (GetBoundsRect().Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
  // The child controls are painted over the background drawn by Draw and under the hover texts
  // that follow.
  Tvr_Form::Paint(Manager);
  const int32_t x = Manager.FMouseX, y = Manager.FMouseY;
  if (TRect{502, 477, 520, 495}.Contains(x, y)) {
    // The stamp stays: after the first wait every later hover opens at once.
    if (FHoverTime == 0) FHoverTime = vr_NowTime;
    // Not opened again while it is already the open pop-up. The sea area is therefore read once
    // per opening, just before the pop-up shows.
    if (vr_NowTime - FHoverTime > 400 && FPositionPop && Manager.FOpenPopup != FPositionPop) {
      FSeaArea = SeaAreaName();
      FPositionPop->FMode = 7;
      FPositionPop->PopupAt(0, 0);
    }
  }
  if (TRect{583, 581, 668, 594}.Contains(x, y)) FerryText(572, 561, GBK("动力值 ") + "3000/3000");
  if (TRect{703, 581, 787, 594}.Contains(x, y)) FerryText(647, 561, GBK("耐久度 ") + "25000/25000");
  for (int32_t i = 1; i <= 8; ++i) {
    const Tvr_Button* b = FCommandButtons[static_cast<size_t>(i)];
    if (!b || !b->ScreenRect().Contains(x, y)) continue;
    // These hint points are relative to the bar, unlike the two gauge texts above.
    const TPoint at = SeaCommandHintAt(i);
    FerryText(Left + at.X, Top + at.Y, b->Hint);
  }
}
