// The fighters' effects: the act of a fighter whose stage reached 2 plays its
// martial-art effect frame by frame and, at its end, moves the stage on and
// reports the act; the cooperation skills and the fired traps play the same
// way. Then the manager's animation counters advance on their periods.
#include <exception>
#include <string>
#include <vector>

#include "base/file_log.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/move_timing.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "platform/range_error.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Effect owner keys: player i, NPC j + 1000, zone object a + 2000.
constexpr int32_t kNpcKeyBase = 1000;
constexpr int32_t kObjectKeyBase = 2000;
constexpr uint32_t kShortPeriodMs = 80;
constexpr uint32_t kLongPeriodMs = 200;
constexpr uint32_t kArenaPeriodMs = 300;
constexpr uint32_t kWeatherMs = 3000;
constexpr uint32_t kArenaEffectCMs = 20000;

using fighter_draw_rules::InSpan;

// The effect class (byte 7 of the art's attribute record) of a listed art;
// 0 for an art the martial-arts manager does not know.
uint8_t EffectClassOf(const TVQ_KFManager& Kf, int32_t Art) {
  if (!InSpan(Art, 1000, 9999) && !InSpan(Art, 100000, 999999)) return 0;
  const int32_t idx = Kf.IndexOfSkill(Art);
  if (idx < 0 || static_cast<size_t>(idx) >= KFAttrTable.size()) return 0;
  return KFAttrTable[static_cast<size_t>(idx)].Categories[0];
}

// The effect an act shows: classes 10 and 15 show the item effects.
int32_t EffectOfClass(uint8_t Class, int32_t Fallback) {
  if (Class == 10) return 801001;
  if (Class == 15) return 801401;
  return Fallback;
}

// One frame of effect E of owner key Key; true when the effect ended (an
// effect that cannot be played ends at once). With Owner the martial-arts
// manager first takes the owner's speed.
bool PlayEffect(int32_t E, int32_t Key, int32_t Owner, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (!vr_KFManager) return true;
  TVQ_KFManager& kf = *vr_KFManager;
  int32_t pose = 0;
  const int32_t handle = kf.StartSkillEffect(E, pose, Key);
  if (Owner != 0) kf.SetEffectSpeedByLevel(Owner);
  return kf.PlaySkillEffect(handle, X1, Y1, X2, Y2);
}

// The trap types among the zone objects whose firing plays an effect.
bool IsEffectTrap(uint16_t Type) {
  return Type == 45006 || Type == 45007 || InSpan(Type, 45023, 45027);
}

// A counter that runs up by one and wraps to Back at Limit or more.
template <typename T>
void Wrap(T& Counter, int32_t Limit, int32_t Back) {
  ++Counter;
  if (Counter >= Limit) Counter = static_cast<T>(Back);
}

void LogEntryFailure(const char* What, int32_t Index, const std::exception& E) {
  WriteCaughtErrorLog(std::string("battle effect of ") + What + " " + std::to_string(Index) + ": " + E.what());
}

// The end of the act of player (Kind 1) or NPC (Kind 2) Index: its stage
// moves on and the act is reported as its subject and the battle kind ask.
void EndFighterAct(TQM_Fight& f, uint8_t Kind, int32_t Index, Human& h) {
  ++h.ActionArmed;
  if (Kind == 1) {
    f.StampedActionId = h.ActionId;
    if (Index != 0) return;
    const uint8_t k = f.BattleKind;
    if (k == 11 || k == 15 || (k == 12 && InSpan(f.MapId, 9601, 9603))) {
      SendBattleRequest(242, 0, 0);
      if (k == 11 || k == 15) f.OwnReportHeld = 1;
    } else {
      SendBattleRequest(216, 0, 0);
    }
    if (k == 5) SendBattleRequest(242, 0, 0);
    if (k == 8) SendBattleRequest(246, 0, 0);
    return;
  }
  const bool ownCompanion = h.TypeId == kCompanionFighterType && h.OwnerId == f.PlayerTable[0].ManId;
  if (f.DrivesNpcs == 0 && !ownCompanion) return;
  const int32_t t = h.TypeId;
  if (!InSpan(t, 44003, 44007) && !InSpan(t, 44009, 44999) && !InSpan(t, 41391, 41399))
    SendBattleRequest(216, 1, Index);
  if (f.BattleKind == 5) {
    if ((InSpan(t, 44003, 44999) && t != 44008) || InSpan(t, 41391, 41399))
      SendBattleRequest(244, 4, Index);
    else
      SendBattleRequest(242, 1, Index);
  } else if (f.BattleKind == 8) {
    SendBattleRequest(246, 1, Index);
  }
}

