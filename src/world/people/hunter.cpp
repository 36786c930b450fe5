// The record copy, roaming, noticing, chasing and the server's states of one
// roaming creature.
#include "world/people/hunter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/hunter_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/npc.h"
#include "world/people/player_manager.h"
#include "world/scene/find_path.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

// Moves one creature through its states and tells the server what it meets. Tick advances the
// animation and runs the step of the present state: rest leads to roaming, a creature that sees
// the own man reports it, and the server's answer through SetState starts the chase. A leg is kept
// as start, target and walk time, and LegPoint works the position out afresh from these, so a
// change of course has to set them together, as Halt does. Path searches use one finder per scene
// kind, shared by the creatures and refilled before each search.
std::function<void(const THunterFigureDraw&)> HunterFigureProbe;

bool IsSeaCreatureKind(uint16_t Kind) {
  return Kind == 50012 || (Kind >= 50016 && Kind <= 50020);
}

namespace hunter_move_detail {

uint8_t CreatureSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

Tvr_Man* CreatureOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

uint16_t CreatureOwnMap() {
  const Tvr_Man* own = CreatureOwnMan();
  return own ? own->NowMap : 0;
}

// The training grounds 10611..10643 and an item in continuous use (the
// server's in-use announcement) make creatures quicker to rest and to notice.
bool CreaturesEager() {
  const uint16_t map = CreatureOwnMap();
  if (map >= 10611 && map <= 10643) return true;
  return vr_HighLevelSkill && vr_HighLevelSkill->ItemInUse();
}

// The leash around home: 450 pixels on the tile map, 600 in a scene; -1 where
// creatures have none.
int32_t LeashOf(uint8_t Kind) {
  if (Kind == 0) return 450;
  if (Kind == 1) return 600;
  return -1;
}

// The leash is a square with its edges included, not a circle: with home at (1000, 1000) on the
// tile map, x and y may each run from 550 to 1450. Scene kinds without a leash give false, which
// rules out noticing there and ends a chase of the own man.
bool InsideLeash(const Tvr_Hunter& H, int32_t X, int32_t Y) {
  const int32_t r = LeashOf(CreatureSceneKind());
  if (r < 0) return false;
  return std::llabs(int64_t{X} - H.FHomeX) <= r && std::llabs(int64_t{Y} - H.FHomeY) <= r;
}

// The square is half open: a difference of -3000 still passes, 3000 does not. Tick treats a leg
// outside it as invalid instead of walking it.
bool OutsideLegSquare(int64_t DX, int64_t DY) {
  return DX < -3000 || DX >= 3000 || DY < -3000 || DY >= 3000;
}

// The point of a timed leg from (SX, SY) towards (TX, TY) after E ms at
// Speed pixels per 2000 ms: nearest integer, x one larger on an odd sum,
// never past the target.
void LegPoint(int32_t SX, int32_t SY, int32_t TX, int32_t TY, uint32_t E, int32_t Speed, int32_t& X, int32_t& Y) {
  // The leg must not have zero length, because d is a divisor below; Tick tests for that before it
  // calls.
  const int64_t dx = int64_t{TX} - SX, dy = int64_t{TY} - SY;
  const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  // The factors reduce to Speed * E / 2000 pixels along the leg. From (100, 100) to (400, 500) d
  // is 500; at speed 200 after 1000 ms part is 400, which gives (160, 180), 100 pixels on.
  const double part = static_cast<double>(Speed) * static_cast<double>(E) / d;
  int64_t x = static_cast<int64_t>(std::nearbyint(SX + static_cast<double>(dx) / 2000.0 * part));
  int64_t y = static_cast<int64_t>(std::nearbyint(SY + static_cast<double>(dy) / 2000.0 * part));
  // Testing against 0 rather than 1 also catches odd negative sums, whose remainder is -1. The
  // clamps come after this step, so a target with an odd sum can still be reached exactly.
  if ((x + y) % 2 != 0) ++x;
  if ((dx >= 0 && x >= TX) || (dx < 0 && x <= TX)) x = TX;
  if ((dy >= 0 && y >= TY) || (dy < 0 && y <= TY)) y = TY;
  X = static_cast<int32_t>(x);
  Y = static_cast<int32_t>(y);
}

// The walk grid the creature walks on: sea creatures the sea blocks of the
// tile map, others its 16-pixel blocks; in a scene its 20-pixel cells.
bool CreatureCellBlocked(bool Sea, uint8_t Kind, int32_t CX, int32_t CY) {
  // The scene grid takes row before column, the tile grid column before row. A missing map counts
  // as blocked here, while CreaturePointBlocked lets the point pass.
  if (Kind == 1) return !vr_SceneHandle || vr_SceneHandle->IsBlocked(CY, CX);
  if (!vr_KeldDraw) return true;
  // The sea test wants pixels, so the cell is turned into its centre: column 3 becomes 56.
  if (Sea) return vr_KeldDraw->IsSeaBlocked(CX * 16 + 8, CY * 16 + 8);
  return vr_KeldDraw->IsBlocked(CX, CY);
}

bool CreaturePointBlocked(bool Sea, int32_t X, int32_t Y) {
  switch (CreatureSceneKind()) {
    case 0:
      if (!vr_KeldDraw) return false;
      return Sea ? vr_KeldDraw->IsSeaBlocked(X, Y) : vr_KeldDraw->IsBlocked(X / 16, Y / 16);
    case 1:
      return vr_SceneHandle && vr_SceneHandle->IsBlocked(Y / 20, X / 20);
    default:
      return false;
  }
}

// The search window of a path between cells A and B along one axis: the span
// between them is cut to Cut and the window of Size cells starts at the
// smaller minus (Size - span) div 2.
int32_t WindowOrigin(int32_t A, int32_t B, int32_t Size, int32_t Cut) {
  // For cells 100 and 110 with Size 51 and Cut 48 the span is 10 and the origin 80, so they land
  // on window columns 20 and 30. For 100 and 160 the span is cut to 48 and the origin is 99; 160
  // then lies outside and WindowCell takes it to column 50.
  const int32_t span = std::min(std::abs(A - B), Cut);
  return std::min(A, B) - (Size - span) / 2;
}

// A window of Cols by Rows cells laid over the map; OriginX and OriginY are the map cell at its
// column 0 and row 0. The defaults fit the tile map, and FillCreatureGrid replaces them in a
// scene.
struct TCreatureGrid {
  Tvr_FindPath* Finder = nullptr;
  int32_t Cell = 16;
  int32_t Cols = 51, Rows = 39;
  int32_t CutCols = 48, CutRows = 36;
  int32_t OriginX = 0, OriginY = 0;
};

// The finder of the scene kind filled over the window that holds both cells
// (false where creatures have none).
bool FillCreatureGrid(TCreatureGrid& G, bool Sea, int32_t AX, int32_t AY, int32_t BX, int32_t BY) {
  const uint8_t kind = CreatureSceneKind();
  if (kind == 1) {
    G.Finder = vr_HunterPathScene;
    G.Cell = 20;
    G.Cols = 41;
    G.Rows = 31;
    G.CutCols = 38;
    G.CutRows = 28;
  } else if (kind == 0) {
    G.Finder = vr_HunterPathTile;
  } else {
    return false;
  }
  // The finder may be larger than the window but not smaller, since WindowCell hands out cells up
  // to Cols - 1 and Rows - 1.
  if (!G.Finder || G.Finder->Width() < G.Cols || G.Finder->Height() < G.Rows) return false;
  G.OriginX = WindowOrigin(AX, BX, G.Cols, G.CutCols);
  G.OriginY = WindowOrigin(AY, BY, G.Rows, G.CutRows);
  // The finder asks about the cells its walk and search reach.
  G.Finder->UseCells(
      [Sea, kind, ox = G.OriginX, oy = G.OriginY, cols = G.Cols, rows = G.Rows](int32_t col, int32_t row) {
        return col >= cols || row >= rows || CreatureCellBlocked(Sea, kind, ox + col, oy + row);
      });
  return true;
}

// A cell of the window; cells the cut span left outside are taken to its edge.
TPoint WindowCell(const TCreatureGrid& G, int32_t CX, int32_t CY) {
  return TPoint{std::clamp(CX - G.OriginX, 0, G.Cols - 1), std::clamp(CY - G.OriginY, 0, G.Rows - 1)};
}

void SendCreatureRequest(uint8_t Code, int16_t Number) {
  if (!vr_MsgSender) return;
  const int32_t ids[1] = {Number};
  if (Code == 130)
    vr_MsgSender->SendCmd130(1, ids);
  else
    vr_MsgSender->SendCmd131(1, ids);
}

// The map event of the creature's object (usually its fight).
void RunCreatureEvent(int16_t ObjectNumber) {
  if (!Keld_Event || !Keld_ObjArray) return;
  TKeld_Object* object = Keld_ObjArray->At(ObjectNumber);
  if (object) Keld_Event->Happen(ObjectNumber, object);
}

// The sign test has to come before the cast, which would turn -1 into object 65535.
bool CreatureObjectAllows(int16_t ObjectNumber) {
  return Keld_Event && ObjectNumber >= 0 && Keld_Event->ObjectMeetsRequirements(static_cast<uint16_t>(ObjectNumber));
}

}  // namespace hunter_move_detail

