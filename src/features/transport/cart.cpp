/*
 * Moves a vehicle along the path of its leg, draws it and decides what a click on it does. Step
 * works out the position from the time since the segment began, and on reaching a point
 * ContinueLeg and FollowLeg fetch the next one through SetTarget until EndOfLeg. When the own
 * character rides, Step also carries the map view and the own man along, and FInsideView of the
 * vehicle manager switches that off. HandleClick either opens the inside view, asks to alight or
 * opens the destination window. FLine, the waypoints and the station flags have to be filled in
 * from outside before the vehicle moves.
 */
#include "features/transport/cart.h"

#include <cmath>
#include <string>

#include "app/stage_ctrl.h"
#include "data/transport_names.h"
#include "features/activities/marn_casino.h"
#include "features/transport/cart_goal.h"
#include "features/transport/cart_lines.h"
#include "features/transport/cart_manager.h"
#include "platform/code_page.h"
#include "resources/mainrole.h"
#include "resources/orinmem8bit.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace cart_detail {

void CartNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

Tvr_Man* CartOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// Map weather for the map the own man looks at.
void CartApplyWeather(int32_t MapId) {
  UpdateMapWeather(MapId);
  if (MapWeather) MapWeather->MapHasWeather = HasMapWeather(MapId);
}

}  // namespace cart_detail

using namespace cart_detail;

// The slope is compared with tan 22.5° (0.414) and its inverse (2.414), the borders between the
// straight and diagonal sectors. A motion of (10, -3) has slope 0.3 and gives 6, while (10, -5)
// has slope 0.5 and gives 7.
uint8_t CartDirection(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  const int32_t dx = ToX - FromX, dy = ToY - FromY;
  if (dx == 0 && dy == 0) return 4;
  constexpr float kTan = 0.41421f;
  // A vertical motion is settled here because the slope below divides by dx.
  if (dx == 0) return dy < 0 ? 0 : 4;
  const float slope = std::fabs(static_cast<float>(dy) / static_cast<float>(dx));
  if (slope < kTan) return dx > 0 ? 6 : 2;
  if (slope > 1 / kTan) return dy < 0 ? 0 : 4;
  if (dy < 0) return dx > 0 ? 7 : 1;
  return dx > 0 ? 5 : 3;
}

TMarn_Cart::TMarn_Cart() : FFrameTick(vr_NowTime) {}

// Must run again whenever FLine changes, since look and speed are derived from it.
void TMarn_Cart::SetLook() {
  FLook = cart_lines::LineLook(FLine);
  FSpeed = cart_lines::LineSpeed(FLine);
}

bool TMarn_Cart::OwnRides() const {
  // An id of 0 means on foot, so it must not match a vehicle whose own FId is still 0.
  return vr_Role1 && vr_Role1->FGetOnCartID != 0 && vr_Role1->FGetOnCartID == FId;
}

int32_t TMarn_Cart::OccupiedSeats() const {
  int32_t n = 0;
  for (int32_t id : FSeats) n += id != 0 ? 1 : 0;
  return n;
}

// The new segment starts at the old target and not at the drawn position, so rounding does not add
// up from point to point. The target must hold a real position before the first call. A Point of
// 0x00C80064 is x 100, y 200.
void TMarn_Cart::SetTarget(uint32_t Point) {
  FX = FFromX = FToX;
  FY = FFromY = FToY;
  FToX = static_cast<int32_t>(Point & 0xFFFF);
  FToY = static_cast<int32_t>(Point >> 16);
  FDir = CartDirection(FFromX, FFromY, FToX, FToY);
  FSegStart = vr_NowTime;
}

bool TMarn_Cart::ContinueLeg() {
  const std::vector<uint32_t>* path = vr_CartManager ? vr_CartManager->PathOfLeg(FLine, FFromWp, FToWp) : nullptr;
  if (!path) return false;
  return FollowLeg(*path);
}

// FPointIdx counts the points already taken. With three points the first three calls set targets
// 0, 1 and 2, and the fourth ends the leg. It is not reset here, so whoever starts a new leg must
// set it to 0.
bool TMarn_Cart::FollowLeg(const std::vector<uint32_t>& Path) {
  ++FPointIdx;
  const size_t k = static_cast<size_t>(FPointIdx) - 1;
  if (k < Path.size()) {
    SetTarget(Path[k]);
    return true;
  }
  EndOfLeg();
  return false;
}