// The end of the shot of zone object Index: reported by the NPCs' host.
void EndTrapShot(const TQM_Fight& f, SiegeObject& o, int32_t Index) {
  if (o.ShotState != 0 && f.DrivesNpcs != 0) SendBattleRequest(241, 5, Index);
  o.ShotState = 0;
}

// Only the laid grid's cells have a screen point to aim at.
bool TargetCellOnGrid(const TQM_Fight& F, int32_t Row, int32_t Col) {
  const int32_t last = LastBattleCell(F);
  return Row >= 0 && Row <= last && Col >= 0 && Col <= last;
}

}  // namespace

void TQM::PlayFighterEffect(uint8_t Kind, int32_t Index, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  if (Kind == 1 || Kind == 2) {
    vd::CheckIndex(Index, 0, TQM_Fight::kTableSize - 1);
    Human& h = (Kind == 1 ? f.PlayerTable : f.NpcTable)[static_cast<size_t>(Index)];
    if (Kind == 1 && Test_KongFuId > 0) h.ActionId = Test_KongFuId;
    if (vr_KFManager && h.ManId != 0) vr_KFManager->FEffectOwnerId = static_cast<uint32_t>(h.ManId);
    const uint8_t cls = vr_KFManager ? EffectClassOf(*vr_KFManager, h.ActionId) : 0;
    int32_t e = EffectOfClass(cls, h.ActionId);
    if (Kind == 1 && cls != 10 && cls != 15) {
      if (InSpan(h.PendingAction, 171, 173))
        e = 801001;
      else if (h.PendingAction == 4)
        e = 801401;
    }
    const int32_t key = Kind == 1 ? Index : Index + kNpcKeyBase;
    const bool own = Kind == 1 && h.ManId == BattleOwnManId();
    bool ended = false;
    if (!vr_KFManager) {
      ended = true;
    } else {
      TVQ_KFManager& kf = *vr_KFManager;
      int32_t pose = 0;
      const int32_t handle = kf.StartSkillEffect(e, pose, key);
      if (h.ManId != 0) kf.SetEffectSpeedByLevel(h.ManId);
      if (Kind == 1 && IsUnslowedArt(h.ActionId)) kf.FEffectSpeedStep = 0;
      if (own && f.SkipOwnEffect == 1) {
        // The act of the special items shows nothing and reports nothing.
        f.SkipOwnEffect = 0;
        ++h.ActionArmed;
        h.PendingAction = 0;
        return;
      }
      ended = kf.PlaySkillEffect(handle, X1, Y1, X2, Y2);
      if (!ended && own && IsTurnGrantBattle() && h.TurnGranted != 0) {
        // The next turn is granted already: the act stops after this frame.
        kf.RearmEffect(handle);
        ended = true;
      }
    }
    if (ended) EndFighterAct(f, Kind, Index, h);
    return;
  }
  if (Kind < 5 || Kind > 8) return;
  vd::CheckIndex(Index, 0, TQM_Fight::kSiegeObjects - 1);
  SiegeObject& o = f.SiegeObjects[static_cast<size_t>(Index)];
  const int32_t e = Kind <= 6 ? 801401 : Kind == 7 ? 407301 : 407201;
  if (!PlayEffect(e, Index + kObjectKeyBase, 0, X1, Y1, X2, Y2)) return;
  EndTrapShot(f, o, Index);
}

