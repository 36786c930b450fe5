// The control panel on screen: the wheel, the headings and the wind, the
// counters and gauges, the mast sails, the shot flash, and what the mouse
// shows over the post icons, the gauges and the buttons.
#include <cmath>
#include <string>

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_main_sel_form.h"
#include "features/sea/sea_bar_kit.h"
#include "features/sea/sea_geometry.h"
#include "features/sea/worker_pop.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "world/scene/scene_ctrl.h"

namespace ctrl_boat_draw_detail {

// Side of the square cells in the wheel, ship, heading and wind pictures; frame 3 is column 2, so
// its pixels start at x 152.
constexpr int32_t kCell = 76;
// Screen x of the hover boxes, without Left added. PaintHover pairs them with y 477 to 495, which
// is Top + 35 while the panel sits at (0, 442), so moving the panel means changing them too.
constexpr std::array<int32_t, 5> kPostIconX = {245, 267, 289, 480, 502};
// Unlike the hover boxes these are offsets from Left.
constexpr std::array<int32_t, 5> kPostLabelX = {244, 267, 291, 480, 504};

void Yellow(int32_t X, int32_t Y, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, 0, 0xFFE0, 0, 400, 15, Text, true);
}

void Number(int32_t X, int32_t Y, int64_t Value) {
  WidgetCanvas().DrawText(0, X, Y, 0, 0xFFFF, 0, 200, 15, std::to_string(Value), true);
}

// The width of a gauge filled Current of Maximum over 69 pixels.
int32_t GaugeWidth(int32_t Current, int32_t Maximum) {
  // Maximum must not be 0, because the cast of an infinite or undefined quotient has no valid
  // result; Draw tests for that before both calls. 50 of 200 gives 17.25 and so 17 pixels.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(Current) / Maximum * 69));
}

// A null control counts as not under the mouse, so a bare panel without buttons can be passed
// through here.
bool Over(const Tvr_GrBasic* Control, int32_t X, int32_t Y) {
  return Control && Control->Visible && Control->ScreenRect().Contains(X, Y);
}

}  // namespace ctrl_boat_draw_detail

using namespace ctrl_boat_draw_detail;

// X and Y are panel offsets, Column and Row count from 0. Column 2, row 1 of 22 x 23 cells takes
// the source from (44, 23) to (66, 46).
void TMarn_CtrlBoat::DrawCell(int32_t Pic, int32_t X, int32_t Y, int32_t Column, int32_t Row, int32_t W, int32_t H) {
  WidgetCanvas().DrawPictureRect(Pic, Left + X, Top + Y, TRect{Column * W, Row * H, Column * W + W, Row * H + H},
                                 true);
}