// Setting the calm time back by 3000 leaves 7000 of the 10000 ms that ShouldNotice waits, and
// satisfies the 300 ms wait of eager creatures at once. With a clock of 10000 or less it is simply
// now, so the whole wait applies.
Tvr_Hunter::Tvr_Hunter() : FRestTime(900 + static_cast<int32_t>(vd::Rng().Next(300))) {
  const uint32_t now = vr_NowTime;
  FCalmTime = now <= 10000 ? now : now - 3000;
}

void Tvr_Hunter::CopyRecord(const NpcRecord& R) {
  FRecordValue = static_cast<int16_t>(R.Portrait);
  FFigure = R.TalkValue;
  CopyRecordFields(R);
  FShownFigure = FFigure;
}

// Both ends of the window count as shown. Tick does not call this, so a change of hour takes
// effect when the creature is loaded, reset or sent home by the server.
void Tvr_Hunter::UpdateVisibility() {
  FVisible = 1;
  const uint8_t from = FShowFrom[3];
  if (from == 255) return;
  const uint8_t to = FShowTo[3];
  const int32_t h = vr_SceneCtrl ? vr_SceneCtrl->FHour : 0;
  bool hidden = false;
  if (from == to) hidden = h != from;
  // This window runs over midnight: from 10 to 2 hides hours 3 to 9 and shows 10, 11, 0, 1 and 2.
  if (from > to) hidden = to < h && h < from;
  if (from < to) hidden = h < from || h > to;
  if (hidden) FVisible = 0;
}