void TQM::RunFighterEffects() {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const auto cellPoint = [&f](int32_t Row, int32_t Col, int32_t& X, int32_t& Y) {
    vd::CheckIndex(Row, 0, TQM_Fight::kGridSide - 1);
    vd::CheckIndex(Col, 0, TQM_Fight::kGridSide - 1);
    const BattleCellRecord& c = f.CellRecord(Row, Col);
    X = c.ScreenX + 45;
    Y = c.ScreenY - 50;
  };
  // The acts of the fighters: each fighter on its own, a failure leaves it
  // for this frame.
  const auto playActs = [&](std::vector<Human>& Table, int32_t Count, uint8_t Kind) {
    for (int32_t i = 0; i < Count && i < TQM_Fight::kTableSize; ++i) {
      Human& h = Table[static_cast<size_t>(i)];
      if (h.Present == 0) continue;
      try {
        if (h.ActionArmed == 2 && !TargetCellOnGrid(f, h.TargetRow, h.TargetCol)) {
          // An act aimed beyond the grid cannot be drawn: it ends now, once.
          WriteErrorLog(std::string("battle effect of ") + (Kind == 1 ? "player " : "NPC ") + std::to_string(i) +
                        ": target cell " + std::to_string(h.TargetRow) + "," + std::to_string(h.TargetCol) +
                        " beyond the grid, the act ends");
          EndFighterAct(f, Kind, i, h);
          h.FrameCounter = 0;
        } else if (h.ActionArmed == 2) {
          int32_t x2 = 0, y2 = 0;
          cellPoint(h.TargetRow, h.TargetCol, x2, y2);
          const uint8_t before = h.ActionArmed;
          PlayFighterEffect(Kind, i, h.DrawX + f.ViewX + 120, h.DrawY + f.ViewY + 50, x2, y2);
          if (h.ActionArmed != before) h.FrameCounter = 0;
        }
        if (Kind == 1 && h.CoopSkillId != 0) {
          int32_t x = 0, y = 0;
          cellPoint(h.Row, h.Col, x, y);
          const Human& m = f.MergedTable[static_cast<size_t>(i)];
          const auto len = static_cast<int32_t>(m.CoopSkillName.size());
          TMyImage::DrawStyledText(1, m.DrawX + f.ViewX + 130 - 4 * len, m.DrawY + f.ViewY + 10, m.CoopSkillName, 15,
                                   BlinkColour());
          if (PlayEffect(h.CoopSkillId, i, 0, x, y, x, y)) {
            h.CoopSkillId = 0;
            h.CoopSkillName.clear();
            h.CoopValue1 = 0;
            h.CoopValue2 = 0;
          }
        }
      } catch (const std::exception& e) {
        LogEntryFailure(Kind == 1 ? "player" : "NPC", i, e);
      }
    }
  };
  playActs(f.PlayerTable, f.PlayerCount, 1);
  playActs(f.NpcTable, f.NpcCount, 2);
  // The fired traps of the siege battles.
  if (f.BattleKind != 11 && f.BattleKind != 13 && f.BattleKind != 15) {
    for (int32_t a = 0; a < f.SiegeObjectCount && a < TQM_Fight::kSiegeObjects; ++a) {
      SiegeObject& o = f.SiegeObjects[static_cast<size_t>(a)];
      if (o.Present == 0 || o.State == 2 || o.ShotState == 0 || !IsEffectTrap(o.Kind)) continue;
      if (!TargetCellOnGrid(f, o.TargetRow, o.TargetCol)) {
        // A shot aimed beyond the grid cannot be drawn: it ends now, once.
        WriteErrorLog("battle effect of zone object " + std::to_string(a) + ": target cell " +
                      std::to_string(o.TargetRow) + "," + std::to_string(o.TargetCol) +
                      " beyond the grid, the shot ends");
        EndTrapShot(f, o, a);
        continue;
      }
      try {
        vd::CheckIndex(o.Row, 0, TQM_Fight::kGridSide - 1);
        vd::CheckIndex(o.Col, 0, TQM_Fight::kGridSide - 1);
        const BattleCellRecord& anchor = f.CellRecord(o.Row, o.Col);
        // From the object's top, lifted 32 pixels a step of its height.
        const int32_t x1 = anchor.ScreenX + 48, y1 = anchor.ScreenY + 16 - (o.Height - 2) * 32;
        int32_t x2 = 0, y2 = 0;
        cellPoint(o.TargetRow, o.TargetCol, x2, y2);
        const uint8_t kind = o.Kind == 45025 ? 6 : o.Kind == 45026 ? 7 : o.Kind == 45027 ? 8 : 5;
        PlayFighterEffect(kind, a, x1, y1, x2, y2);
      } catch (const std::exception& e) {
        LogEntryFailure("zone object", a, e);
      }
    }
  }
  StepAnimationCounters();
}

