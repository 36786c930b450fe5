/*
 * Moves, steers and draws a boat that no player controls. Step drives it: it advances the
 * position, gets a goal from ChooseTarget when one is due and has SailTo send it, then lets
 * PickAimPoints store targets that FireVolley uses up. Steering and firing happen only on the
 * client whose own role is FWatcher; the others just move and animate the boat. CutPatrolAreas
 * must have divided FPatrolBox before ChooseTarget can roam, and the timers all run on vr_NowTime.
 */
#include "features/sea/npc_boat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "features/sea/boat.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_geometry.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct TNpcHullRow {
  int32_t Picture;
  uint16_t FrameInterval;
};
// Kinds 1..6 at 0..5, as the player hull table.
constexpr std::array<TNpcHullRow, 6> kNpcHulls = {
    {{20601, 400}, {20602, 400}, {20603, 500}, {20604, 500}, {20605, 600}, {20606, 600}}};

// The next patrol area of areas 1..12 by a random entry 1..5.
constexpr std::array<std::array<uint8_t, 5>, 12> kAreaTransitions = {{
    {6, 8, 10, 11, 12},
    {8, 9, 10, 11, 12},
    {7, 9, 10, 11, 12},
    {5, 7, 9, 10, 11},
    {4, 6, 8, 11, 12},
    {1, 5, 7, 9, 10},
    {3, 4, 6, 8, 12},
    {1, 2, 5, 7, 9},
    {2, 3, 4, 6, 8},
    {1, 2, 3, 4, 6},
    {1, 2, 3, 4, 5},
    {1, 2, 3, 5, 7},
}};

// Throw distances of launch angles 15..45 by direction.
constexpr std::array<std::array<int16_t, 31>, 8> kLaunchRanges = {{
    {70,  74,  81,  82,  89,  91,  98,  100, 108, 109, 117, 123, 126, 133, 134, 190,
     194, 202, 206, 210, 278, 283, 288, 289, 290, 351, 356, 357, 360, 361, 396},
    {130, 133, 136, 132, 134, 138, 139, 142, 145, 147, 148, 151, 154, 154, 153, 204,
     210, 209, 214, 215, 279, 281, 278, 281, 282, 341, 338, 340, 340, 343, 441},
    {283, 284, 289, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 303, 304, 403,
     405, 406, 407, 408, 500, 502, 503, 504, 505, 548, 557, 559, 561, 562, 605},
    {210, 212, 209, 217, 214, 212, 209, 208, 214, 211, 210, 207, 204, 212, 208, 283,
     277, 274, 270, 276, 353, 348, 341, 348, 342, 406, 398, 392, 384, 389, 459},
    {70,  73,  69,  79,  76,  83,  82,  90,  100, 97,  94,  104, 101, 111, 109, 156,
     167, 163, 173, 170, 232, 227, 239, 235, 247, 295, 289, 293, 298, 292, 307},
    {198, 204, 202, 201, 198, 204, 202, 201, 199, 196, 193, 200, 197, 196, 192, 262,
     258, 254, 261, 257, 339, 334, 329, 323, 318, 377, 370, 364, 371, 364, 425},
    {304, 307, 309, 311, 310, 316, 313, 319, 316, 322, 319, 323, 322, 326, 323, 430,
     427, 429, 426, 427, 527, 519, 521, 521, 515, 582, 581, 573, 570, 569, 618},
    {129, 133, 135, 137, 140, 143, 144, 147, 150, 152, 155, 157, 159, 161, 160, 217,
     219, 221, 223, 224, 293, 291, 294, 296, 298, 358, 354, 359, 361, 355, 465},
}};

// The aim's spread: 1 keeps the angle, 2 lowers it by 10, 3 raises it by 10.
constexpr char kAimSpread[] = "1131112111";

int32_t NpcOwnManId() {
  // 0 means there is no own role, so Step also tests FWatcher against 0; otherwise a boat without
  // a watcher would count as watched.
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// A value strictly between Low and High; a band one pixel wide gives Low,
// an empty one 0.
int32_t StrictlyBetween(int32_t Low, int32_t High) {
  const int32_t span = High - Low;
  if (span < 1) return 0;
  if (span == 1) return Low;
  // Starting at High forces at least one draw. For 10 and 13 a draw gives 11, 12 or 13, and 13 is
  // drawn again, leaving 11 or 12.
  int32_t v = High;
  while (v <= Low || v >= High) v = Low + 1 + static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(span)));
  return v;
}

}  // namespace

