/*
 * Moves, animates and draws a ship on the sea map, and turns the player's steering, clicks and
 * contacts into calls and messages. Step advances FExactX and FExactY in fixed 100 ms increments
 * along FCourseX and FCourseY, and FX and FY follow as the point used for drawing and tests.
 * Course and target come from outside: SetCourse only marks the ship as moving and sends the
 * request. Two roles are kept apart: the captain, whose man id equals the ship id, and the ship
 * world's FOwnShip, which the player may be aboard without being captain.
 */
#include "features/sea/boat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/sea_geometry.h"
#include "features/sea/sea_polygon.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/mainrole.h"
#include "resources/orinmem8bit.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct THullRow {
  int32_t Picture;
  uint16_t FrameInterval;
  int32_t Class;
};
// Kinds 1..8 at 0..7.
constexpr std::array<THullRow, 8> kHullRows = {{
    {20601, 400, 0},
    {20602, 400, 0},
    {20603, 500, 1},
    {20604, 500, 1},
    {20605, 600, 2},
    {20606, 600, 2},
    {20602, 400, 0},
    {20601, 500, 0},
}};

struct TBoxRow {
  uint16_t W, H, OX, OY;
};
// OX and OY are the ship point's place inside the box, so subtracting them from the ship's screen
// point gives the box's top-left corner.
constexpr std::array<TBoxRow, 3> kBoxByClass = {{{214, 114, 110, 55}, {220, 224, 110, 120}, {270, 224, 135, 130}}};

// Bow offsets by direction 0..7, one table per hull class.
constexpr std::array<std::array<TPoint, 8>, 3> kBowOffsets = {{
    {{{0, -34}, {-30, -25}, {-40, 0}, {-30, 25}, {0, 34}, {32, 20}, {40, 0}, {32, -20}}},
    {{{0, -50}, {-50, -43}, {-50, 0}, {-50, 43}, {0, 50}, {47, 30}, {50, 0}, {47, -30}}},
    {{{0, -66}, {-50, -48}, {-75, 0}, {-50, 48}, {0, 50}, {64, 35}, {75, 0}, {64, -35}}},
}};

Tvr_Man* BoatOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

uint16_t BoatCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

bool BoatSeaWar() {
  return BoatCurrentMap() == 9857 && vr_CommandForm && vr_CommandForm->FSeaWarFlag != 0;
}

// The polygons are built once, on the first call. Any Gate other than 1 yields the second polygon.
const TSeaPolygon& WaterGatePolygon(int Gate) {
  static const TSeaPolygon gate1({{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}});
  static const TSeaPolygon gate2({{4720, 5730}, {4940, 5850}, {4940, 6110}, {4630, 5940}});
  return Gate == 1 ? gate1 : gate2;
}

// Odd picture numbers are the open form and the next even number the closed one, for two separate
// pairs. Other pictures stay untouched, and repeating a call changes nothing, so it can run every
// frame.
void FollowGate(Ttolv_SeaZoneEqu& Facility, bool Closed) {
  if (Closed) {
    if (Facility.FPicture == 41195) Facility.FPicture = 41196;
    if (Facility.FPicture == 41197) Facility.FPicture = 41198;
  } else {
    if (Facility.FPicture == 41196) Facility.FPicture = 41195;
    if (Facility.FPicture == 41198) Facility.FPicture = 41197;
  }
}

}  // namespace

TMarn_Boat::TMarn_Boat(uint8_t HullKind) : FHullKind(HullKind) {
  // A kind outside 1..8 takes the looks of row 0, while FHullKind keeps the value passed in.
  const size_t k = HullKind >= 1 && HullKind <= 8 ? HullKind - 1u : 0u;
  FPicture = kHullRows[k].Picture;
  FFrameInterval = kHullRows[k].FrameInterval;
  const TBoxRow& box = kBoxByClass[static_cast<size_t>(kHullRows[k].Class)];
  FBoxWidth = box.W;
  FBoxHeight = box.H;
  FBoxOffsetX = box.OX;
  FBoxOffsetY = box.OY;
}

int32_t TMarn_Boat::HullClass(uint8_t HullKind) {
  return HullKind >= 1 && HullKind <= 8 ? kHullRows[HullKind - 1u].Class : 0;
}

int32_t TMarn_Boat::HullPicture(uint8_t HullKind) {
  return HullKind >= 1 && HullKind <= 8 ? kHullRows[HullKind - 1u].Picture : 0;
}