void TQM::StepAnimationCounters() {
  const TQM_Fight& f = *QMFight;
  const uint32_t now = FrameTick;
  const bool arena = f.BattleKind == 19;
  if (now - FShortTickTime > kShortPeriodMs) {
    FShortTickTime = now;
    Wrap(FOverlayFrameA, 11, 0);
    Wrap(FOverlayFrameB, 29, 0);
    if (FPicStatus9) Wrap(FPicStatus9->FFrame, 12, 0);
    if (FPicNBArt[0]) Wrap(FPicNBArt[0]->FFrame, 6, 0);
    if (FPicTwelve[0]) Wrap(FPicTwelve[0]->FFrame, 8, 0);
    Human& own = QMFight->PlayerTable[0];
    if (own.FormationReady != 0 && FPicTwelve[2]) Wrap(FPicTwelve[2]->FFrame, 6, 5);
    if (own.CancelledFormation != 0 && FPicTwelve[3]) {
      ++FPicTwelve[3]->FFrame;
      if (FPicTwelve[3]->FFrame >= 6) {
        FPicTwelve[3]->FFrame = 5;
        own.CancelledFormation = 0;
      }
    }
    if (f.SnakeRunning != 0) ++FSnakeStep;
    if (arena) {
      Wrap(FAreaEffectFrame, 42, 0);
      if (FArenaEffectA > 0) Wrap(FArenaEffectA, 20, 0);
      if (FArenaEffectB > 0) Wrap(FArenaEffectB, 20, 0);
      Wrap(FAreaEffectFrame2, 42, 0);
      if (FArenaEffectC > 0) Wrap(FArenaEffectC, 20, 1);
    }
    if (f.BattleKind == 21 && FTwelve9Frame > 0) Wrap(FTwelve9Frame, 40, 0);
    // Only an arena weather is timed, once: the switch a map or a battle's
    // own weather set stays as it is.
    if (FWeatherTime && now - *FWeatherTime > kWeatherMs) {
      if (vr_SceneCtrl) vr_SceneCtrl->FWeatherOn = 0;
      FWeatherTime.reset();
    }
    if (FArenaEffectCOn != 0 && now - FArenaEffectCTime > kArenaEffectCMs) {
      FArenaEffectCOn = 0;
      FArenaEffectC = 0;
    }
  }
  if (now - FLongTickTime > kLongPeriodMs) {
    FLongTickTime = now;
    if (f.SnakeRunning != 0) {
      if (++FSnakeFrame > 3) FSnakeFrame = 0;
      ++FSnakeStep;
    }
    if (arena) Wrap(FArenaCycle, 24, 0);
    if (f.BattleKind == 14 && f.MapId == 1713200) Wrap(FTenthFrame, 13, 5);
    if (f.BattleKind == 14 && f.MapId == 1713300) Wrap(FKingFrame, 6, 0);
  }
  if (now - FArenaFrameTime > kArenaPeriodMs) {
    FArenaFrameTime = now;
    Wrap(FArenaFrame, 6, 0);
  }
}
