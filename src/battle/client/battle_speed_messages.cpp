// Message 213, the fighters' speed and movement setup: records of a fighter
// id, a speed value and a movement range. Player fighters take the contest
// roles and the fixed values of the contest battles, their picture and their
// two timers; NPC fighters the rules of their types.
#include <string>

#include "app/stage_ctrl.h"
#include "battle/battle_role_table.h"
#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/contest_tables.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace battle_speed_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
constexpr int32_t kNpcTypeSpan = 100'000;
constexpr size_t kRecordBytes = 6;
// Worn in equipment slot 3 it halves the own fighter's move points.
constexpr uint16_t kHalvingItem = 27173;
constexpr size_t kHalvingItemSlot = 2;  // equipment slot 3
constexpr int32_t kLabelTimerSeconds = 5;

bool TypeIn(int32_t T, int32_t Lo, int32_t Hi) {
  return T >= Lo && T <= Hi;
}

// The merged copies share the player entry's timers: they follow the new
// ones at once, so no copy keeps a freed timer until the next rebuild.
void ReplaceSharedTimer(TQM_Fight& F, KTime* Human::*Timer, KTime* Old, KTime* New) {
  if (Old)
    for (Human& m : F.MergedTable)
      if (m.*Timer == Old) m.*Timer = New;
  delete Old;
}

// The fighter's picture and its two timers. A later message for the same
// fighter replaces the timers and frees the earlier pair.
void MakePictureAndTimers(TQM_Fight& F, Human& H) {
  if (!H.FighterImage) H.FighterImage = new TKImage("014");
  H.FighterImage->FState = {};
  KTime* panel = new KTime();
  ReplaceSharedTimer(F, &Human::ClientTimer, H.ClientTimer, panel);
  H.ClientTimer = panel;
  KTime* label = new KTime(kLabelTimerSeconds);
  label->Mark();
  label->FStart = platform::NowDateTime();
  ReplaceSharedTimer(F, &Human::FirearmState, H.FirearmState, label);
  H.FirearmState = label;
}

// The contest roles and the fixed values of the battle kinds; the first rule
// that applies.
void ApplyKindRules(TQM_Fight& F, Human& H, int32_t Index, uint8_t B) {
  const uint8_t kind = F.BattleKind;
  if (kind == 5 && H.Kind5Stage < 2) {
    H.SpeedDivisor = 45;
    H.MoveRange = 6;
  } else if (kind == 11) {
    H.SpeedDivisor = 20;
    vd::CheckIndex(H.HeroIndex, 1, kNpcContestRoleCount);
    H.MoveRange = NpcContestRoles()[static_cast<size_t>(H.HeroIndex - 1)].MoveRange;
  } else if (kind == 15) {
    H.MaxLife = 1000;
    H.SpeedDivisor = 20;
    H.MoveRange = 4;
  } else if (kind == 13) {
    if (!vr_SceneCtrl) return;
    for (const Tvr_SceneCtrl::TRoleChoice& s : vr_SceneCtrl->RoleKindSlots) {
      if (s.ManId != H.ManId) continue;
      H.HeroIndex = static_cast<uint8_t>(s.RoleNumber & 0xFF);
      H.SectRank = s.Byte2;
      vd::CheckIndex(H.HeroIndex, 1, kBattleRoleCount);
      const TBattleRole& role = BattleRoleTable()[static_cast<size_t>(H.HeroIndex - 1)];
      // The sect's life, as the roster gave it; the table's 2000 and 1500 are
      // the sect's inner force.
      H.MaxLife = Hero13(H.HeroIndex).Life;
      H.SpeedDivisor = 20;
      H.MoveRange = role.MovePoints;
      return;
    }
  } else {
    H.MoveRange = B;
    const bool halving = vr_StageCtrl && vr_StageCtrl->HalvingItemWorn != 0 && vr_Role1 &&
                         vr_Role1->FEquip[kHalvingItemSlot].ItemId == kHalvingItem;
    if (halving && Index == 0 && H.ManId == BattleOwnManId()) {
      vr_StageCtrl->SavedMovePoints = H.MoveRange;
      if (H.MoveRange > 1) H.MoveRange = static_cast<uint8_t>(H.MoveRange / 2);
    }
  }
}

