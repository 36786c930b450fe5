// The services the frame entry runs beside the battle step: the readiness
// gauge, the 75 ms action frames with their captions and reports, the talk
// script of the battle map, the re-snap of drawing positions; and the small
// operations around the own turn.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/game_set.h"
#include "base/file_log.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_event_pack.h"

namespace {

constexpr uint32_t kActionFrameMs = 75;
// One phase of an action lasts eight frames, about 600 ms at 75 ms each.
constexpr int32_t kFramesPerPhase = 8;
// FillGauge holds a fighter at one below this value while an action is pending.
constexpr uint8_t kReadyAt = 43;
constexpr size_t kCaptionBytes = 30;

bool AnyStatusSet(const Human& H, std::initializer_list<int32_t> Indices) {
  for (int32_t k : Indices)
    if (H.StatusCounters[static_cast<size_t>(k)] != 0) return true;
  return false;
}

bool AttackPending(const Human& H) {
  return H.PendingAction >= 2 && H.PendingAction <= 6;
}

// Adds a tenth of the status, sign ignored, to the base and stops at 200. Status 350 with base 100
// gives 135, status 1500 gives 200.
int32_t SlowDelay(int16_t Status5, int32_t Base) {
  return std::min(std::abs(Status5 / 10) + Base, 200);
}

// The milliseconds the own fighter's statuses add to each readiness point.
int32_t OwnStatusDelay(Human& Own, uint8_t Kind) {
  // In these battle kinds Slowness is the only source of delay. It is also copied into status 5,
  // so this call changes the fighter and is more than a query.
  if (BattleKindAmong(Kind, {11, 13, 15})) {
    Own.StatusCounters[5] = static_cast<int16_t>(Own.Slowness);
    return Own.Slowness != 0 ? 40 : 0;
  }
  if (Kind == 19) return 0;
  const auto s = [&](size_t k) { return static_cast<int32_t>(Own.StatusCounters[k]); };
  // The first match wins and delays are not added up, so the order of these tests is their
  // priority. A fighter with statuses 6 and 9 gets 1400, not 2200.
  if (s(6) != 0) return 1400;
  if (s(9) != 0) return 800;
  // Status 21 is split over two places. From 51 up it is tested here, giving 210 up to 100, 300 up
  // to 150 and 450 above; values from 1 to 50 give way to statuses 3, 19, 5 and a status 23 above
  // 150.
  if (s(21) >= 51) return s(21) <= 100 ? 210 : (s(21) <= 150 ? 300 : 450);
  if (s(3) != 0 || s(19) != 0) return 200;
  if (s(5) != 0) return SlowDelay(Own.StatusCounters[5], 100);
  if (s(23) > 150) return 150;
  if (s(21) >= 1 && s(21) <= 25) return 90;
  if (s(21) >= 26 && s(21) <= 50) return 150;
  if (AnyStatusSet(Own, {11, 12, 13, 16, 17, 18, 20, 26})) return 90;
  if (Own.CommandCode == 9) return 40;
  if (AttackPending(Own)) return 20;
  // Even an unhindered own fighter gets 10 ms a point, where an NPC gets 0.
  return 10;
}

// An NPC's delay; the own companion shares its owner's state.
int32_t NpcStatusDelay(const Human& Npc, const Human* Owner) {
  // A companion with Untargetable set skips this block and is treated like any other NPC.
  if (Npc.TypeId == kCompanionFighterType && Npc.Untargetable == 0) {
    // The owner's statuses 6, 9, 3 and 5 slow the companion before its own are looked at. Owner is
    // null when the NPC's owner index names no player slot.
    if (Owner) {
      if (Owner->StatusCounters[6] != 0) return 1400;
      if (Owner->StatusCounters[9] != 0) return 800;
      if (Owner->StatusCounters[3] != 0) return 200;
      if (Owner->StatusCounters[5] != 0) return SlowDelay(Owner->StatusCounters[5], 100);
    }
    if (AnyStatusSet(Npc, {11, 12, 13, 16, 17, 18, 20})) return 90;
    if (Owner && Owner->CommandCode == 9) return 40;
    if (AttackPending(Npc)) return 20;
    return 0;
  }
  if (Npc.StatusCounters[6] != 0) return 1000;
  if (Npc.StatusCounters[9] != 0) return 400;
  // Status 3 costs an ordinary NPC more than status 9, yet 9 is tested first: with both set the
  // delay is 400, not 600.
  if (Npc.StatusCounters[3] != 0) return 600;
  if (Npc.StatusCounters[5] != 0) return SlowDelay(Npc.StatusCounters[5], 90);
  if (Npc.CommandCode == 9) return 40;
  if (AttackPending(Npc)) return 20;
  return 0;
}

// Fills one gauge from the time since its last fill.
void FillGauge(Human& H, int32_t Delay, bool Own) {
  // A fighter without a timer never gains readiness here.
  if (!H.ActionTimer) return;
  int64_t m = H.ActionTimer->ElapsedMs();
  if (Own) m += H.ReadinessRemainder;
  // The milliseconds one point costs. With divisor 90 and delay 10, an elapsed 250 ms yields 250 /
  // 100 = 2 points.
  const int64_t perPoint = static_cast<int64_t>(H.SpeedDivisor) + Delay;
  // Not a whole point yet: the timer keeps running, so no time is lost.
  if (m <= perPoint) return;
  // The server sets the divisor: a sum of 0 or less fills nothing, as a
  // divisor of 0 does.
  if (H.Dead == 0 && H.SpeedDivisor != 0 && perPoint > 0) {
    const int64_t r = H.Readiness + m / perPoint;
    // The gauge is one byte, so the sum is formed in 64 bits and stopped at 255 before it is
    // stored.
    if (r >= 255) {
      H.Readiness = 255;
    } else {
      H.Readiness = static_cast<uint8_t>(r);
      if (Own) H.ReadinessRemainder = static_cast<int32_t>(m % H.SpeedDivisor);
      // A fighter whose previous action still runs waits just short.
      if (H.PendingAction != 0 && H.Readiness >= kReadyAt) H.Readiness = kReadyAt - 1;
    }
  }
  // Reached for a dead fighter too, so the time he lay dead is not paid out as readiness later.
  H.ActionTimer->Advance();
}

bool IsBuildingNpc(int32_t Type) {
  // Type 44008 lies between the first two ranges and does not count as a building.
  return (Type >= 44003 && Type <= 44007) || (Type >= 44009 && Type <= 44999) || (Type >= 41391 && Type <= 41399);
}

std::string CaptionOf(int32_t ActionId) {
  if (!vr_KFManager) return std::string();
  const std::string name = vr_KFManager->GetSkillName(ActionId);
  // The cut point is sought in the GBK text so that a two-byte character is not split at the
  // 30-byte limit.
  return name.substr(0, vd::GbkCutPoint(name, kCaptionBytes));
}

// 0 means idle. A counter started at 1 climbs to 12 and falls back to 0 on the next step.
void AdvanceReaction(uint8_t& Counter) {
  if (Counter == 0) return;
  ++Counter;
  if (Counter >= 13) Counter = 0;
}

}  // namespace