TMarn_NpcBoat::TMarn_NpcBoat(uint8_t HullKind) : FHullKind(HullKind) {
  // A kind outside 1..6 takes the first row's picture and interval, which keeps the subscript
  // inside the table.
  const size_t k = HullKind >= 1 && HullKind <= 6 ? HullKind - 1u : 0u;
  FPicture = kNpcHulls[k].Picture;
  FFrameInterval = kNpcHulls[k].FrameInterval;
  // A temporary boat of the same kind supplies the box, so both sorts of boat share one set of
  // sizes.
  TMarn_Boat box(HullKind);
  FBoxWidth = box.FBoxWidth;
  FBoxHeight = box.FBoxHeight;
  FBoxOffsetX = box.FBoxOffsetX;
  FBoxOffsetY = box.FBoxOffsetY;
  FClass = ClassOf(HullKind);
  FNamePlate = vr_CachePicDB ? vr_CachePicDB->GetPictureId("seaf78") : -1;
}

uint8_t TMarn_NpcBoat::ClassOf(uint8_t HullKind) {
  // Kinds up to 2 give 1, kinds 3 and 4 give 2, and 5 upward gives 3. The class is also the number
  // of volleys in a round.
  return HullKind >= 5 ? 3 : HullKind >= 3 ? 2 : 1;
}

void TMarn_NpcBoat::CutPatrolAreas() {
  const TRect& b = FPatrolBox;
  // The box is cut four by four and only the twelve border cells are kept: areas 1..4 along the
  // top, 5 and 6 at the ends of the second row, 7 and 8 of the third, 9..12 along the bottom. A
  // width of 1003 gives cells of 250, and the last 3 pixels belong to none.
  const int32_t w = (b.Right - b.Left) / 4, h = (b.Bottom - b.Top) / 4;
  const auto cell = [&](int32_t Column, int32_t Row) {
    TRect r{b.Left + w * Column, b.Top + h * Row, b.Left + w * (Column + 1), b.Top + h * (Row + 1)};
    // Cells are cut to the map. One lying wholly left of it ends up with Right not above Left, for
    // which StrictlyBetween gives 0.
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    if (r.Right > 12799) r.Right = TMarn_BoatManager::kLargestX;
    if (r.Bottom > 9599) r.Bottom = TMarn_BoatManager::kLargestY;
    return r;
  };
  for (int32_t c = 0; c < 4; ++c) {
    FPatrolAreas[static_cast<size_t>(c)] = cell(c, 0);
    FPatrolAreas[static_cast<size_t>(8 + c)] = cell(c, 3);
  }
  FPatrolAreas[4] = cell(0, 1);
  FPatrolAreas[5] = cell(3, 1);
  FPatrolAreas[6] = cell(0, 2);
  FPatrolAreas[7] = cell(3, 2);
}

// A chasing boat heads for the watcher's ship, another for a random point in a neighbouring entry
// of the transition table. False comes only when the chased ship is not found, and X and Y are
// then untouched.
bool TMarn_NpcBoat::ChooseTarget(int32_t& X, int32_t& Y) {
  if (FChase) {
    const TMarn_Boat* ship = vr_BoatManager ? vr_BoatManager->BoatAt(vr_BoatManager->IndexOfBoat(FWatcher)) : nullptr;
    if (!ship) return false;
    // Both distances must be under 100. The goal then lies past the ship: from X 1000 with the
    // ship at 1050 it is 1150.
    if (std::abs(ship->FX - FX) < 100 && std::abs(ship->FY - FY) < 100) {
      // Too close to aim: keep a hundred pixels beside the watcher.
      X = ship->FX >= FX ? ship->FX + 100 : ship->FX - 100;
      Y = ship->FY < FY ? ship->FY - 100 : ship->FY + 100;
    } else {
      X = ship->FX;
      Y = ship->FY;
    }
    return true;
  }
  // An area outside 1..12 uses the row of area 12, so the next one is then 1, 2, 3, 5 or 7.
  const size_t current = FArea >= 1 && FArea <= 12 ? FArea - 1u : 11u;
  const uint8_t next = kAreaTransitions[current][vd::Rng().Next(5)];
  const TRect& area = FPatrolAreas[next - 1u];
  X = StrictlyBetween(area.Left, area.Right);
  Y = StrictlyBetween(area.Top, area.Bottom);
  FArea = next;
  FDecisionTime = vr_NowTime;
  return true;
}