// Start and target both become the present position, which Tick reads as a finished leg. FState is
// left alone, so callers set it themselves, and a caller that moves the creature must do so before
// this call.
void Tvr_Hunter::Halt() {
  FTargetX = FLegX = FX;
  FTargetY = FLegY = FY;
  FWalkTime = FStateTime = vr_NowTime;
}

void Tvr_Hunter::Tick(Tvr_HunterManager& Table) {
  using namespace hunter_move_detail;
  // A hidden creature is frozen altogether: its state timeouts do not run either.
  if (!FVisible) return;
  const uint32_t now = vr_NowTime;
  const int32_t rest = CreaturesEager() ? FRestTime - 600 : FRestTime;
  if (FFrameGap != 0 && now - FFrameTime > FFrameGap) {
    // The remainder is carried over to keep the rhythm: 250 ms after the last step with a gap of
    // 120, the frame moves on by one and 10 ms already count towards the next.
    FFrameTime = now - ((now - FFrameTime) % FFrameGap);
    FFrame = static_cast<uint8_t>(FFrame >= 7 ? 0 : FFrame + 1);
  }
  auto restHere = [&](int32_t LegX, int32_t LegY) {
    FState = 0;
    FStateTime = now;
    FLegX = LegX;
    FLegY = LegY;
  };
  switch (FState) {
    case 0:
      // The test for a negative rest must come first, because the cast would turn it into a wait
      // of weeks.
      if (rest < 0 || now - FStateTime > static_cast<uint32_t>(rest)) {
        FState = 2;
        PickRoamTarget();
        // The leg and its clock start together here; an old FWalkTime would make LegPoint jump
        // ahead by the time spent resting.
        FLegX = FX;
        FLegY = FY;
        FWalkTime = FStateTime = now;
        FDir = Tvr_Man::DirectionTo(FX, FY, FTargetX, FTargetY);
        if (ShouldNotice()) Notice();
      }
      break;
    case 1:
      // GiveUp restarts the state time, so request 131 is repeated after every 4 seconds or so
      // until the server sends another state.
      if (now - FStateTime > 4000) GiveUp();
      break;
    case 2: {
      const int64_t dx = int64_t{FTargetX} - FLegX, dy = int64_t{FTargetY} - FLegY;
      if (dx == 0 && dy == 0) {
        FX = FLegX;
        FY = FLegY;
        restHere(FLegX, FLegY);
        break;
      }
      if (OutsideLegSquare(dx, dy)) {
        restHere(FX, FY);
        break;
      }
      int32_t x = 0, y = 0;
      // The whole time since the leg began is used, not the time since the last frame, so rounding
      // errors do not add up.
      LegPoint(FLegX, FLegY, FTargetX, FTargetY, now - FWalkTime, FRoamSpeed, x, y);
      // The new point is tested before it is stored, so the creature rests at its last free
      // position.
      if (CreaturePointBlocked(IsSeaCreatureKind(FKind), x, y)) {
        restHere(FX, FY);
      } else {
        FX = x;
        FY = y;
        if (FX == FTargetX && FY == FTargetY) restHere(FTargetX, FTargetY);
      }
      if (ShouldNotice()) Notice();
      break;
    }
    case 3:
      // The server did not answer the notice with a chase in time, or none was requested, so the
      // creature goes back to rest.
      if (now - FStateTime > 4000) {
        Halt();
        FState = 0;
      }
      break;
    case 4: {
      Tvr_Man* man = FChased;
      if (!man) {
        // Nobody left to chase (the man table let him go): rest.
        Halt();
        FState = 0;
        FFrameGap = 120;
        break;
      }
      const bool own = man == CreatureOwnMan();
      const int64_t mx = int64_t{man->GetX()} - FX, my = int64_t{man->GetY()} - FY;
      // A man too far off gets 5000, which is beyond the limit of 800 below.
      const double d = OutsideLegSquare(mx, my) ? 5000.0 : std::sqrt(static_cast<double>(mx * mx + my * my));
      // Only the client whose own man is reached starts the taking; a creature chasing somebody
      // else just stands beside him.
      if (d < 60) {
        if (own) TakeOwnMan(Table);
        break;
      }
      if (d > 800) {
        if (own) GiveUp();
        break;
      }
      const int64_t dx = int64_t{FTargetX} - FLegX, dy = int64_t{FTargetY} - FLegY;
      // The start and clock are renewed along with the target, or the next LegPoint would measure
      // the new leg with the old elapsed time.
      auto replanHere = [&] {
        FLegX = FX;
        FLegY = FY;
        FWalkTime = now;
        PlanChase();
      };
      if ((dx == 0 && dy == 0) || OutsideLegSquare(dx, dy)) {
        replanHere();
      } else {
        int32_t x = 0, y = 0;
        LegPoint(FLegX, FLegY, FTargetX, FTargetY, now - FWalkTime, FChaseSpeed, x, y);
        FX = x;
        FY = y;
        if (FX == FTargetX && FY == FTargetY) replanHere();
      }
      const int64_t cx = int64_t{man->GetX()} - FChaseX, cy = int64_t{man->GetY()} - FChaseY;
      // The plan is stale once the man is about 173 pixels from where he stood when it was made: a
      // move of (150, 100) gives 32500 and replans.
      if (cx * cx + cy * cy > 30000) replanHere();
      // Here the creature's own position is held to the leash, whereas ShouldNotice tests the
      // man's.
      if (own && FState == 4 && !InsideLeash(*this, FX, FY)) GiveUp();
      break;
    }
    case 5:
      // If neither the event nor the server has changed the state after 4 seconds, the creature
      // lets the man go.
      if (now - FStateTime > 4000) GiveUp();
      break;
    default:
      break;
  }
}