// Action 1 is the lowest bit: mask 5 allows actions 1 and 3. The range test comes first and
// refuses an N of 0 before it could become a negative shift.
bool ActionAllowedByMask(uint8_t N, uint8_t Mask) {
  return N >= 1 && N <= 8 && ((Mask >> (N - 1)) & 1) != 0;
}

// Fills the own gauge and those of the present NPCs; the other players' gauges are not touched
// here. Nothing fills while disconnected or while a talk is showing.
void TQM_Fight::AccumulateReadiness() {
  if (!vr_Commute || !vr_Commute->FGameConnected) return;
  if (QM && QM->TalkShowing != 0) return;
  Human& own = PlayerTable[0];
  int32_t delay = OwnStatusDelay(own, BattleKind);
  // Replaces whatever delay the statuses gave. OwnStatusDelay still has to run first, because it
  // may update status 5.
  if (vr_Role1 && vr_Role1->FSchoolSkillEffect.Active != 0) delay = 1;
  FillGauge(own, delay, true);
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human& npc = NpcTable[static_cast<size_t>(i)];
    if (npc.Present == 0) continue;
    const Human* owner = npc.OwnerIndex >= 0 && npc.OwnerIndex < kTableSize
                             ? &PlayerTable[static_cast<size_t>(npc.OwnerIndex)]
                             : nullptr;
    FillGauge(npc, NpcStatusDelay(npc, owner), false);
  }
}