// Stores the goal and heading and sends them with command 60. The course and FDirection are not
// changed here, so this call alone does not turn the boat.
void TMarn_NpcBoat::SailTo(int32_t X, int32_t Y) {
  FTargetX = X;
  FTargetY = Y;
  FFromX = FX;
  FFromY = FY;
  // A boat already under way keeps its frame, so a new goal does not make the animation jump.
  if (FState != 1) FFrame = 0;
  FState = 1;
  const uint8_t d = DirectionToward(FX, FY, X, Y);
  const int32_t h = HeadingAngle(d, FX, FY, X, Y);
  FHeading = static_cast<int16_t>(h);
  if (vr_MsgSender)
    vr_MsgSender->SendSeaCommand(60, Tvr_MsgSender::PackDWord(FId) + Tvr_MsgSender::PackWord(h) +
                                         Tvr_MsgSender::PackWord(X) + Tvr_MsgSender::PackWord(Y) +
                                         std::string(1, static_cast<char>(d)));
}

int32_t TMarn_NpcBoat::LaunchAngle(int32_t X, int32_t Y) const {
  const double dx = static_cast<double>(FX) - X, dy = static_cast<double>(FY) - Y;
  const int32_t D = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  const auto& R = kLaunchRanges[DirectionToward(FX, FY, X, Y) % 8u];
  int32_t i = -1;
  // Takes the first interval holding the distance, which matters because some rows do not rise
  // steadily. In direction 0 a distance of 100 falls between entries 7 and 8 and gives 22; below
  // 70 or from 396 up there is no interval and the result is -1.
  for (size_t j = 0; j < 30 && i < 0; ++j)
    if (R[j] <= D && D < R[j + 1]) i = 15 + static_cast<int32_t>(j);
  if (i < 0) return -1;
  // Eight of the ten digits keep the angle. An angle of 22 can also become 32, or 12, which the
  // clamp lifts to 15.
  const char digit = kAimSpread[vd::Rng().Next(10)];
  if (digit == '2') i -= 10;
  if (digit == '3') i += 10;
  return std::clamp(i, 15, 85);
}

// Slot 0 takes the watcher's ship, slots 1 and 2 the first two others inside FWatchBox. Each
// position is stored once per volley, so later volleys aim at where the ship was now, not at where
// it has sailed since.
void TMarn_NpcBoat::PickAimPoints() {
  TMarn_BoatManager* world = vr_BoatManager;
  if (world) {
    const TMarn_Boat* watcher = world->BoatAt(world->IndexOfBoat(FWatcher));
    if (watcher)
      for (size_t v = 0; v < FClass; ++v) FAimPoints[0][v] = TPoint{watcher->FX, watcher->FY};
    size_t slot = 1;
    for (int32_t i = 0; i < world->FShipTop && slot < 3; ++i) {
      const TMarn_Boat* ship = world->BoatAt(i);
      if (!ship || ship == watcher || !FWatchBox.Contains(ship->FX, ship->FY)) continue;
      for (size_t v = 0; v < FClass; ++v) FAimPoints[slot][v] = TPoint{ship->FX, ship->FY};
      ++slot;
    }
  }
  FVolley = 1;
  FVolleysDone = 0;
  FPickTime = vr_NowTime;
}

void TMarn_NpcBoat::FireVolley() {
  const size_t v = FVolley;
  if (v >= 1 && v <= FClass) {
    for (auto& slot : FAimPoints) {
      TPoint& p = slot[v - 1];
      // A point at 0,0 is empty. Points are reset to that after their shot is handled, while one
      // without a launch angle is passed over and kept.
      if (p.X == 0 && p.Y == 0) continue;
      const int32_t angle = LaunchAngle(p.X, p.Y);
      if (angle < 0) continue;
      if (vr_MsgSender)
        vr_MsgSender->SendSeaCommand(62, Tvr_MsgSender::PackDWord(FId) + Tvr_MsgSender::PackWord(p.X) +
                                             Tvr_MsgSender::PackWord(p.Y) +
                                             std::string{static_cast<char>(angle), '\x03'});
      p = TPoint{};
    }
    // Counts on even if nothing was fired, so class 2 ends its round after two calls and Step then
    // waits for the next PickAimPoints.
    ++FVolley;
    if (FVolley > FClass) FVolleysDone = 1;
  }
  FVolleyTime = vr_NowTime;
}

