// The player fighters' part of the battle step: the own fighter's walk,
// arrival and pick-up, the first view centring, its life and status kept in
// line with the own character, its automatic and repeated actions, the
// timed pills; the other players' walks; the sprite and flight stepping
// shared with the NPCs.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/battle_role_table.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "data/item_table.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_receiver.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// StepSprite moves at most 9 pixels per axis and takes back a step that overshoots, so a sprite
// can rest up to 8 pixels short of its waypoint. An exact comparison would then miss the arrival;
// 10 pixels covers the gap.
constexpr int32_t kArrivalSlackPx = 10;
constexpr uint32_t kWatchCentringMs = 3000;
constexpr uint32_t kTimedMoveRangeMs = 90000;
// The siege pick-up compares with less-than, so 299 carried entries still leave room and 300 do
// not.
constexpr int32_t kMaxCarriedEntries = 300;

void StepNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Appends the low byte first, so 0x0123 goes out as 23 01. Wider arguments such as rows and
// columns are cut to 16 bits by the parameter type.
void PutStepWord(std::string& Out, uint16_t Value) {
  Out.push_back(static_cast<char>(Value & 0xFF));
  Out.push_back(static_cast<char>(Value >> 8));
}

// With no connection object the bytes are dropped silently, so callers get no sign of whether
// anything was queued.
void SendStepRaw(const std::string& Bytes) {
  if (vr_Commute) vr_Commute->QueueMessage(Bytes);
}

// The arena looks players up by id. The id of the own role is preferred, and the one in the battle
// table serves while no own role exists.
int32_t OwnManIdNow(const Human& Own) {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : Own.ManId;
}

}  // namespace

// Moves the sprite one step towards its waypoint, slowing the shorter axis so that both finish at
// about the same time. With 30 pixels to go in x and 99 in y, a is 99 / 31 = 3 and b is 0, which
// gives a step of 8 / 4 + 1 = 3 in x and 9 in y. The + 1 in the divisors avoids a division by zero
// on a straight path, and the one in the steps keeps the slow axis moving.
void TQM_Fight::StepSprite(uint8_t Table, int32_t Index) {
  if ((Table != 1 && Table != 2) || Index < 0 || Index >= kTableSize) return;
  Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  const int32_t dx = std::abs(h.WaypointDrawX - h.DrawX);
  const int32_t dy = std::abs(h.WaypointDrawY - h.DrawY);
  const int32_t a = dx < dy ? dy / (dx + 1) : 0;
  const int32_t b = dy < dx ? dx / (dy + 1) : 0;
  const int32_t stepX = 8 / (a + 1) + 1;
  const int32_t stepY = 8 / (b + 1) + 1;
  // An overshooting step is taken back at once: the sprite waits short of
  // the waypoint until the path follower moves it on.
  if (h.DrawX < h.WaypointDrawX) h.DrawX += stepX;
  if (h.DrawX > h.WaypointDrawX) h.DrawX -= stepX;
  if (h.DrawY < h.WaypointDrawY) h.DrawY += stepY;
  if (h.DrawY > h.WaypointDrawY) h.DrawY -= stepY;
}

// Derives the height from the distance still to go, so it must run after StepSprite has moved the
// fighter. The curve is 0 at both ends and highest halfway: a span of 100 with 50 left gives 0.5 *
// 100 * 1.7, rounded to 85. Mode 1 flattens that to 64 and adds 130, giving 194, so its flight
// begins and ends at 130 instead of 0.
void TQM_Fight::StepFlight(uint8_t Table, int32_t Index) {
  if ((Table != 1 && Table != 2) || Index < 0 || Index >= kTableSize) return;
  Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  if (h.FlightMode == 0) return;
  const double dx = static_cast<double>(h.DrawX) - h.DestDrawX;
  const double dy = static_cast<double>(h.DrawY) - h.DestDrawY;
  h.FlightLeft = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  // The 0.001 added to the span below keeps a span of 0 from dividing by zero.
  const double span = h.FlightSpan;
  double height = std::nearbyint((0.5 - std::fabs(h.FlightLeft / (span + 0.001) - 0.5)) * span * 1.7);
  // A fighter farther from its destination than the span yields a negative height. It has to
  // become 0 before the pow calls, since a negative base with a fractional exponent gives no
  // number.
  if (height < 0 || height > 255) height = 0;
  if (h.FlightMode == 1) height = std::nearbyint(height - std::pow(height, 1.8) * 0.007) + 130;
  if (h.FlightMode == 2) height = std::nearbyint(height - std::pow(height, 2.3) * 0.003) + 150;
  if (height < -10) height = -10;
  h.FlightHeight = static_cast<int32_t>(height);
}

