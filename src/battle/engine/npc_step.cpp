// The NPC phase of the battle step: moving NPCs walk and land, standing ones
// get their AI turn (throttled for large battles); idle NPCs face the nearest
// enemy. And the death of a fighter whose life ran out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "world/own/role.h"

namespace {

constexpr int32_t kStepAiPerStep = 40;
constexpr int32_t kLandingSlackPx = 10;

bool StepTypeIn(int32_t T, int32_t Lo, int32_t Hi) {
  return T >= Lo && T <= Hi;
}


// The status counters that stun: no AI turn while any runs.
bool Stunned(const Human& N) {
  return N.StatusCounters[3] != 0 || N.StatusCounters[6] != 0 || N.StatusCounters[9] != 0;
}

}  // namespace

void TQM_Fight::StepNpcs() {
  if (GmView != 0) return;
  const int32_t count = std::min<int32_t>(NpcCount, kTableSize);
  const bool linked = vr_Commute && vr_Commute->FGameConnected && !(vr_StageCtrl && vr_StageCtrl->FNpcAiHold != 0);
  for (int32_t i = 0; i < count; ++i) {
    Human& n = NpcTable[static_cast<size_t>(i)];
    if (n.Present == 0 || n.Dead != 0) continue;
    if (n.AtRest == 0) {
      FollowPath(2, i);
      StepSprite(2, i);
      StepFlight(2, i);
      if (std::abs(n.DrawX - n.DestDrawX) <= kLandingSlackPx && std::abs(n.DrawY - n.DestDrawY) <= kLandingSlackPx) {
        n.AtRest = 1;
        n.FlightMode = 0;
        if (n.PendingAction == 1) n.PendingAction = 0;
        SnapToOwnCell(n);
        TriggerTrapsAt(n.Row, n.Col, n.Camp);
        const bool goal1 = EndRule.GoalRow1 != 0 && EndRule.GoalCol1 != 0;
        const bool goal2 = EndRule.GoalRow2 != 0 && EndRule.GoalCol2 != 0;
        if (goal1 || goal2) CheckBattleEnd();
        NpcsMoved = 1;
      }
      continue;
    }
    CheckCreatureEscape(i);
    if (n.Present == 0) continue;
    // The draw is taken for every standing NPC, so that the number of draws
    // does not depend on the other conditions.
    const bool picked = static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(std::max(count, 1)))) <
                        kStepAiPerStep;
    const int32_t t = n.TypeId;
    const bool turn = linked && AiHold[0] == 0 && AiHold[1] == 0 && picked && !Stunned(n) &&
                      !StepTypeIn(t, 44009, 44013) && !StepTypeIn(t, 44019, 44021) &&
                      !((t == 60236 || t == 60237) && n.Life < 2);
    if (!turn) continue;
    if (BattleKind == 19 && (n.Kind19Stops[0] == 1 || n.Kind19Stops[1] == 1 || n.Kind19Stops[2] == 1)) return;
    RunNpcAi(i);
    FaceNearestEnemy(i);
  }
}

void TQM_Fight::FaceNearestEnemy(int32_t NpcIndex) {
  if (DrivesNpcs == 0) return;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  const int32_t t = n.TypeId;
  if (t == 42102 || t == kCompanionFighterType || t == 44001 || t == 44002 || t == 44008 || StepTypeIn(t, 47001, 49999)) return;
  if (n.Camp == 0 || n.ReactionCounter != 0 || n.PendingAction == 1) return;
  if (!NpcActsThisStep(NpcIndex)) return;
  if (n.TargetKind != 1 && n.TargetKind != 2) return;
  // Early in the script or while paused no other fighter is a candidate; the
  // NPC still turns toward its target.
  const bool scanning = ScriptTimer.ElapsedMs() > 1500 && GmView == 0;
  int32_t f = n.TargetIndex;
  const auto distanceTo = [&](int32_t M) {
    const Human& e = MergedTable[static_cast<size_t>(M)];
    return CellDistance(n.Row, n.Col, e.Row, e.Col);
  };
  const int32_t total = std::min<int32_t>(PlayerCount + NpcCount, kMergedSize);
  for (int32_t m = 0; m < total && scanning; ++m) {
    const Human& e = MergedTable[static_cast<size_t>(m)];
    if (e.Present == 0 || e.Dead != 0 || e.Camp == n.Camp) continue;
    const int32_t d = distanceTo(m);
    if (d > 10) continue;
    if (f < 0 || f >= kMergedSize || d < distanceTo(f)) f = m;
  }
  if (f < 0 || f >= kMergedSize) return;
  const Human& e = MergedTable[static_cast<size_t>(f)];
  n.Facing = FacingBetween(e.DrawX, e.DrawY, n.DrawX, n.DrawY, n.Facing);
}