// Force lets a step run before 75 ms have passed. It may then count 0 frames, but the reaction
// counters and the blink still move on by one.
void TQM_Fight::AdvanceActionFrames(bool Force) {
  const uint32_t elapsed = FrameTimer.ElapsedMs();
  if (elapsed <= kActionFrameMs && !Force) return;
  const auto frames = static_cast<int32_t>(elapsed / kActionFrameMs);
  // The longest lag between two steps of the battle, in whole action frames,
  // is what request 237 reports; it holds a byte, so a longer stall counts 255.
  MaxStepLag = static_cast<uint8_t>(std::max<int32_t>(MaxStepLag, std::min<int32_t>(frames, 255)));
  // In these battles the own action is reported at each phase change while action 2 to 6 is
  // pending and no report is held; elsewhere only action 3 on entering phase 2.
  const bool hqReports =
      BattleKindAmong(BattleKind, {11, 13, 15}) || (BattleKind == 12 && MapId >= 9601 && MapId <= 9603);

  // Table 1 own, 2 other players, 3 NPCs; 0 when the phase did not
  // advance, else the new phase.
  const auto advance = [&](Human& H, int32_t Table) -> uint8_t {
    uint8_t advanced = 0;
    H.FrameCounter += frames;
    if (H.FrameCounter >= kFramesPerPhase) {
      // Set to 0 rather than reduced by 8, so a stall of 20 frames still advances one phase and no
      // phase is skipped.
      H.FrameCounter = 0;
      // EffectTicksB is set at once, so the caption is built a single time as the action starts.
      if (H.ActionArmed == 1 && H.EffectTicksB == 0) {
        H.EffectTicksB = 1;
        H.CaptionActionId = H.ActionId;
        // The caption's rules, the last one first: battle kind 15 names every
        // action alike, over the kind-4 technique of arts 3607 and 3616 (a
        // name of the game's world, which the client leaves empty).
        if (Table == 3 && (H.ActionId == 385901 || H.ActionId == 385801))
          H.ActionCaption.clear();
        else if (BattleKind == 15)
          H.ActionCaption = GBK("丢置炸弹");
        else if (H.PendingAction == 4 && (H.ActionId / 100 == 3607 || H.ActionId / 100 == 3616))
          H.ActionCaption.clear();
        else
          H.ActionCaption = CaptionOf(H.ActionId);
        const auto len = static_cast<int32_t>(H.ActionCaption.size());
        // Shifts the caption left by half its width, reckoned per byte. For 8 bytes an NPC's
        // caption starts at DrawX + 93, the own one at DrawX + 96.
        H.CaptionX = Table == 3 ? H.DrawX - (len * 15) / 2 + 153 : H.DrawX - 7 * len + (Table == 1 ? 152 : 153);
        H.CaptionY = H.DrawY + 32;
      }
      // Takes phase 1 to 2 and 3 to 4. Phase 2 is not moved on here: the action stays there until
      // something else arms phase 3.
      if (H.ActionArmed == 1 || H.ActionArmed == 3) {
        ++H.ActionArmed;
        advanced = H.ActionArmed;
      } else if (H.ActionArmed == 4) {
        H.ActionArmed = 0;
        // Clearing the pending action also lifts the hold that FillGauge puts on the readiness
        // gauge.
        H.PendingAction = 0;
        H.ActionCol = H.ActionRow = 0;
        H.TargetCol = H.TargetRow = 0;
        H.AimCol = H.AimRow = 0;
        H.ActionTargetClass = 0;
        H.ActionId = 0;
        // Other players keep their action level; the own fighter and the NPCs lose it.
        if (Table != 2) H.ActionLevel = 0;
        // Only the own fighter's reach is cleared, together with its marks on the grid.
        if (Table == 1) {
          H.RangeSize = 0;
          H.AreaReach = 0;
          MarkReach(3, 0);
        }
      }
    }
    H.ShownFrame = static_cast<uint8_t>(H.FrameCounter);
    // The reactions move one step per call, however many frames have passed.
    AdvanceReaction(H.ReactionCounter);
    AdvanceReaction(H.ReactionCounter2);
    return advanced;
  };

  Human& own = PlayerTable[0];
  if (own.Present != 0) {
    const uint8_t phase = advance(own, 1);
    const bool report = hqReports ? own.PendingAction >= 2 && own.PendingAction <= 6 && OwnReportHeld == 0
                                  : own.PendingAction == 3 && phase == 2;
    // When phase 4 ends, advance returns 0, so clearing an action sends no report.
    if (phase != 0 && report) SendBattleRequest(223, 0, 0);
  }
  for (int32_t i = 1; i < PlayerCount; ++i) {
    // Slot 0 is the own fighter, already advanced above. The phase is ignored, as no report is
    // sent for other players.
    Human& h = PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0) advance(h, 2);
  }
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human& h = NpcTable[static_cast<size_t>(i)];
    if (h.Present == 0) continue;
    const uint8_t phase = advance(h, 3);
    // NPC reports are sent only while this client drives the NPCs, and not for buildings. The 1
    // goes with the NPC's index, where the own report passes zeros.
    if (phase == 2 && DrivesNpcs != 0 && h.PendingAction == 3 && !IsBuildingNpc(h.TypeId))
      SendBattleRequest(223, 1, static_cast<uint8_t>(i));
  }
  FrameTotal += frames;
  if (BlinkPhase != 0) {
    ++BlinkPhase;
    if (BlinkPhase >= 3) BlinkPhase = 0;
  }
  FrameTimer.Advance();
}