void TQM_Fight::SyncOwnVitals() {
  if (BattleKindAmong(BattleKind, {11, 13, 15, 19}) || !vr_Role1) return;
  Human& own = PlayerTable[0];
  if (own.Life != vr_Role1->FQi) own.Life = vr_Role1->FQi;
  const int32_t inner = vr_Role1->FInnerForce;
  // A loss is taken over at once, while a gain waits until the reaction counter is back at 0.
  // Several quick gains therefore show up as one later rise to the latest value.
  if (inner < own.InnerForce) {
    own.InnerForce = inner;
  } else if (own.ReactionCounter2 == 0 && inner > own.InnerForce) {
    // A rise shows its reaction once; the services run the counter back to 0.
    own.ReactionCounter2 = 1;
    own.InnerForce = inner;
  }
}

// Copies counters 1 to 27 from the own role, leaving entry 0 alone, then starts the automatic
// state if counter 10 is set. The CompanionAuto check lets the switch happen once; a second pass
// would save camp 3 over the camp to be given back.
void TQM_Fight::SyncOwnStatus() {
  Human& own = PlayerTable[0];
  if (vr_Role1)
    for (int32_t k = 1; k <= 27; ++k) own.StatusCounters[static_cast<size_t>(k)] = vr_Role1->StatusCounter(k);
  if (own.StatusCounters[10] == 0 || CompanionAuto != 0) return;
  if (!OwnFighterReady()) {
    // Confusion takes over at the next standing step the fighter is ready.
    StatusSyncWanted = 1;
    return;
  }
  // The old camp must be saved before it is overwritten, because SavedCamp is what the return to
  // the former side relies on.
  own.SavedCamp = own.Camp;
  own.Camp = 3;
  // Marks the switch, so that state 10 ending (message 225) gives the camp back.
  State10CampSwitch = 1;
  SendBattleRequest(214, 0, 0);
  own.CommandCode = 11;
  CompanionAuto = 1;
  SendBattleRequest(222, 0, 0);
  // A half-finished target choice is dropped before the turn ends, so no command mode stays open
  // under the automatic state.
  if (Command.CommandMode != 0) CancelTargeting();
  EndOwnTurn(true);
}