void TMarn_NpcBoat::Step() {
  const uint32_t now = vr_NowTime;
  const bool watching = FWatcher != 0 && FWatcher == NpcOwnManId();
  if (FState == 1) {
    if (now - FStepTime >= 100) {
      FX = TMarn_Boat::StepCoordinate(FX, FCourseX);
      FY = TMarn_Boat::StepCoordinate(FY, FCourseY);
      // Adding 100 instead of taking the present time keeps the pace even: a boat 250 behind makes
      // one step in this call and another in the next.
      FStepTime += 100;
      if (FX < 0 || FY < 0) {
        FX = std::max(FX, 0);
        FY = std::max(FY, 0);
        FState = 0;
      }
    }
    const TPoint o = TMarn_Boat::BowOffset(FHullKind, FDirection);
    const TPoint bow{FX + o.X, FY + o.Y};
    FBlocked = 0;
    // A bow past the left or top edge stops the boat without setting FBlocked, so further down it
    // gets a new goal instead of being sent home.
    if (bow.X < 0 || bow.Y < 0) {
      FCourseX = FCourseY = 0;
    } else if (bow.X < 12800 && bow.Y < 9600 && vr_KeldDraw &&
               (vr_KeldDraw->IsSeaBlocked(bow.X, bow.Y) || vr_KeldDraw->IsSeaBlocked(FX, FY))) {
      FCourseX = FCourseY = 0;
      FBlocked = 1;
    }
    if (now - FDecisionTime > 4000 && watching) {
      TMarn_BoatManager* world = vr_BoatManager;
      const int32_t record = world ? world->SerShipIndex(FId) : -1;
      int32_t x = 0, y = 0;
      if (FBlocked) {
        if (record >= 0) {
          const TMarn_SerShipRd& home = world->FSerShips[static_cast<size_t>(record)];
          if (home.HomeX != FTargetX && home.HomeY != FTargetY) {
            SailTo(home.HomeX, home.HomeY);
            FDecisionTime = now;
          }
        }
      } else if (!FPatrolBox.Contains(FX, FY) || (FCourseX == 0 && FCourseY == 0)) {
        // Reached outside the patrol box or with no course. If the chased ship is gone there is no
        // goal, and the boat goes idle.
        if (ChooseTarget(x, y)) {
          SailTo(x, y);
          FDecisionTime = now;
        } else {
          FState = 0;
        }
      }
    }
  }
  // A sinking boat stops here: it no longer animates, picks targets or fires.
  if (FState == 3) return;
  if (FFrameInterval != 0 && now - FFrameTime > FFrameInterval) {
    // The test for a zero FFrameCount avoids a division by zero.
    FFrame = FFrameCount ? static_cast<uint8_t>((FFrame + 1) % FFrameCount) : 0;
    FFrameTime = now;
  }
  if (watching) {
    // Picking comes before firing, so a new round can start in the same call.
    if (now - FPickTime > 8000) PickAimPoints();
    if (!FVolleysDone && now - FVolleyTime > 1000) FireVolley();
  }
  if (now - FGlowTime > 150) {
    FGlowFrame = FGlowFrame >= FGlowFrameLast ? 0 : static_cast<uint8_t>(FGlowFrame + 1);
    FGlowTime = now;
  }
}

void TMarn_NpcBoat::Draw(int32_t ViewX, int32_t ViewY) {
  TMarn_Boat::CopyMousePoint();
  // Tested before the scene check, so a sunk boat is marked gone even while nothing is drawn. This
  // only sets the flag; the object itself is not deleted here.
  if (FState == 3 && vr_NowTime - FSinkTime > 4000) {
    FGone = 1;
    return;
  }
  if (!vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 0) return;
  const int32_t sx = FX - ViewX, sy = FY - ViewY;
  // Idle and sinking boats share action 2, and a sailing one uses 1.
  const uint8_t action = FState == 0 || FState == 3 ? 2 : FState == 1 ? 1 : 0;
  if (MainRole && BackBuffer.Pixels)
    MainRole->DrawSpecial(sx, sy, this, FPicture, action, FDirection, FFrame, BackBuffer, 0, 0, 1, 1, 0, 0);
  const uint8_t hour = vr_SceneCtrl->FHour;
  // The glow shows at hours 0, 1 and 11.
  if ((hour < 2 || hour == 11) && FState != 3) TMarn_Boat::DrawNightGlow(sx, sy, FHullKind, FGlowFrame);
}

void TMarn_NpcBoat::DrawName() {
  if (vr_CachePicDB && FNamePlate >= 0 && BackBuffer.Pixels) {
    const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
    vr_CachePicDB->DrawToSurface(FNamePlate, BackBuffer, FX - vx - 14, FY - vy - 120, true);
  }
  // Takes the map position, unlike the plate above, which is placed by subtracting the view first.
  TMarn_Boat::DrawShipName(FX, FY, FName, 0xFFFF);
}