bool TMarn_Boat::IsOwnCaptain() const {
  const Tvr_Man* own = BoatOwnMan();
  return own && own->FId == FId;
}

// The modulo keeps the table index in range for any direction byte, and an unknown kind uses the
// small hull's row. A kind 5 ship at (1000, 1000) facing 0 has its bow at (1000, 934).
TPoint TMarn_Boat::BowOffset(uint8_t HullKind, uint8_t Direction) {
  return kBowOffsets[static_cast<size_t>(HullClass(HullKind))][Direction % 8u];
}

TPoint TMarn_Boat::BowPoint() const {
  const TPoint d = BowOffset(FHullKind, FDirection);
  return TPoint{FX + d.X, FY + d.Y};
}

// The per-step distance factor, taken as the wide constant and stored in
// single precision before rounding.
int32_t TMarn_Boat::StepCoordinate(int32_t Exact, int32_t Course) {
  // From 1000 with course 100 the sum is 1012.59, which becomes 1013. The result is a whole number
  // again, so the fraction is not carried into the next step, and course 0 leaves the coordinate
  // as it is.
  const float sum = static_cast<float>(static_cast<long double>(Exact) + static_cast<long double>(Course) * 0.1259L);
  return static_cast<int32_t>(std::nearbyint(sum));
}

void TMarn_Boat::Step() {
  const uint32_t now = vr_NowTime;
  const bool captain = IsOwnCaptain();
  // IsOwnCaptain has already proved that the own man exists, so the pointer below needs no check.
  if (captain && !FContactReported) {
    const Tvr_Man* own = BoatOwnMan();
    ReportContact(own->GetX(), own->GetY());
  }
  if (captain && BoatCurrentMap() == 9857 && FSide < 2) UpdateWaterGates();
  if (FState == 1) {
    // Arrival means both coordinates equal the target exactly. The early return also skips the
    // frame and glow animation for this call.
    if (FExactX == FTargetX && FExactY == FTargetY) {
      FState = 0;
      return;
    }
    // The unsigned difference stays correct when the millisecond counter wraps past zero.
    if (now - FStepTime >= 100) {
      FExactX = StepCoordinate(FExactX, FCourseX);
      FExactY = StepCoordinate(FExactY, FCourseY);
      // One step per frame: a late ship catches up over the next frames.
      FStepTime += 100;
      FX = FExactX;
      FY = FExactY;
      if (captain) {
        Tvr_Man* own = BoatOwnMan();
        // The captain's man has to follow the ship on every step; while the deck view is on, only
        // his sea position is updated instead of moving him.
        if (vr_BoatManager && vr_BoatManager->FDeckView)
          own->SetSeaPosition(FX, FY);
        else
          own->MoveTo(FX, FY);
      }
      if (FX < 0 || FY < 0) {
        FX = std::max(FX, 0);
        FY = std::max(FY, 0);
        FExactX = FX;
        FExactY = FY;
        FState = 0;
      }
      const TPoint bow = BowPoint();
      // The bounds test comes first, so the map is queried only when the bow lies inside 12800 x
      // 9600. Either a blocked bow or a blocked ship point clears the course; FState stays 1, so
      // the ship stands still but keeps its moving animation until new values arrive.
      if (bow.X >= 0 && bow.Y >= 0 && bow.X < 12800 && bow.Y < 9600 && vr_KeldDraw &&
          (vr_KeldDraw->IsSeaBlocked(bow.X, bow.Y) || vr_KeldDraw->IsSeaBlocked(FX, FY))) {
        FCourseX = 0;
        FCourseY = 0;
      }
      TMarn_BoatManager* world = vr_BoatManager;
      if (world && world->FOwnShip == this && world->FRaining && !world->FRainBox.Contains(FX, FY)) world->StopRain();
    }
  }
  // A sinking ship does not advance its frame or glow here.
  if (FState == 3) return;
  if (FFrameInterval != 0 && now - FFrameTime > FFrameInterval) {
    FFrame = FFrameCount ? static_cast<uint8_t>((FFrame + 1) % FFrameCount) : 0;
    FFrameTime = now;
  }
  if (now - FGlowTime > 150) {
    FGlowFrame = FGlowFrame >= FGlowFrameLast ? 0 : static_cast<uint8_t>(FGlowFrame + 1);
    FGlowTime = now;
  }
}