void Tvr_Hunter::PickRoamTarget() {
  using namespace hunter_move_detail;
  const uint8_t kind = CreatureSceneKind();
  if (kind == 6 || kind == 8) return;
  const int32_t r = kind == 1 ? 150 : 110;
  // The offset runs from -r to r - 1, so on the tile map a home x of 1000 gives 890 to 1109.
  int64_t x = int64_t{FHomeX} + vd::Rng().Next(static_cast<uint32_t>(2 * r)) - r;
  int64_t y = int64_t{FHomeY} + vd::Rng().Next(static_cast<uint32_t>(2 * r)) - r;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if ((x + y) % 2 != 0) ++x;
  int32_t px = vd::Narrow<int32_t>(x), py = vd::Narrow<int32_t>(y);
  const bool sea = IsSeaCreatureKind(FKind);
  // A point on a blocked cell moves to the nearest free one within 50 rings.
  if ((kind == 0 || kind == 1) && vr_MapCtrl && x <= UINT16_MAX && y <= UINT16_MAX &&
      CreaturePointBlocked(sea, px, py)) {
    uint16_t ux = static_cast<uint16_t>(x), uy = static_cast<uint16_t>(y);
    // The coordinates go in and out as 16-bit values, hence the range test above. When no free
    // cell is found the blocked point stays the target, and Tick stops the creature in front of
    // the obstacle.
    if (vr_MapCtrl->MoveToFreeCell(ux, uy, 50)) {
      px = ux;
      py = uy;
    }
  }
  const bool nearHome = int64_t{FX} >= int64_t{FHomeX} - r && int64_t{FX} < int64_t{FHomeX} + r &&
                        int64_t{FY} >= int64_t{FHomeY} - r && int64_t{FY} < int64_t{FHomeY} + r;
  // Near home no path is needed: the leg is short, and Tick rests the creature if it runs into
  // something.
  if (nearHome) {
    FTargetX = px;
    FTargetY = py;
    return;
  }
  // Away from home: the straight line towards the point, up to the first
  // blocked cell.
  TCreatureGrid g;
  const int32_t cell = kind == 1 ? 20 : 16;
  const int32_t ax = FX / cell, ay = FY / cell, bx = px / cell, by = py / cell;
  if (ax == bx && ay == by) return;
  if (!FillCreatureGrid(g, sea, ax, ay, bx, by)) return;
  const TPoint from = WindowCell(g, ax, ay), to = WindowCell(g, bx, by);
  g.Finder->LinePath(from.X, from.Y, to.X, to.Y);
  // The line does not get beyond the first cell, so the target becomes the present position and
  // Tick ends the roam with a rest.
  if (g.Finder->FPathCount < 2) {
    FTargetX = FX;
    FTargetY = FY;
    return;
  }
  const TPoint& last = g.Finder->FPath[static_cast<size_t>(g.Finder->FPathCount - 1)];
  // Window cells are turned back into map pixels at the cell's centre: origin 80, column 30 and
  // cell size 16 give 110 * 16 + 8 = 1768.
  FTargetX = (g.OriginX + last.X) * g.Cell + g.Cell / 2;
  FTargetY = (g.OriginY + last.Y) * g.Cell + g.Cell / 2;
}

