#include "features/sea/worker_pop.h"

#include "data/earthly_branches.h"
#include "features/sea/boat_manager.h"
#include "features/sea/boat_menu_temp.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/sea_geometry.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace worker_pop_detail {

std::string Numeral(int32_t N) {
  return N >= 1 && N <= 10 ? SeaNumerals()[static_cast<size_t>(N - 1)] : std::to_string(N);
}

bool MouseIn(const TRect& R) {
  return MenuHandler && R.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
}

}  // namespace worker_pop_detail

using namespace worker_pop_detail;

TMarn_WorkerPop::TMarn_WorkerPop() {
  SetBounds(181, 340, 435, 130);
  SetBorder(0);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("seaf55");
  FMastIcon = c.PictureId("seaf74");
  FSailPic = c.PictureId("seaf56");
}

std::string TMarn_WorkerPop::TimeLine(int32_t Month, int32_t Day, int32_t Hour, int32_t Quarter) {
  const int32_t m = Month + 1, d = Day + 1;
  std::string line = GBK("时辰：");
  line += (m < 10 ? " " : "") + std::to_string(m) + GBK("月");
  line += std::string(d < 10 ? "  " : " ") + std::to_string(d) + GBK("日");
  line += " " + DoubleHourNames()[static_cast<size_t>(((Hour % 12) + 12) % 12)] + GBK("时");
  line += " " + std::to_string(Quarter) + GBK("刻");
  return line;
}

TRect TMarn_WorkerPop::ColumnRow(int32_t I) const {
  const int32_t x = I <= 4 ? 25 : 230, y = I <= 4 ? 15 + 20 * (I - 1) : 15 + 20 * (I - 5);
  return TRect{Left + x, Top + y, Left + x + 184, Top + y + 16};
}

void TMarn_WorkerPop::Line(int32_t X, int32_t Y, const std::string& Text, bool Hot) const {
  WidgetCanvas().DrawText(0, Left + X, Top + Y, 0, Hot ? 0xFFFF : 0, Hot ? 31 : 0xFFFF, 400, 15, Text, !Hot);
}

int32_t TMarn_WorkerPop::ManAt(int32_t X, int32_t Y) const {
  const TMarn_CtrlBoat* panel = vr_CtrlBoat;
  if (!panel) return 0;
  if (FMode == 1) {
    for (int32_t i = 1; i <= 4; ++i) {
      const int32_t top = Top + 16 + 30 * (i - 1);
      if (TRect{Left + 75, top, Left + 283, top + 16}.Contains(X, Y)) return panel->FMastPlaces[i - 1u].Id;
    }
    return 0;
  }
  if (FMode >= 2 && FMode <= 4) {
    const auto& list = FMode == 2 ? panel->FGunPlaces : FMode == 3 ? panel->FRepairPlaces : panel->FStandbyPlaces;
    for (int32_t i = 1; i <= 7; ++i)
      if (ColumnRow(i).Contains(X, Y)) return list[i - 1u].Id;
    return 0;
  }
  if (FMode == 5 && TRect{Left + 25, Top + 15, Left + 193, Top + 31}.Contains(X, Y) && !panel->IsCaptain())
    return panel->ShipId();
  return 0;
}

void TMarn_WorkerPop::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const TMarn_CtrlBoat* panel = vr_CtrlBoat;
  const int32_t vx = vr_SceneCtrl ? vr_SceneCtrl->FMapOriginX : 0, vy = vr_SceneCtrl ? vr_SceneCtrl->FMapOriginY : 0;
  const std::string time =
      vr_SceneCtrl ? TimeLine(vr_SceneCtrl->FMonth, vr_SceneCtrl->FDay, vr_SceneCtrl->FHour, vr_SceneCtrl->FQuarter)
                   : TimeLine(0, 0, 0, 0);
  if (FMode == 7) {
    const std::string area = vr_BoatMenuTemp ? vr_BoatMenuTemp->FSeaArea : std::string();
    const TMarn_Cart* cart = vr_CartManager ? vr_CartManager->OwnCart() : nullptr;
    const int32_t x = cart ? cart->FX : 0, y = cart ? cart->FY : 0;
    Line(25, 15, area, false);
    Line(25, 35, GBK("座标：") + std::to_string(x + vx) + "_" + std::to_string(y + vy), false);
    Line(25, 55, time, false);
    return;
  }
  if (!panel) return;
  if (FMode == 1) {
    for (int32_t i = 1; i <= 4; ++i) {
      const TMarn_CtrlBoat::TPostPlace& p = panel->FMastPlaces[i - 1u];
      if (p.Id == 0) continue;
      const int32_t y = 30 * (i - 1);
      c.DrawPicture(FMastIcon, Left + 30, Top + 15 + y, true);
      const int32_t b = p.Byte;
      if (b >= 1) {
        const int32_t col = b <= 8 ? b - 1 : b - 9, row = b <= 8 ? 0 : 1;
        c.DrawPictureRect(FSailPic, Left + 33, Top + 17 + y, TRect{col * 22, row * 23, col * 22 + 22, row * 23 + 23},
                          true);
      }
      const bool hot = MouseIn(TRect{Left + 75, Top + 16 + y, Left + 283, Top + 32 + y});
      Line(75, 20 + y, GBK("第") + Numeral(i) + GBK("桅杆") + "_" + p.Name, hot);
    }
    return;
  }
  if (FMode >= 2 && FMode <= 4) {
    const auto& list = FMode == 2 ? panel->FGunPlaces : FMode == 3 ? panel->FRepairPlaces : panel->FStandbyPlaces;
    for (int32_t i = 1; i <= 7; ++i) {
      const TMarn_CtrlBoat::TPostPlace& p = list[i - 1u];
      if (p.Id == 0) continue;
      std::string text;
      if (FMode == 2)
        text = (static_cast<size_t>(i) <= panel->FGunParts.size() ? panel->PartName(panel->FGunParts[i - 1u]) : "") +
               ":" + p.Name;
      else
        text = (FMode == 3 ? GBK("修复室") : GBK("待命")) + Numeral(i) + ":" + p.Name;
      const TRect r = ColumnRow(i);
      Line(r.Left - Left, r.Top - Top, text, MouseIn(r));
    }
    return;
  }
  if (FMode == 5) {
    const TMarn_BoatManager* world = vr_BoatManager;
    const std::string captain = world ? world->FCaptainName : std::string();
    Line(25, 15, GBK("船长：") + captain, MouseIn(TRect{Left + 25, Top + 15, Left + 193, Top + 31}));
    const std::string ship = world && world->FOwnShip ? world->FOwnShip->FName : std::string();
    Line(225, 15, GBK("船號_") + ship, false);
    Line(25, 35, GBK("海域：") + (world ? world->FZoneName : std::string()), false);
    const int32_t x = (world ? world->OwnShipX() : 0) + vx, y = (world ? world->OwnShipY() : 0) + vy;
    Line(25, 55, GBK("座标：") + std::to_string(x) + "_" + std::to_string(y), false);
    Line(25, 75, time, false);
  }
}

void TMarn_WorkerPop::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void TMarn_WorkerPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FMode == 7) return;
  const int32_t man = ManAt(X, Y);
  if (man != 0 && vr_CtrlBoat) vr_CtrlBoat->SetTalkTarget(man);
}