// Any ship that is not hidden enters the moving state, but only the own ship goes on to send a
// command. FTargetX and FTargetY are left alone, so a repeated click on the current target is
// recognised and not sent again.
void TMarn_Boat::SetCourse(int32_t X, int32_t Y) {
  if (FHidden) return;
  FPrevTargetX = FTargetX;
  FPrevTargetY = FTargetY;
  if (FState != 1) FFrame = 0;
  FState = 1;
  const uint8_t d = DirectionToward(FX, FY, X, Y);
  TMarn_BoatManager* world = vr_BoatManager;
  if (!world || world->FOwnShip != this) return;
  if (X == FPrevTargetX && Y == FPrevTargetY) return;
  const int32_t h = HeadingAngle(d, FX, FY, X, Y);
  // Small corrections are dropped to spare messages: with FHeading 45, a new heading of 47 sends
  // nothing and 48 is sent. FHeading changes only along with a command, so small turns add up
  // against the last one sent.
  if (std::abs(int32_t{FHeading} - h) <= 2) return;
  FHeading = static_cast<uint16_t>(h);
  if (vr_MsgSender)
    vr_MsgSender->SendSeaCommand(16, Tvr_MsgSender::PackWord(h) + Tvr_MsgSender::PackWord(X) +
                                         Tvr_MsgSender::PackWord(Y) + std::string(1, static_cast<char>(d)));
  if (vr_CtrlBoat) vr_CtrlBoat->AnchorUp();
}

void TMarn_Boat::Draw(int32_t VX, int32_t VY) {
  CopyMousePoint();
  if (FHidden || !vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 0) return;
  const int32_t sx = FX - VX, sy = FY - VY;
  // Idle and sinking ships share action 2, and moving ships use action 1.
  const uint8_t action = FState == 0 || FState == 3 ? 2 : FState == 1 ? 1 : 0;
  const uint8_t variant = FHullKind == 8 || (FHullKind == 7 && FState != 3) ? 10 : 0;
  if (MainRole && BackBuffer.Pixels)
    MainRole->DrawSpecial(sx, sy, this, FPicture, action, FDirection, FFrame, BackBuffer, variant, 0, 1, 1, 0, 0);
  const uint8_t hour = vr_SceneCtrl->FHour;
  if ((hour < 2 || hour == 11) && FState != 3) DrawNightGlow(sx, sy, FHullKind, FGlowFrame);
}

// Ships drawn in this frame test the mouse point of this frame for the
// hover, also when no figure was drawn before them.
void TMarn_Boat::CopyMousePoint() {
  if (!MenuHandler) return;
  RoleHitX = MenuHandler->FMouseX;
  RoleHitY = MenuHandler->FMouseY;
}

// The night glow is a light: its shape goes into the brightness map, which
// the frame's shading applies to the ship and the water around it.
void TMarn_Boat::DrawNightGlow(int32_t ScreenX, int32_t ScreenY, uint8_t HullKind, uint8_t GlowFrame) {
  if (!vr_BoatManager || !LightMap.Pixels) return;
  // AFire for large, BFire for medium, CFire for small hulls.
  const int32_t cls = HullClass(HullKind);
  // The glow pictures are stored in pairs with the large hulls first, the reverse of the class
  // order. A medium hull with glow frame 1 reads index 1 * 2 + 1 = 3.
  const size_t set = cls == 2 ? 0 : cls == 1 ? 1 : 2;
  const Tvr_PlainPic& glow = vr_BoatManager->FGlowPics[set * 2 + (GlowFrame % 2u)];
  if (!glow.Pixels) return;
  const TBoxRow& box = kBoxByClass[static_cast<size_t>(cls)];
  const int32_t bx = ScreenX - box.OX, by = ScreenY - box.OY;
  // The rectangle is in glow picture coordinates, clipped to the picture, the hull box and the
  // visible light map. With bx = -30, left becomes 30 and the copy starts at screen column 0.
  const int32_t left = std::max(0, -bx), top = std::max(0, -by);
  const int32_t right = std::min({glow.Width, static_cast<int32_t>(box.W), std::min(800, LightMap.Width) - bx});
  const int32_t bottom = std::min({glow.Height, static_cast<int32_t>(box.H), std::min(600, LightMap.Height) - by});
  if (left >= right || top >= bottom) return;
  BlitMax565(glow.Pixels, LightMap.Pixels, TRect{left, top, right, bottom}, bx + left, by + top, glow.Pitch,
             LightMap.Pitch);
}

void TMarn_Boat::DrawName() {
  DrawShipName(FX, FY, FName, FSide > 1 ? 0xFC00 : 0xFFFF);
}