void TMarn_Cart::EndOfLeg() {
  // Only the vehicle carrying the own character may touch the cursor, the view and the weather.
  if (!OwnRides()) return;
  if (!cart_lines::IsStationWaypoint(FLine, FToWp) && vr_Cursor) {
    // A map exit: the wait cursor runs until the next map is there.
    vr_Cursor->LoadCursorFile(2, 55, "cursor\\cur40_02.ani");
  }
  if (FLine == 3 || FLine == 4) {
    if (vr_CartManager) {
      vr_CartManager->FInsideView = 0;
      vr_CartManager->CenterOnOwnCart();
    }
    TMarn_CartManager::QueueCartButtons(false);
  }
  // Puts back the weather of the current map, which OpenInsideView had replaced.
  CartApplyWeather(vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0);
}

void TMarn_Cart::Step() {
  // Unsigned subtraction stays correct when the tick counter wraps around.
  const uint32_t elapsed = vr_NowTime - FSegStart;
  if (FMoving == 1) {
    int32_t dx = FToX - FFromX, dy = FToY - FFromY;
    // A segment without length has nothing to travel, so the next point is fetched at once. The
    // vehicle stops if the leg has none left.
    if (dx == 0 && dy == 0) {
      if (!ContinueLeg()) {
        FMoving = 0;
        return;
      }
      dx = FToX - FFromX;
      dy = FToY - FFromY;
    }
    const float length =
        std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(dy) * static_cast<float>(dy));
    // FSpeed / 2 pixels per second. A segment to the point the vehicle
    // stands on (a path's first point is often its entry point) has no
    // length to divide by: it is done at once.
    const double scale =
        length > 0 ? static_cast<double>(FSpeed) * elapsed / (static_cast<double>(length) * 2000.0) : 0.0;
    // The position is always computed from the segment's start, never added up. With FSpeed 200,
    // 200 pixels to go and 1000 ms elapsed, scale is 0.5 and the vehicle is 100 pixels along.
    int32_t x = static_cast<int32_t>(std::trunc(dx * scale + FFromX));
    const int32_t y = static_cast<int32_t>(std::trunc(dy * scale + FFromY));
    // Vehicles stand on points whose coordinates sum to an even number.
    if ((x + y) % 2 != 0) ++x;
    FX = x;
    FY = y;
    if (OwnRides()) {
      TMarn_CartManager* carts = vr_CartManager;
      // In the outside view the map scrolls with the vehicle and the own man is moved along with
      // it. In the inside view both stay put, and only FOwnX and FOwnY follow the route.
      if (carts && carts->FInsideView == 0) {
        if (vr_MapCtrl) {
          vr_MapCtrl->FViewX = x - 400;
          vr_MapCtrl->FViewY = y - 270;
        }
        if (Tvr_Man* own = CartOwnMan()) own->MoveTo(x, y);
      }
      if (carts) {
        carts->FOwnX = x;
        carts->FOwnY = y;
      }
    }
    // Overshoot ends on the target. An axis without motion keeps the
    // target's value too, or the even-sum nudge would keep the vehicle
    // one pixel beside it for ever.
    if ((FToX > FFromX && FX >= FToX) || (FToX < FFromX && FX <= FToX) || FToX == FFromX) FX = FToX;
    if ((FToY > FFromY && FY >= FToY) || (FToY < FFromY && FY <= FToY) || FToY == FFromY) FY = FToY;
    // Reaching a point goes straight on to the next one, and FMoving drops only when the leg is
    // over.
    if (FX == FToX && FY == FToY && !ContinueLeg()) FMoving = 0;
  }
  // Animation runs whether or not the vehicle moves. A late tick advances one frame only, since
  // the tick is set to now.
  if (FFrameMs != 0 && vr_NowTime - FFrameTick > FFrameMs) {
    FFrameTick = vr_NowTime;
    if (++FFrame >= FFrameCount) FFrame = 0;
  }
}

void TMarn_Cart::Draw(int32_t ViewX, int32_t ViewY) {
  if (!vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 0) return;
  // The sprite tests the mouse point for the hover as it is drawn.
  if (MenuHandler) {
    RoleHitX = MenuHandler->FMouseX;
    RoleHitY = MenuHandler->FMouseY;
  }
  if (MainRole)
    MainRole->DrawSpecial(FX - ViewX, FY - ViewY, this, FLook, FMoving != 0 ? 1 : 2, FDir, FFrame, BackBuffer, 0, 0, 1,
                          1, 0, 0);
  // The departure countdown runs only while the vehicle is drawn.
  if (Standing() && vr_NowTime - FCountTick > 1000 && FCountdown > 0) {
    // At most one second comes off per draw, however long ago the last one was.
    --FCountdown;
    FCountTick = vr_NowTime;
  }
}