void TQM_Fight::CheckFighterDeath(int32_t Index, int32_t Table) {
  if (Index < 0 || Index >= kTableSize) throw vd::RangeError("fighter index outside 0..249");
  if (Table != 1 && Table != 2) throw vd::RangeError("fighter table other than 1 or 2");
  Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  if (h.Present == 0 || h.Life > 0 || h.Dead != 0) return;
  const uint8_t ownCamp = PlayerTable[0].Camp;
  // A fallen layer's formation goes with it, for every fighter of its camp.
  if (Table == 1 && h.LaidFormation != 0) DissolveFormation(Index);
  if (Table == 1) ClearSpecialFormation(Index);
  if (Table == 1 && h.MemberFormation != 0 && h.Camp == ownCamp) CheckFormationMembers();
  h.Life = 0;
  h.Dead = 1;
  h.PendingAction = 0;
  h.Readiness = 0;
  h.ActionRow = h.ActionCol = 0;
  h.ReactionCounter = 0;
  h.ReactionCounter2 = 0;
  h.ActionArmed = 0;
  // The floating texts, the picture over it and its glow and sparks end by
  // their own frames or the server's marks.
  if (Table == 1) {
    h.HoldsTally = 0;
    h.HoldsTally2 = 0;
    h.EffectTicksG = 0;
    h.EffectResetG = 0;
    h.EffectTicksH = 0;
    h.EffectResetH = 0;
    // A rest (or any command) ordered before the fall is over: revived, the
    // fighter's gauge fills at the plain pace again.
    h.CommandCode = 0;
    if (Index == 0) {
      Command.CommandMode = 0;
      Command.SelectedSubEntry = 0;
      Command.PointedSubEntry = 0;
    }
    UnmarkFootprint(1, h.Row, h.Col, h.Camp, 0);
    if (h.CompanionIndex >= 0 && h.CompanionIndex < kTableSize) {
      Human& c = NpcTable[static_cast<size_t>(h.CompanionIndex)];
      if (c.TypeId == kCompanionFighterType) c.Life = 0;
    }
    EndCheckWanted = 1;
    FightersMoved = 1;
    FightersChanged = 1;
    EndCheckOnArrival = 1;
    return;
  }
  h.TargetIndex = -1;
  if (BattleKind == 14 && MapId == 1736603) h.ShapeUnits = 2;
  if (BattleKind == 29) {
    if (QM) --QM->FLivingNpcCount;
    h.ShapeUnits = 2;
  }
  if (StepTypeIn(h.TypeId, 50001, 50005)) ViewShake = 0;
  h.StatusCounters = {};
  UnmarkFootprint(1, h.Row, h.Col, h.Camp, h.ShapeCode);
  const Human& own = PlayerTable[0];
  if (h.Camp != own.Camp && h.OwnerId == 0 && vr_Role1 && vr_Role1->FCombatExp > 500) {
    // The last enemy slain, which request 233 can bring in.
    AddNpcRd.TypeId = h.TypeId;
    AddNpcRd.Name = h.Name;
  }
  const bool siegeKind =
      BattleKind == 5 || BattleKind == 7 || BattleKind == 11 || BattleKind == 13 || BattleKind == 15;
  if (!siegeKind && (StepTypeIn(h.TypeId, 39035, 39037) || h.TypeId == 42102) && h.OwnerId == own.ManId) {
    EndCode = 11;
    EndTimer.Restart();
  }
  EndCheckWanted = 1;
  NpcsMoved = 1;
  FightersChanged = 1;
  EndCheckOnArrival = 1;
}