void TMarn_Boat::DrawShipName(int32_t X, int32_t Y, const std::string& Name, uint16_t Colour) {
  if (!vr_Chinese || !BackBuffer.Pixels) return;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  // Each byte of the name counts as 8 pixels, so a two-byte GBK character takes 16. A name of 10
  // bytes is 80 wide and starts 40 pixels left of the ship point.
  const int32_t x = X - vx - 64 + (128 - 8 * static_cast<int32_t>(Name.size())) / 2;
  vr_Chinese->DrawText16(x, Y - vy - 20, 0, Colour, 0, 200, 15, Name, BackBuffer, true);
}

void TMarn_Boat::Click() {
  TMarn_BoatManager* world = vr_BoatManager;
  if (FHullKind == 8 || !world || BoatSeaWar() || !world->FAtSea || world->FOwnShip != this) return;
  // A player who is not the captain must leave his post before going on deck; the captain is never
  // held back by this test.
  if (!IsOwnCaptain() && vr_CtrlBoat && vr_CtrlBoat->BusyAtPost()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("你不是待命人员，无法到甲板上"), 0);
    return;
  }
  // The small decks (9903) also carry the ghost ship (kind 7).
  world->GoOnDeck(FHullKind == 1 || FHullKind == 2 || FHullKind == 7 ? 9903
                  : FHullKind >= 3 && FHullKind <= 6                 ? 9902
                                                                     : 0);
}

// The tests run in a fixed order and the first hit ends the search, which also decides the point
// sent: the given point for the zone mark or a facility, the own ship's point for another player's
// ship, and the NPC's point for an NPC ship. In the sea war, ships of the same side are passed
// over.
void TMarn_Boat::ReportContact(int32_t X, int32_t Y) {
  TMarn_BoatManager* world = vr_BoatManager;
  if (FHullKind != 8 || FContactReported || !world) return;
  bool hit = false;
  int32_t rx = X, ry = Y;
  if (world->FSeaZoneMark && FSide == 2 && world->FSeaZoneMark->InRegion(X, Y)) hit = true;
  for (int32_t i = 0; !hit && i < world->FFacilityCount; ++i) {
    const Ttolv_SeaZoneEqu* f = world->FacilityAt(i);
    if (f && f->FRecord.Kind == 20 && f->FRecord.Points != 0 && FSide == 2 && f->UnderPoint(X, Y)) hit = true;
  }
  const TRect box{X - 60, Y - 40, X + 60, Y + 50};
  const bool war = BoatSeaWar();
  for (int32_t i = 0; !hit && i < world->FShipTop; ++i) {
    const TMarn_Boat* other = world->BoatAt(i);
    if (!other || other == world->FOwnShip || (war && other->FSide == FSide)) continue;
    if (box.Contains(other->FX, other->FY)) {
      hit = true;
      rx = world->OwnShipX();
      ry = world->OwnShipY();
    }
  }
  for (int32_t i = 0; !hit && i < world->FNpcTop; ++i) {
    const TMarn_NpcBoat* npc = world->NpcShipAt(i);
    if (npc && box.Contains(npc->FX, npc->FY)) {
      hit = true;
      rx = npc->FX;
      ry = npc->FY;
    }
  }
  if (!hit) return;
  // Set before sending, so the contact counts as reported even when there is no sender.
  FContactReported = 1;
  if (vr_MsgSender) vr_MsgSender->SendCmd158_69(Tvr_MsgSender::PackWord(rx) + Tvr_MsgSender::PackWord(ry));
}

// One ship of any side inside a polygon is enough to close that gate, and it opens again once none
// is left inside. The gate facilities are recognised by their X coordinate alone, and nothing
// changes until the sea-zone list is loaded.
void TMarn_Boat::UpdateWaterGates() {
  TMarn_BoatManager* world = vr_BoatManager;
  if (!world) return;
  bool in1 = false, in2 = false;
  for (int32_t i = 0; i < world->FShipTop; ++i) {
    const TMarn_Boat* b = world->BoatAt(i);
    if (!b) continue;
    in1 = in1 || WaterGatePolygon(1).Contains(b->FX, b->FY);
    in2 = in2 || WaterGatePolygon(2).Contains(b->FX, b->FY);
  }
  if (!vr_CommandForm || !vr_CommandForm->FSeaZoneListLoaded) return;
  for (int32_t i = 0; i < world->FFacilityCount; ++i) {
    Ttolv_SeaZoneEqu* f = world->FacilityAt(i);
    if (!f) continue;
    if (f->FRecord.X == 5344) FollowGate(*f, in1);
    if (f->FRecord.X == 4816) FollowGate(*f, in2);
  }
}