// Plays the talk script in the listed battle kinds. A line with a speaker hides the control form,
// sets how long it stays and centres the view; a line without one ends the talk and brings the
// form back.
void TQM_Fight::RunBattleScript() {
  if (!BattleKindAmong(BattleKind, {3, 6, 9, 18, 32})) return;
  if (ViewMode == 6) {
    if (QM) QM->TalkShowing = 0;
    return;
  }
  // The timer's counter selects the line and wraps to 0 after 255.
  ScriptLineIndex = static_cast<uint8_t>(ScriptTimer.Counter % 256);
  if (ScriptLineMs == 0) ScriptLineMs = 2000;
  if (ScriptTimer.ElapsedMs() <= static_cast<uint32_t>(std::max(ScriptLineMs, 0)) && ScriptLineIndex != 0) return;
  // An index past the end of the script counts as a line without a speaker and so ends the talk.
  const uint16_t speaker = ScriptLineIndex < TalkScript.size() ? TalkScript[ScriptLineIndex].Speaker() : 0;
  const bool talking = QM && QM->TalkShowing != 0;
  if (speaker != 0) {
    // Only the first line of a talk hides the control form; later lines find the talk already
    // showing.
    if (!talking) {
      if (MenuHandler && vr_ControlForm) MenuHandler->QueueHide(vr_ControlForm);
      if (QM) QM->TalkShowing = 1;
    }
    ScriptLine = ScriptLineIndex;
    const std::string text = Keld_Event ? Keld_Event->GetText(TalkScript[ScriptLineIndex].TextId()) : std::string();
    // Longer texts stay longer, counted in bytes: 20 bytes give 20 * 38 + 800 = 1560 ms.
    ScriptLineMs = static_cast<int32_t>(text.size()) * 38 + 800;
    for (int32_t i = 0; i < MergedCount && i < kMergedSize; ++i) {
      const Human& h = MergedTable[static_cast<size_t>(i)];
      // Speaker 65535 matches any fighter. The first present match in the merged table gets the
      // view; without a match the view stays where it is.
      if (h.Present != 0 && (speaker == 65535 || h.TypeId == speaker)) {
        CenterView(h.DrawX, h.DrawY);
        break;
      }
    }
    ScriptTimer.Advance();
  } else if (talking) {
    CenterView(PlayerTable[0].DrawX, PlayerTable[0].DrawY);
    if (MenuHandler && vr_ControlForm) MenuHandler->QueueShow(vr_ControlForm);
    // QM needs no test here, since talking is true only when it exists.
    QM->TalkShowing = 0;
  }
}