// Expects an item on the own cell, which StepOwnFighter checks before calling. The battle kinds
// are tested in order and return on their own, except that in kind 5 an item that is no tally
// falls through to the weight check at the end.
void TQM_Fight::PickUpCellItem() {
  const Human& own = PlayerTable[0];
  const BattleCellRecord& cell = CellRecord(own.Row, own.Col);
  const uint16_t item = cell.CellItem;
  if (BattleKindAmong(BattleKind, {23, 28, 31})) {
    SendBattleRequest(228, 0, 0);
    return;
  }
  if (BattleKindAmong(BattleKind, {11, 13, 15})) {
    if (siege_rules::IsTallyItem(item)) SendBattleRequest(228, 0, 0);
    return;
  }
  if (BattleKind == 19) {
    // The own arena record needs a free item slot for what lies here.
    const int32_t slot = arena_msg::SlotOfPlayer(OwnManIdNow(own));
    if (slot == 0) return;
    // The first slot with item id 0 is enough to send the request; a full record leaves the item
    // lying without a notice. The message is 9 bytes: two for the code, three words for item, row
    // and column, and the ground item byte.
    for (const TArenaItemSlot& held : ArenaPlayerAt(slot).FItems)
      if (held.FItemId == 0) {
        std::string raw{'\xD1', '\x04'};
        PutStepWord(raw, item);
        PutStepWord(raw, own.Row);
        PutStepWord(raw, own.Col);
        raw.push_back(static_cast<char>(cell.GroundItemByte));
        SendStepRaw(raw);
        return;
      }
    return;
  }
  if (BattleKind == 5 && siege_rules::IsTallyItem(item)) {
    if (SiegeOver != 0)
      StepNotice(GBK("胜败已定,无法捡拾虎符"));
    else if (vr_Role1 && vr_Role1->CountCarriedItems(false) < kMaxCarriedEntries)
      SendBattleRequest(228, 0, 0);
    else
      StepNotice(GBK("空间不足"));
    return;
  }
  if (!vr_Role1) return;
  const int32_t weight = vr_Role1->CarriedWeight() + ItemRecordOfId(item).Weight;
  const bool special = item >= 58027 && item <= 58030;
  const bool hqMap = BattleKind == 12 && MapId >= 9601 && MapId <= 9603;
  // The item's own weight is already in the sum, so a load that reaches the limit exactly is still
  // accepted.
  if (weight <= vr_Role1->MaxLoad()) {
    if (!special)
      SendBattleRequest(228, 0, 0);
    else if (hqMap)
      StepNotice(GBK("负重不足,无法捡拾"));
  } else if (!special || hqMap) {
    StepNotice(GBK("负重不足,无法捡拾"));
  }
}

// Takes out the slack left by the arrival test by putting the sprite on its cell's exact spot. A
// cell at ScreenX 500 with ViewX 100 gives DrawX 500 - 81 - 100 = 319. The standing position is
// set along with it, so the two agree after a walk.
void TQM_Fight::SnapToOwnCell(Human& H) {
  const BattleCellRecord& at = CellRecord(H.Row, H.Col);
  H.DrawX = at.ScreenX - 81 - ViewX;
  H.DrawY = at.ScreenY - 91 - ViewY;
  H.StandDrawX = H.DrawX;
  H.StandDrawY = H.DrawY;
  H.FlightLeft = 0;
}

// Replays a saved choice through the same calls for every source: continuous action, repeat and
// server automatic. Level 1 runs the command directly, while other levels restore the mode and
// both sub-entry fields before choosing.
void TQM_Fight::RepeatRememberedCommand(uint8_t Level, uint8_t CommandId, uint8_t SubEntry) {
  if (Level == 1) {
    Command.PointedCommand = CommandId;
    RunSelectedCommand(false);
    return;
  }
  Command.CommandMode = CommandId;
  Command.PointedSubEntry = SubEntry;
  Command.SelectedSubEntry = SubEntry;
  ChooseSubEntry();
}