// The cheap tests come first and the map object's conditions last, so these are asked at most once
// in 2 seconds per creature.
bool Tvr_Hunter::ShouldNotice() {
  using namespace hunter_move_detail;
  const uint32_t now = vr_NowTime;
  // 1.
  if (now - FCalmTime < (CreaturesEager() ? 300u : 10000u)) return false;
  // 2. Nobody aboard the ghost speedboat is seen.
  if (vr_Role1 && vr_Role1->FShip > 0 && vr_BoatManager && vr_BoatManager->OwnHullKind() == 7) return false;
  const Tvr_Man* own = CreatureOwnMan();
  if (!own) return false;
  // 3. The night cloak (item 27068 as look 2) hides him before the third
  // double-hour; nobody on a public cart is seen.
  const int32_t hour = vr_SceneCtrl ? vr_SceneCtrl->FHour : 0;
  if (own->FLooks[1].ItemId == 27068 && hour < 3) return false;
  if (vr_Role1 && vr_Role1->FGetOnCartID != 0) return false;
  // 4.
  const int64_t dx = int64_t{own->GetX()} - FX, dy = int64_t{own->GetY()} - FY;
  if (dx < -600 || dx > 600 || dy < -450 || dy > 450) return false;
  // 5.
  if (!InsideLeash(*this, own->GetX(), own->GetY())) return false;
  // 6.
  if (now - FNoticeTime <= 2000) return false;
  // The time is stamped before the object is asked, so a refusal also costs the full 2 seconds.
  FNoticeTime = now;
  // 7.
  return CreatureObjectAllows(FObjectNumber);
}