void TMarn_Cart::DrawInfo() {
  if (!vr_Chinese || !vr_MapCtrl) return;
  const int32_t x = FX - vr_MapCtrl->FViewX - 50, y = FY - vr_MapCtrl->FViewY - 120;
  const auto line = [&](int32_t dy, uint16_t colour, int32_t wrap, const std::string& text) {
    vr_Chinese->DrawText16(x, y + dy, 0, colour, 0, wrap, 15, text, BackBuffer, true);
  };
  line(0, 0xFFE0, 200, LineName(FLine) + "  " + GBK("第") + " " + std::to_string(FRun) + " " + GBK("班"));
  const int32_t code = vr_CartManager ? vr_CartManager->StopCode(FStation, FLine, FEntryIdx) : 0;
  // StopCode pairs its values: codes 5 and 6 both give stop 3.
  line(20, 0xFFE0, 160, GBK("下一站：") + StopName(FLine, (code + 1) / 2));
  line(40, 0xFFE0, 160,
       (IsFerry() ? GBK("船内人数： ") : GBK("车内人数： ")) + std::to_string(OccupiedSeats()) + " " + GBK("人"));
  if (FAtStation == 1 && FInService == 1 && FCountdown >= 0)
    line(60, 0xFFFF, 160, GBK("约 ") + std::to_string(FCountdown) + " " + GBK("秒过后出发"));
}

// The caption is set for a cart first and replaced for a ferry, because the button is shared by
// both kinds.
void TMarn_Cart::OpenInsideView() {
  TMarn_CartManager* carts = vr_CartManager;
  if (!carts) return;
  carts->FInsideView = 1;
  carts->SeatPassengers();
  Tvr_GrBasic* alight = vr_StageCtrl ? vr_StageCtrl->CartButtons[1] : nullptr;
  if (alight) alight->SetCaption(GBK("下车"));
  if (IsFerry()) {
    carts->SetRideView(1);
    if (alight) alight->SetCaption(GBK("下船"));
  }
  TMarn_CartManager::QueueCartButtons(true);
  CartApplyWeather(7);
}

// The checks run from general to specific and the first that fails decides the notice. Beyond the
// FMoving and FAtStation test the vehicle stands at a station, so the rest deals only with
// alighting and boarding.
void TMarn_Cart::HandleClick() {
  TMarn_CartManager* carts = vr_CartManager;
  Tvr_Man* own = CartOwnMan();
  if (!carts || !own || !vr_Role1) return;
  const bool rides = vr_Role1->FGetOnCartID != 0;
  if (vr_Casino) return CartNotice(GBK("请先离开娱乐场"));
  // Neither moving nor at a station: the vehicle has halted somewhere along its route.
  if (FAtStation == 0 && FMoving == 0) return CartNotice(GBK("还未靠站请稍候"));
  if (!rides && FMoving == 1) return CartNotice(GBK("龙马公车，绝对安全"));
  const double dx = static_cast<double>(own->GetX()) - FX, dy = static_cast<double>(own->GetY()) - FY;
  if (std::sqrt(dx * dx + dy * dy) > 500) return CartNotice(GBK("距离太远无法上车"));
  if (FMoving == 1 || FAtStation == 0) {
    // A rider's click during the journey opens the inside view.
    if (OwnRides() && FMoving == 1 && FAtStation == 0) OpenInsideView();
    return;
  }
  if (FInService == 0)
    return CartNotice(IsFerry() ? GBK("此艘船已到终点站，请搭下一班") : GBK("此班车已到终点站，请搭下一班"));
  if (rides) {
    if (OwnRides()) carts->ConfirmAlight(*this);
    return;
  }
  if (vr_Role1->IsEscorting() || carts->GroupEscorting()) return CartNotice(GBK("很抱歉，运镖不能搭马车"));
  if (own->FHorse) return CartNotice(GBK("带马不能上马车"));
  // A group boards together or not at all. With 18 seats taken 2 are free, so a leader with two
  // members, a party of 3, is refused.
  const int32_t free = kSeats - OccupiedSeats();
  const int32_t party = own->FGroup ? own->FGroup->FCount + 1 : 1;
  if (free == 0 || (own->FGroup && party > free)) return CartNotice(GBK("座位已满"));
  // A boarding request from the destination window is still open, so a second one is not started.
  if (carts->FBoardPending == 1) return;
  // Only possession is checked here, of this line's ticket or one of the passes. Whether a ticket
  // covers the ride and the number of riders is decided later by FindTicket.
  bool ticket = vr_Role1->HasItemCount(38000 + FLine, 0, 1);
  for (int32_t pass = 38101; pass <= 38104 && !ticket; ++pass) ticket = vr_Role1->HasItemCount(pass, 0, 1);
  if (!ticket) return CartNotice(GBK("身上无此路线的车票"));
  if (vr_CartGoal) return;
  vr_CartGoal = new TMarn_CartGoal();
  if (MenuHandler) MenuHandler->RegisterForm(vr_CartGoal);
  vr_CartGoal->Show(FId, FLine, FStation);
}