// A countdown of 0 is idle. Started at 1, the first call only waits, the next four put the
// fighters back on their cells, and the last of these returns it to 0.
void TQM_Fight::SnapFightersToCells() {
  if (SnapCountdown == 1 || SnapCountdown == 2) ++SnapCountdown;
  if (SnapCountdown <= 2) return;
  const auto snap = [this](Human& H) {
    // A fighter whose cell lies off the grid has no cell to stand on: he
    // keeps his drawing point.
    if (H.Row >= kGridSide || H.Col >= kGridSide) {
      // Leaving before CellRecord is read keeps an off-grid row or column from being used as an
      // index.
      WriteErrorLog("battle step: fighter " + std::to_string(H.ManId) + " on cell " + std::to_string(H.Row) + "," +
                    std::to_string(H.Col) + " off the grid is not put back on it");
      return;
    }
    const BattleCellRecord& at = CellRecord(H.Row, H.Col);
    H.DrawX = at.ScreenX - ViewX - 81;
    H.DrawY = at.ScreenY - ViewY - 91;
    // Standing and destination points are set to the same place, so no remaining slide pulls the
    // fighter away again.
    H.StandDrawX = H.DestDrawX = H.DrawX;
    H.StandDrawY = H.DestDrawY = H.DrawY;
  };
  for (int32_t i = 0; i < PlayerCount; ++i) {
    Human& h = PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0) snap(h);
  }
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human& h = NpcTable[static_cast<size_t>(i)];
    if (h.Present != 0) snap(h);
  }
  RebuildFighterList();
  ++SnapCountdown;
  if (SnapCountdown > 6) SnapCountdown = 0;
}

// Clears the chosen command in any case but the firearm one. ResetReadiness also empties the
// gauge, stamps the turn time and may remember the command for repeating.
void TQM_Fight::EndOwnTurn(bool ResetReadiness) {
  Human& own = PlayerTable[0];
  const int32_t ownManId = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
  // A firearm shot goes on while the gun is being readied.
  if (own.ManId == ownManId && own.ManId < 100000000 && own.WeaponId >= 14901 && own.WeaponId <= 14911 &&
      own.FirearmState && own.FirearmState->FRunning == 1 && Command.CommandMode == 3)
    return;
  if (ResetReadiness) {
    const uint8_t mode = Command.CommandMode;
    // Only these modes can be repeated; ending the turn with another one keeps the last remembered
    // command.
    const bool remembered =
        (mode >= 1 && mode <= 6) || (mode >= 17 && mode <= 20) || (mode >= 22 && mode <= 25) || mode == 27;
    if (vr_GameSet && vr_GameSet->Special(TSpecialOption::BattleShortcuts) != 0 && remembered) {
      Command.LastCommandLevel = Command.CommandBarLevel;
      Command.LastCommand = mode;
      // The main bar has no sub-entry, so the mode itself is stored; with the sub-list open the
      // chosen sub-entry is.
      if (Command.CommandBarLevel == 1) Command.LastSubEntry = mode;
      if (Command.CommandBarLevel == 2) Command.LastSubEntry = Command.SelectedSubEntry;
      // A command whose bag was opened from the bar is remembered but does not set the repeat.
      if (Command.BagOpenedFromBar == 0) Command.RepeatPending = 1;
    }
    own.Readiness = 0;
    TurnStamp = static_cast<int32_t>(TurnTimer.ElapsedMs());
  }
  // Must come last: the firearm test and the remembering above both read the mode.
  Command.CommandMode = 0;
}

void TQM_Fight::CancelContinuousAction() {
  // Returning early means the notice appears only when a continuous action was really running.
  if (ContinuousOn == 0) return;
  ContinuousOn = 0;
  ContinuousArmed = 0;
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("取消连续动作"), 0);
}
