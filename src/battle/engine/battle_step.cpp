// The battle step driver and the battle step: the view reset at battle
// entry, the ten set-up calls, the per-frame entry, the pacing of the own
// martial-art requests, the step's fixed phases, the short per-fighter effect
// counters and the merged fighter table.
#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/move_timing.h"
#include "battle/engine/qm_fight.h"

namespace {

constexpr uint32_t kStepGateMs = 40;
constexpr uint32_t kEndRecheckMs = 15000;

// The change of a bounce or floating offset at counter value C, before the
// counter advances: down, up, down again and a last small rise.
int32_t BounceChange(int32_t C) {
  if (C >= 1 && C <= 12) return -((13 - C) / 3);
  if (C >= 13 && C <= 22) return C / 7;
  if (C >= 23 && C <= 30) return -((31 - C) / 3);
  if (C >= 31 && C <= 35) return 1;
  return 0;
}

// A counter that runs 1..Last and then rests at 0; true when it ended.
bool AdvanceCyclic(uint8_t& Ticks, uint8_t Last) {
  if (Ticks == 0) return false;
  if (Ticks == Last) {
    Ticks = 0;
    return true;
  }
  ++Ticks;
  return false;
}

// A counter with a bounce curve on its offset; Flag clears when it ends.
void AdvanceBounce(uint8_t& Ticks, int32_t& Offset, uint8_t& Flag, uint8_t Last) {
  if (Ticks == 0) return;
  Offset += BounceChange(Ticks);
  if (AdvanceCyclic(Ticks, Last)) Flag = 0;
}

void StepTrailOf(Human& H) {
  if (H.TrailTicks == 0) return;
  for (int32_t k = 29; k >= 0; --k) H.Trail[static_cast<size_t>(k + 1)] = H.Trail[static_cast<size_t>(k)];
  H.Trail[0] = H.Dead != 0 ? 0 : H.TrailInput;
  H.TrailInput = 0;
  ++H.TrailTicks;
  if (H.TrailTicks >= 30) {
    H.TrailTicks = 0;
    H.TrailFlag = 0;
  }
}

// The counters both tables run: the caption timer and the bounce.
void StepSharedCounters(Human& H) {
  if (H.EffectTicksB != 0) {
    ++H.EffectTicksB;
    if (H.EffectTicksB >= 30) {
      H.EffectTicksB = 0;
      H.ActionCaption.clear();
    }
  }
  AdvanceBounce(H.BounceTicks, H.BounceOffset, H.BounceLinked, 35);
}

// The counters only player fighters run.
void StepPlayerCounters(Human& H) {
  AdvanceCyclic(H.EffectTicksC, 29);
  AdvanceCyclic(H.EffectTicksD, 29);
  AdvanceCyclic(H.EffectTicksE, 29);
  // G (the shield hit) counts from 0 while the carried shape is there.
  if (H.ShieldNpc != 0 && H.ShieldLife > 0) {
    if (H.EffectTicksG == 29) {
      H.EffectTicksG = 0;
      H.EffectResetG = 0;
    } else {
      ++H.EffectTicksG;
    }
  }
  if (AdvanceCyclic(H.EffectTicksH, 29)) H.EffectResetH = 0;
  AdvanceCyclic(H.EffectTicksF, 29);
  if (H.StreakTicks != 0) {
    if (H.PicKind != 6) ++H.StreakTicks;
    if (H.StreakTicks >= 30) H.StreakTicks = 0;
  }
  StepSharedCounters(H);
  AdvanceBounce(H.FloatTicksA, H.FloatOffsetA, H.FloatFlagA, 54);
  AdvanceBounce(H.FloatTicksB, H.FloatOffsetB, H.FloatFlagB, 35);
  if (AdvanceCyclic(H.FloatTicksC, 35)) H.FloatFlagC = 0;
  AdvanceBounce(H.FloatTicksD, H.FloatOffsetD, H.FloatFlagD, 35);
}

}  // namespace