void SetUpPlayer(TQM_Fight& F, int32_t Index, uint8_t A, uint8_t B) {
  Human& h = F.PlayerTable[static_cast<size_t>(Index)];
  if (vr_SceneCtrl)
    for (const Tvr_SceneCtrl::TContestPick& s : vr_SceneCtrl->ContestPickSlots)
      if (s.ManId == h.ManId) {
        h.HeroIndex = s.Role;
        break;
      }
  h.SpeedDivisor = A;
  h.ReadinessRemainder = 0;
  h.SavedSpeed = h.SpeedDivisor;
  // The school-skill effect is a haste: it holds the own fighter's speed at 1.
  if (h.TypeId == BattleOwnManId() && vr_Role1 && vr_Role1->FSchoolSkillEffect.Active == 1) {
    Human& own = F.PlayerTable[0];
    vr_Role1->FSavedSpeed = own.SpeedDivisor;
    own.SpeedDivisor = 1;
  }
  MakePictureAndTimers(F, h);
  ApplyKindRules(F, h, Index, B);
  if (Index == 0 && h.ActionTimer) h.ActionTimer->Restart();
}

void SetUpNpc(TQM_Fight& F, int32_t Slot, uint8_t A, uint8_t B) {
  Human& n = F.NpcTable[static_cast<size_t>(Slot)];
  const int32_t t = n.ManId % kNpcTypeSpan;
  const uint8_t kind = F.BattleKind;
  n.SpeedDivisor = A;
  n.MoveRange = B;
  if (kind == 14 && TypeIn(t, 60718, 60723)) n.SpeedDivisor = 1;
  if (kind == 24 && TypeIn(t, 60681, 60695)) n.SpeedDivisor = 1;
  if (kind == 15 && (TypeIn(t, 41391, 41393) || TypeIn(t, 44003, 44007) || TypeIn(t, 44016, 44018))) n.MaxLife = 100000;
  if (kind == 29 && t == 60991) n.SpeedDivisor = 24;
  // The guards of a player take the life their owner's entry names.
  if ((t == 60236 || t == 60237) && vr_ControlForm)
    for (const auto& pair : vr_ControlForm->FValuePairs)
      if (n.OwnerId != 0 && n.OwnerId == pair[0]) n.MaxLife = pair[1];
  if (kind == 13) {
    if (TypeIn(t, 58058, 58059) || TypeIn(t, 58128, 58135)) {
      n.MoveRange = 6;
      n.RangeSize = 6;
    } else if (TypeIn(t, 58066, 58072)) {
      n.MoveRange = 5;
      n.RangeSize = 6;
    } else if (TypeIn(t, 58088, 58097)) {
      n.MoveRange = 5;
      n.RangeSize = 5;
    }
  }
  if (kind == 3 && (F.MapId == 19002 || F.MapId == 19003) && QM && QM->FKind3AiBlocked == 0) {
    F.SetNpcAiProfile(Slot);
    n.Profile = F.NpcProfiles[static_cast<size_t>(Slot)];
  }
  if (n.ActionTimer) n.ActionTimer->Restart();
}

}  // namespace battle_speed_detail

void HandleBattleSpeedSetup(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_speed_detail;
  const uint16_t count = PayloadWordAt(Payload, 0);
  for (size_t j = 0; j < count; ++j) {
    const size_t at = 2 + kRecordBytes * j;
    const int32_t id = PayloadInt32At(Payload, at);
    if (id == 0) continue;  // a record cut short names no fighter
    if (id < kNpcIdBase) {
      const int32_t i = FindPlayerFighter(Fight, id);
      if (i >= 0) SetUpPlayer(Fight, i, PayloadByteAt(Payload, at + 4), PayloadByteAt(Payload, at + 5));
    } else if (const int32_t k = FindNpcFighter(Fight, id); k >= 0) {
      SetUpNpc(Fight, k, PayloadByteAt(Payload, at + 4), PayloadByteAt(Payload, at + 5));
    }
  }
}