void TMarn_CtrlBoat::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const uint32_t now = vr_NowTime;
  // Both frame counters share one timer and run from 1, to 3 and to 4. The unsigned subtraction
  // stays right when the clock wraps past its largest value.
  if (now - FFrameTime > 350) {
    FFrame3 = FFrame3 >= 3 ? 1 : static_cast<uint8_t>(FFrame3 + 1);
    FFrame4 = FFrame4 >= 4 ? 1 : static_cast<uint8_t>(FFrame4 + 1);
    FFrameTime = now;
  }
  if (FPending && now - FBlinkTime > 200) {
    FBlinkOn = FBlinkOn ? 0 : 1;
    FBlinkTime = now;
  }
  // The blink stops advancing when nothing is pending and may stop at 1, so FPending is tested
  // here as well to bring the plain picture back.
  if (FConfirmButton) FConfirmButton->Picture = FPending && FBlinkOn ? FPics.ConfirmBlink : FPics.Confirm;
  // The flash waits at frame 0, which draws nothing, then shows frames 1 to 4. Frames 1 and 2 last
  // 100, frame 3 lasts 150 and frame 4 lasts 250; the step to 5 resets the frame and interval and
  // ends the flash.
  if (FFlash && now - FFlashTime > FFlashInterval) {
    ++FFlashFrame;
    FFlashTime = now;
    if (FFlashFrame == 3) FFlashInterval = 150;
    if (FFlashFrame == 4) FFlashInterval = 250;
    if (FFlashFrame > 4) {
      FFlashFrame = 0;
      FFlashInterval = 100;
      FFlash = 0;
    }
  }

  c.DrawPicture(FPics.Back, Left, Top, true);
  c.DrawPicture(FPics.Frame, Left + 556, Top + 36, true);
  c.DrawPicture(FPics.Frame, Left + 586, Top + 36, true);
  // The wheel shows only while the own man holds a mast; otherwise a piece of the gauge picture
  // fills the same place.
  if (FOwnMast != 0) {
    DrawCell(FPics.Wheel, 358, 33, FFrame3 - 1, 0, kCell, kCell);
    DrawCell(FPics.Ship, 358, 33, FLookFrame - 1, 0, kCell, kCell);
    // The 16 headings lie in two rows of eight: 8 is column 7 of row 0, 9 is column 0 of row 1.
    const auto heading = [this](int32_t Pic, int32_t D) {
      if (D <= 8)
        DrawCell(Pic, 358, 33, D - 1, 0, kCell, kCell);
      else
        DrawCell(Pic, 358, 33, D - 9, 1, kCell, kCell);
    };
    if (!FSailsFurled) {
      heading(FPics.Confirmed, FConfirmed);
      // The pending mark shows the heading after the wind correction, not the raw selection, and
      // is drawn over the confirmed one.
      if (FPending) heading(FPics.Pending, FCorrected);
    }
    // The sector picks the row and FFrame4 the column. Sector 8 stands for no wind and has no row
    // to draw.
    if (FWindAngle != 0xFFFF && FWindSector <= 7) DrawCell(FPics.Wind, 358, 33, FFrame4 - 1, FWindSector, kCell, kCell);
  } else {
    c.DrawPictureRect(FPics.Gauges, Left + 358, Top + 33, TRect{0, 92, 75, 169}, true);
  }
  static constexpr std::array<TPoint, 4> kLabelAt = {{{680, 45}, {687, 68}, {695, 91}, {699, 112}}};
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPictureRect(FPics.Labels, Left + kLabelAt[static_cast<size_t>(i)].X, Top + kLabelAt[static_cast<size_t>(i)].Y,
                      TRect{0, 16 * i, 101, 16 * i + 14}, true);
  c.DrawPictureRect(FPics.Labels, Left + 23, Top + 39, TRect{0, 64, 102, 78}, true);
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPictureRect(FPics.Posts, Left + std::array<int32_t, 4>{245, 267, 291, 480}[static_cast<size_t>(i)], Top + 35,
                      TRect{0, 18 * i, 18, 18 * i + 18}, true);
  c.DrawPicture(FPics.Position, Left + 504, Top + 35, true);
  if (FMaxDurability != 0)
    c.DrawPictureRect(FPics.Gauges, Left + 712, Top + 142,
                      TRect{74, 132, 74 + GaugeWidth(FDurability, FMaxDurability), 139}, true);
  const int32_t power = CurrentPower();
  if (FMaxPower != 0)
    c.DrawPictureRect(FPics.Gauges, Left + 592, Top + 142, TRect{74, 126, 74 + GaugeWidth(power, FMaxPower), 133}, true);
  if (FLoadBar) FLoadBar->Draw();
  // The range test protects the table index. Kind 4 uses entry 3, a 26 x 26 icon at (122, 26).
  if (FHasAmmo && FAmmoKind >= 1 && FAmmoKind <= 6) {
    static constexpr std::array<TPoint, 6> kIcons = {{{70, 0}, {96, 26}, {70, 26}, {122, 26}, {122, 0}, {143, 0}}};
    const TPoint at = kIcons[FAmmoKind - 1u];
    c.DrawPictureRect(FPics.Gauges, Left + 36, Top + 109, TRect{at.X, at.Y, at.X + 26, at.Y + 26}, true);
  }
  static constexpr std::array<int32_t, 4> kSailX = {182, 213, 557, 588};
  for (size_t i = 0; i < FMastPlaces.size(); ++i) {
    const TPostPlace& p = FMastPlaces[i];
    // A place without a mast or without a sail picture stays empty. Pictures 1 to 8 are in row 0
    // and later ones in row 1, so 12 is column 3 of row 1.
    if (p.Id == 0 || p.Byte == 0) continue;
    if (p.Byte <= 8)
      DrawCell(FPics.Sails, kSailX[i], 37, p.Byte - 1, 0, 22, 23);
    else
      DrawCell(FPics.Sails, kSailX[i], 37, p.Byte - 9, 1, 22, 23);
  }
  // Placed in screen coordinates, starting above the panel's top edge.
  if (FFlash && FFlashFrame >= 1 && FFlashFrame <= 4)
    c.DrawPictureRect(FPics.Flash, 120, 377, TRect{(FFlashFrame - 1) * 86, 0, FFlashFrame * 86, 83}, true);
  Number(Left + 723, Top + 45, FFood);
  Number(Left + 727, Top + 68, FAmmoTotal);
  Number(Left + 736, Top + 91, FSailors);
  Number(Left + 740, Top + 113, FFourth);
}