// No chase starts here. The creature stands in state 3 until the server sends kind 1 or Tick's 4
// seconds run out; an unannounced figure just lets that time pass.
void Tvr_Hunter::Notice() {
  using namespace hunter_move_detail;
  FStateTime = vr_NowTime;
  FState = 3;
  // The figures 11..18 and 138..145 pass unannounced.
  const Tvr_Man* own = CreatureOwnMan();
  const uint8_t figure = own && own->FPlayer ? own->FPlayer->FFigureCode : 0;
  if (IsMerchantCode(figure)) return;
  SendCreatureRequest(130, FNumber);
}

// FChased is kept and the creature is not halted; callers that need a clean leg call Halt first.
// The pointer goes later, through SetState, Reset or ReleaseChase.
void Tvr_Hunter::GiveUp() {
  FStateTime = vr_NowTime;
  FState = 1;
  hunter_move_detail::SendCreatureRequest(131, FNumber);
}

void Tvr_Hunter::TakeOwnMan(Tvr_HunterManager& Table) {
  using namespace hunter_move_detail;
  if (!CreatureObjectAllows(FObjectNumber)) {
    Halt();
    GiveUp();
    return;
  }
  Halt();
  // The state and the selection are set before the event runs, so the event finds the table
  // settled and the other chasers of the own man already released.
  FState = 5;
  Table.FSelectedId = FNumber;
  Table.ReleaseOthers(FNumber);
  RunCreatureEvent(FObjectNumber);
}

// Unlike TakeOwnMan, this does not ask for the object's conditions before it runs the event.
void Tvr_Hunter::Strike(Tvr_HunterManager& Table) {
  using namespace hunter_move_detail;
  if (!vr_Cursor || (vr_Cursor->Kind != 2 && vr_Cursor->Kind != 10)) return;
  if (FState == 5 || FState == 6 || FState == 7) return;
  // The cursor is reset only after the state test, so a strike at a creature already taken or gone
  // leaves it as it was.
  vr_Cursor->Reset();
  Halt();
  FState = 5;
  Table.FSelectedId = FNumber;
  Table.ReleaseOthers(FNumber);
  RunCreatureEvent(FObjectNumber);
}