void TQM_Fight::ResetView() {
  ScriptBase = 0;
  TurnStamp = -1000;
  TurnTimer.Restart();
  FrameTimer.Restart();
  EndTimer.Restart();
  ScriptTimer.Restart();
  StepTimer.Restart();
  SharedTimer6.Restart();
  ViewX = 0;
  ViewY = 0;
  GridOriginX = AreaExtentX / 2 - 96;
  GridOriginY = -(AreaExtentY / 2);
  // The grid holds rows and columns 0..250: an area beyond it is cut there,
  // as the cell layout does.
  const int32_t rows = AreaExtentY / 16;
  if (rows < 0 || rows >= kGridSide)
    WriteErrorLog("battle view: area height " + std::to_string(AreaExtentY) + " outside the grid, cut to 0..250");
  GridMax = static_cast<uint8_t>(std::clamp<int32_t>(rows, 0, kGridSide - 1));
  // A reset view has no talk line over it: the flag that hides the command
  // bar for a line goes with the old view.
  if (QM) QM->TalkShowing = 0;
}

void TQM_Fight::SetupBattle() {
  SetupCommandBar();
  SetupOwnFighter();
  SetupNpcFighters();
  RecountFighters();
  LayoutCells();
  KeepFightersOnGrid(*this);
  PlaceFightersAtStart();
  CountPlayersByCamp();
  RebuildFighterList();
  if (ViewMode != 5 && ViewMode != 6 && ViewMode != 8) RecountFighters();
  EndOwnTurn(true);
}

uint8_t TQM_Fight::FrameStep() {
  if (OwnLeft != 0) return OwnLeft;
  // ViewPhase never passes 2, so the step runs on every frame; the gate
  // stays for the order of its phases.
  if (StepTimer.ElapsedMs() > kStepGateMs || ViewPhase <= 2) {
    RunStep();
    AccumulateReadiness();
    StepTimer.Advance();
    if (!QM || QM->MarkerDone == 0) HighlightBuildingGroupStep();
  }
  AdvanceActionFrames(false);
  RunBattleScript();
  ScrollView();
  SnapFightersToCells();
  return 0;
}

int32_t TQM_Fight::OwnActionInterval() {
  const Human& own = PlayerTable[0];
  if (StampedActionId != own.ActionId) return 0;
  const bool speedArt = OwnKnowsSpeedArt();
  int32_t s = speedArt ? SpeedStepByLevel(static_cast<uint16_t>(own.ActionLevel)) : 10;
  if (IsUnslowedArt(own.ActionId)) s = 0;
  OwnMoveTime = MoveTime(own.ActionId, s);
  if (speedArt || s == 0) return OwnMoveTime + 500 / (11 - s);
  return OwnMoveTime + 500;
}

void TQM_Fight::StepTrails() {
  for (int32_t i = 0; i < PlayerCount; ++i) {
    Human& h = PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0) StepTrailOf(h);
  }
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human& h = NpcTable[static_cast<size_t>(i)];
    if (h.Present != 0) StepTrailOf(h);
  }
}

void TQM_Fight::RunStep() {
  if (RebuildWanted != 0) RebuildFighterList();
  StepTrails();
  for (int32_t i = 0; i < PlayerCount; ++i) {
    Human& h = PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0) StepPlayerCounters(h);
  }
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human& h = NpcTable[static_cast<size_t>(i)];
    if (h.Present != 0) StepSharedCounters(h);
  }
  StepOwnFighter();
  StepNpcs();
  if (FightersMoved != 0 || NpcsMoved != 0) ShowMoveReach();
  TowersStep();
  GuardItemTick();
  if (FormationLaid != 0 && (FightersMoved != 0 || OwnActed != 0)) FormationReachStep();
  if (FightersChanged != 0 || FightersMoved != 0 || NpcsMoved != 0) UpdateMarkFlags();
  if (EndCheckOnArrival != 0 || EndCheckWanted != 0 || (EndCode != 0 && EndTimer.ElapsedMs() > kEndRecheckMs))
    CheckBattleEnd();
  RebuildFighterList();
  RebuildWanted = 0;
  FightersChanged = 0;
  EndCheckOnArrival = 0;
  OwnActed = 0;
  FightersMoved = 0;
  NpcsMoved = 0;
}

void TQM_Fight::RebuildFighterList() {
  const int32_t players = std::min<int32_t>(PlayerCount, kTableSize);
  const int32_t npcs = std::min<int32_t>(NpcCount, kTableSize);
  for (int32_t i = 0; i < players; ++i) {
    Human& m = MergedTable[static_cast<size_t>(i)];
    m = PlayerTable[static_cast<size_t>(i)];
    m.TableNo = 1;
  }
  for (int32_t j = 0; j < npcs; ++j) {
    Human& m = MergedTable[static_cast<size_t>(players + j)];
    m = NpcTable[static_cast<size_t>(j)];
    m.TableNo = 2;
  }
}