void TMarn_CtrlBoat::Paint(Tvr_MenuHandler& Manager) {
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  // Done before the visibility test, so shells are still drawn while the panel is hidden, and they
  // lie beneath it when it shows.
  if (kind != 2 && kind != 12 && vr_BoatManager) vr_BoatManager->DrawShells();
  if (!Visible) return;
  Draw();
  if (GetBoundsRect().Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  // Runs last so that its texts and covers land on top of what the form has painted.
  PaintHover(Manager);
}

void TMarn_CtrlBoat::PaintHover(Tvr_MenuHandler& Manager) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t x = Manager.FMouseX, y = Manager.FMouseY;
  int32_t icon = 0;
  for (int32_t i = 0; i < 5; ++i)
    if (TRect{kPostIconX[static_cast<size_t>(i)], 477, kPostIconX[static_cast<size_t>(i)] + 18, 495}.Contains(x, y))
      icon = i + 1;
  if (icon != 0) {
    // The mode follows the icon under the mouse and is set before PopupAt, so the pop-up opens for
    // that post kind.
    if (FWorkerPop) FWorkerPop->FMode = static_cast<uint8_t>(icon);
    Yellow(Left + kPostLabelX[static_cast<size_t>(icon - 1)], Top + 55, FPostNames[static_cast<size_t>(icon - 1)]);
    const bool popOpen = FWorkerPop && Manager.FOpenPopup == FWorkerPop;
    // 0 means no wait is running. The first paint over an icon stamps the time; a later one more
    // than 400 past the stamp opens the pop-up and clears it.
    if (FHoverTime == 0) {
      FHoverTime = vr_NowTime;
    } else if (vr_NowTime - FHoverTime > 400 && !popOpen) {
      if (FWorkerPop) FWorkerPop->PopupAt(0, 0);
      FHoverTime = 0;
    }
  }
  if (TRect{583, 581, 668, 594}.Contains(x, y))
    Yellow(572, 561, GBK("动力值 ") + std::to_string(FPower) + "/" + std::to_string(FMaxPower));
  if (TRect{703, 581, 787, 594}.Contains(x, y))
    Yellow(647, 561, GBK("耐久度 ") + std::to_string(FDurability) + "/" + std::to_string(FMaxDurability));
  if (FHasAmmo && FAmmoKind >= 1 && FAmmoKind <= 6 && TRect{37, 552, 60, 573}.Contains(x, y))
    Yellow(26, 532, SeaSupplyNames()[FAmmoKind + 1u]);
  // Without a gun deck post a cover is painted over the gunnery corner in each pass instead of the
  // key hints.
  if (FGunDeckCode != 0) {
    if (TRect{Left + 77, Top + 40, Left + 123, Top + 52}.Contains(x, y))
      Yellow(Left + 126, Top + 40, GBK("按W→加,按S→减"));
    if (Over(FGunButtons[0], x, y)) Yellow(Left + 45, Top + 69, GBK("快键按'C'"));
    if (Over(FGunButtons[1], x, y)) Yellow(Left + 105, Top + 69, GBK("快键按空白键"));
  } else {
    c.DrawPictureRect(FPics.Gauges, Left, Top + 65, TRect{0, 168, 103, 234}, true);
  }
  // The same for steering: without a mast post four covers go over the places of the turn, confirm
  // and cancel buttons.
  if (FOwnMast != 0) {
    if (Over(FTurnLeftButton, x, y)) Yellow(Left + 332, Top + 87, GBK("快键按'A'"));
    if (Over(FTurnRightButton, x, y)) Yellow(Left + 486, Top + 89, GBK("快键按'D'"));
    if (Over(FConfirmButton, x, y)) Yellow(Left + 306, Top + 110, GBK("快键按Enter"));
  } else {
    c.DrawPicture(FPics.TurnCover, Left + 309, Top + 88, true);
    c.DrawPicture(FPics.TurnCover, Left + 463, Top + 89, true);
    c.DrawPicture(FPics.ConfirmCover, Left + 284, Top + 109, true);
    c.DrawPicture(FPics.ConfirmCover, Left + 489, Top + 112, true);
  }
  // Starts at 1 because entry 0 of the command buttons is unused.
  for (int32_t i = 1; i <= 8; ++i) {
    const Tvr_Button* b = FCommandButtons[static_cast<size_t>(i)];
    if (!Over(b, x, y)) continue;
    const TPoint at = SeaCommandHintAt(i);
    Yellow(Left + at.X, Top + at.Y, b->Hint);
  }
}