// Sets the target alone; the caller must have started the leg at the present position, by Halt or
// Tick's replanHere. If the man is out of range or no path is found, the old target stays.
void Tvr_Hunter::PlanChase() {
  using namespace hunter_move_detail;
  if (!FChased) return;
  const int32_t manX = FChased->GetX(), manY = FChased->GetY();
  FChaseX = manX;
  FChaseY = manY;
  const uint8_t kind = CreatureSceneKind();
  const int32_t cell = kind == 1 ? 20 : 16;
  const int32_t ax = FX / cell, ay = FY / cell, bx = manX / cell, by = manY / cell;
  if (ax == bx && ay == by) {
    FTargetX = manX;
    FTargetY = manY;
  } else {
    // With a strict comparison the largest spans are 48 by 36 cells, or 38 by 28 in a scene. These
    // equal the cuts of the window, so neither end is clamped to its edge.
    const int32_t maxCols = kind == 1 ? 39 : 49, maxRows = kind == 1 ? 29 : 37;
    TCreatureGrid g;
    const bool fits = std::abs(ax - bx) < maxCols && std::abs(ay - by) < maxRows;
    if (fits && FillCreatureGrid(g, IsSeaCreatureKind(FKind), ax, ay, bx, by)) {
      Tvr_FindPath& f = *g.Finder;
      const TPoint from = WindowCell(g, ax, ay), to = WindowCell(g, bx, by);
      if (f.SearchPath(from.X, from.Y, to.X, to.Y)) {
        // The turns are needed because a leg is a straight line: the creature walks to the first
        // bend, and Tick plans again on arrival.
        f.MarkTurns();
        if (f.FPathCount <= 1) {
          FTargetX = manX;
          FTargetY = manY;
        } else {
          // The first turning point; a straight path turns at its end.
          const size_t at = f.FTurnCount >= 2 ? f.FTurns[1] : static_cast<size_t>(f.FPathCount - 1);
          const TPoint& p = f.FPath[at];
          FTargetX = (g.OriginX + p.X) * g.Cell + g.Cell / 2;
          FTargetY = (g.OriginY + p.Y) * g.Cell + g.Cell / 2;
        }
      }
    }
  }
  FDir = Tvr_Man::DirectionTo(FX, FY, FTargetX, FTargetY);
}

void Tvr_Hunter::ReleaseChase() {
  // The comparison must precede the clearing of FChased. The fresh calm time keeps the creature
  // from noticing the own man again at once.
  if (FChased && FChased == hunter_move_detail::CreatureOwnMan()) FCalmTime = vr_NowTime;
  FChased = nullptr;
}

void Tvr_Hunter::SetState(int32_t Kind, int32_t Value) {
  switch (Kind) {
    case 0:
      Halt();
      FState = 7;
      FFrameGap = 120;
      FVisible = 0;
      FChased = nullptr;
      break;
    case 1: {
      Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Value)) : nullptr;
      // An unknown man leaves the creature in its present state, because nothing has been changed
      // yet.
      if (!man) return;
      Halt();
      FState = 4;
      FFrameGap = 90;
      FChased = man;
      PlanChase();
      if (man == hunter_move_detail::CreatureOwnMan()) FCalmTime = vr_NowTime;
      break;
    }
    case 2:
      Halt();
      FState = 6;
      FFrameGap = 120;
      break;
    case 3:
      Halt();
      FState = 0;
      ReleaseChase();
      FFrameGap = 120;
      break;
    case 4:
      // The position is set before Halt, which copies it into the leg and the target.
      FX = FHomeX;
      FY = FHomeY;
      UpdateVisibility();
      ReleaseChase();
      Halt();
      FState = 0;
      FFrameGap = 120;
      break;
    default:
      break;
  }
}

void Tvr_Hunter::Reset() {
  FCalmTime = vr_NowTime;
  // A creature that was gone returns at its home point, and UpdateVisibility below may show it
  // again.
  if (FState == 7) {
    FX = FHomeX;
    FY = FHomeY;
  }
  // A taken creature stays taken through the reset; only its calm time has changed.
  if (FState == 6) return;
  UpdateVisibility();
  FChased = nullptr;
  Halt();
  FState = 0;
  FFrameGap = 120;
}