void TQM_Fight::StepOwnStanding() {
  Human& own = PlayerTable[0];
  // Phase 1 is tested before phase 0, so centring and the reach marking fall into two successive
  // steps. Phase 2 then keeps both from running again.
  if (ViewPhase == 1) {
    MarkReach(0, 0);
    BuildMoveCostField(own.Row, own.Col, own.Camp, own.MoveRange, 0);
    ViewPhase = 2;
  }
  if (ViewPhase == 0) {
    // The mouse counts as centred, so no edge scrolling starts at once.
    if (ViewMode != 6) {
      MouseX = 400;
      MouseY = 300;
    }
    CenterView(own.DrawX, own.DrawY);
    ViewPhase = 1;
  }
  const bool hqBattle =
      BattleKindAmong(BattleKind, {5, 11, 13, 15}) || (BattleKind == 12 && MapId >= 9601 && MapId <= 9603);
  if (hqBattle && ViewMode == 6) {
    // Once the latch is set the view is no longer centred here, even if the timer is started anew.
    if (WatchLatch == 0 && SharedTimer6.ElapsedMs() < kWatchCentringMs)
      CenterView(own.DrawX, own.DrawY);
    else
      WatchLatch = 1;
  }
  if (StatusSyncWanted != 0) {
    // The flag is cleared before the calls because SyncOwnStatus may set it again to ask for
    // another try. Clearing it afterwards would lose that request.
    StatusSyncWanted = 0;
    SyncOwnVitals();
    SyncOwnStatus();
  }
  const bool entryBusy = Command.RepeatPending != 0 || ServerAuto.On != 0;
  const bool paused = GmView != 0;
  // Continuous action: the saved command path runs again on its cell each
  // time the own fighter is ready; a refused command or row ends it.
  if (ContinuousOn != 0 && OwnFighterReady() && !entryBusy && Command.CommandMode == 0 && own.PendingAction == 0 &&
      ViewMode != 6 && !paused) {
    HoverRow = ContinuousRow;
    HoverCol = ContinuousCol;
    RepeatRememberedCommand(ContinuousLevel, ContinuousPath[1], ContinuousPath[2]);
    MarkReach(3, 0);
    // Both conditions are read again, since replaying the command can end the continuous action or
    // leave no command mode open.
    if (ContinuousOn != 0 && Command.CommandMode != 0) IssueActionAtCell();
    return;
  }
  if (OwnFighterReady() && !entryBusy && Command.CommandMode == 0 && ViewMode != 6 && !paused) AutoActWanted = 1;
  if (own.CompanionIndex >= 0 && own.CompanionIndex < kTableSize) {
    const Human& companion = NpcTable[static_cast<size_t>(own.CompanionIndex)];
    if (companion.TypeId == kCompanionFighterType) {
      // A companion fighter overrides the automatic action just requested above, and request 226
      // goes out instead while it has no pending action.
      AutoActWanted = 0;
      if (CompanionAuto == 0 && companion.PendingAction == 0) SendBattleRequest(226, 0, 0);
    }
  }
  if (!OwnFighterReady() || !entryBusy) return;
  if (Command.RepeatPending != 0) {
    // Cleared before the replay so that one request runs once. This path restores the command and
    // its reach marks, whereas the server's path below also acts on its given cell at once.
    Command.RepeatPending = 0;
    RepeatRememberedCommand(Command.LastCommandLevel, Command.LastCommand, Command.LastSubEntry);
    MarkReach(0, 0);
  }
  if (ServerAuto.On != 0) {
    ServerAuto.On = 0;
    HoverRow = ServerAuto.Row;
    HoverCol = ServerAuto.Col;
    RepeatRememberedCommand(ServerAuto.Level, ServerAuto.Command, ServerAuto.SubEntry);
    MarkReach(3, 0);
    IssueActionAtCell();
  }
}

void TQM_Fight::StepOwnFighter() {
  Human& own = PlayerTable[0];
  if (own.Present != 0 && own.Dead == 0) {
    // Holds the position before the step; the subtraction at the end turns it into old minus new.
    // A walk from 400 to 409 leaves -9.
    ScrollX1 = own.DrawX;
    ScrollY1 = own.DrawY;
    if (own.AtRest == 0) {
      FollowPath(1, 0);
      StepSprite(1, 0);
      StepFlight(1, 0);
      if (std::abs(own.DrawX - own.DestDrawX) <= kArrivalSlackPx &&
          std::abs(own.DrawY - own.DestDrawY) <= kArrivalSlackPx) {
        own.AtRest = 1;
        if (BattleKind == 19) {
          std::string raw{'\xD1', '\x0C'};
          PutStepWord(raw, own.Row);
          PutStepWord(raw, own.Col);
          SendStepRaw(raw);
        }
        if (CellRecord(own.Row, own.Col).CellItem != 0) PickUpCellItem();
        own.FlightMode = 0;
        // Value 1 is the walking state that an arrival ends. Other values belong to actions still
        // under way and are kept.
        if (own.PendingAction == 1) own.PendingAction = 0;
        SnapToOwnCell(own);
        TriggerTrapsAt(own.Row, own.Col, own.Camp);
        UpdateSeeThroughObjects();
        FightersMoved = 1;
        if (!BattleKindAmong(BattleKind, {5, 11, 13, 15, 19})) EndCheckOnArrival = 1;
      }
    }
    // Tested after the walk and not as its else branch, so a fighter that has just arrived gets
    // its standing step at once.
    if (own.AtRest == 1) StepOwnStanding();
    // The sprite's movement in this step, which the view follows.
    ScrollX1 -= own.DrawX;
    ScrollY1 -= own.DrawY;
  }
  // Entry 0 is the own fighter, handled above. The others arrive in the same way but without the
  // pick-up, the see-through update and the end check.
  for (int32_t i = 1; i < PlayerCount; ++i) {
    Human& h = PlayerTable[static_cast<size_t>(i)];
    if (h.Present == 0 || h.Dead != 0 || h.AtRest != 0) continue;
    h.PendingAction = 1;
    FollowPath(1, i);
    StepSprite(1, i);
    StepFlight(1, i);
    if (std::abs(h.DrawX - h.DestDrawX) <= kArrivalSlackPx && std::abs(h.DrawY - h.DestDrawY) <= kArrivalSlackPx) {
      h.AtRest = 1;
      h.FlightMode = 0;
      if (h.PendingAction == 1) h.PendingAction = 0;
      SnapToOwnCell(h);
      TriggerTrapsAt(h.Row, h.Col, h.Camp);
      FightersMoved = 1;
    }
  }
  // Stands outside the check on the own fighter, so the timers also run out while it is dead or
  // absent.
  StepTimedEffects();
}

void TQM_Fight::StepTimedEffects() {
  Human& own = PlayerTable[0];
  if (BattleKind == 15 && vr_Role1 && vr_Role1->FOwnEffectKind == 8 &&
      vr_NowTime - vr_Role1->FOwnEffectTick >= kTimedMoveRangeMs) {
    own.MoveRange = 4;
    // Clearing the kind makes the expiry run once; otherwise the move range would be forced to 4
    // on every later step.
    vr_Role1->FOwnEffectKind = 0;
    vr_Role1->FOwnEffectTick = 0;
  }
  if (BattleKind != 11 && BattleKind != 13) return;
  const bool longPills = BattleKind == 13 && !(MapId >= 9601 && MapId <= 9603);
  const std::string* const pillNames[3] = {&GBK("狂暴丹"), &GBK("铁甲丸"), &GBK("不平衡慢跑鞋")};
  for (size_t t = 0; t < 3; ++t) {
    std::unique_ptr<TGTime>& timer = PillTimers[t];
    if (!timer) continue;
    // Kind 13 outside maps 9601 to 9603 gives 60 seconds, and 120 for the third timer. Kind 11 and
    // those three maps give 30 seconds for all three.
    const uint32_t limit = longPills ? (t == 2 ? 120000u : 60000u) : 30000u;
    if (timer->ElapsedMs() < limit) continue;
    // The notice reads the timer's text, so it has to come before the reset that destroys the
    // timer.
    StepNotice(timer->Text + GBK("使用") + *pillNames[t] + GBK("结束"));
    timer.reset();
    if (t == 2 && BattleKind == 13 && vr_SceneCtrl) {
      // The running shoes' range ends: the role kind's own range again (the
      // role kinds as message 169/37 assigned them).
      for (const Tvr_SceneCtrl::TRoleChoice& e : vr_SceneCtrl->RoleKindSlots)
        if (e.ManId == own.ManId) {
          // Role numbers start at 1 and the table at 0, so role 3 reads entry 2. A number outside
          // the table leaves the move range as it is.
          if (e.RoleNumber >= 1 && e.RoleNumber <= kBattleRoleCount)
            own.MoveRange = BattleRoleTable()[static_cast<size_t>(e.RoleNumber - 1)].MovePoints;
          break;
        }
    }
  }
}
