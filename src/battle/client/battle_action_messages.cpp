// The camp changes (214), the fighters' actions (215) and the life updates
// (216, and 217 of the same layout, which changes nothing).
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/settings.h"
#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace battle_action_detail {

constexpr int32_t kNpcIdBase = 100'000'000;

using fighter_draw_rules::InSpan;

// The fighter a record names: a player entry, or the NPC entry of its slot
// when that holds the id; nullptr for no fighter (also for a slot outside
// the NPC table).
Human* FighterOfId(TQM_Fight& F, int32_t Id) {
  const int32_t i = FindPlayerFighter(F, Id);
  if (i >= 0) return &F.PlayerTable[static_cast<size_t>(i)];
  if (Id < kNpcIdBase) return nullptr;
  const int32_t slot = (Id % kNpcIdBase) / 100'000;
  if (slot < 0 || slot >= TQM_Fight::kTableSize) return nullptr;
  Human& n = F.NpcTable[static_cast<size_t>(slot)];
  return n.Present != 0 && n.ManId == Id ? &n : nullptr;
}

// A 32-bit field that must be whole (a range error at the first missing byte).
int32_t WholeInt32At(const std::string& Payload, size_t Offset) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(PayloadByteAt(Payload, Offset + k)) << (8 * k);
  return static_cast<int32_t>(v);
}

// The action fields of a 215 payload from its byte 5 on.
void ReadActionFields(Human& H, const std::string& Payload) {
  H.ActionArmed = PayloadByteAt(Payload, 5);
  H.ActionId = WholeInt32At(Payload, 6);
  H.EffectKind = PayloadByteAt(Payload, 10);
  H.ActionRow = PayloadByteAt(Payload, 11);
  H.ActionCol = PayloadByteAt(Payload, 12);
  H.TargetRow = PayloadByteAt(Payload, 13);
  H.TargetCol = PayloadByteAt(Payload, 14);
  H.Facing = PayloadByteAt(Payload, 15);
}

// The new life V of a fighter still alive: the hurt or the heal reaction
// starts, the change (less the active side effects of players) goes into the
// hit history, which starts again, and the two-hit toggle turns.
void ApplyNewLife(TQM_Fight& F, Human& H, int32_t V, bool Player) {
  if (H.Life > V)
    H.ReactionCounter = 1;
  else if (H.Life < V)
    H.ReactionCounter2 = 1;
  int64_t delta = static_cast<int64_t>(H.Life) - V;
  if (Player) {
    const int32_t Human::*values[4] = {&Human::EffectValueC, &Human::EffectValueD, &Human::EffectValueE,
                                       &Human::EffectValueF};
    for (size_t k = 0; k < 4; ++k) {
      if (H.*values[k] == 0) continue;
      delta -= H.SideEffectAmount[k];
      H.SideEffectAmount[k] = 0;
    }
  }
  // The change of this update is the one the next step takes in.
  H.TrailInput = vd::Narrow<int32_t>(delta);
  H.Life = V;
  if (Player && H.Life > H.MaxLife) H.MaxLife = H.Life;
  H.TrailTicks = 1;
  if (H.TrailFlag == 20) {
    H.Kind20Toggle = H.Kind20Toggle == 0 ? 1 : 0;
    if (H.Kind20Toggle == 0) {
      H.TrailFlag = 0;
      const int32_t m = F.FindFighterByManId(H.ManId);
      if (m >= 0) F.MergedTable[static_cast<size_t>(m)].TrailFlag = 0;
    }
  }
}

// Battle kind 26: the first NPC that chose the player as its target lets it
// go (in the merged table and in its own entry, which the merged table is
// rebuilt from).
void ReleaseNpcTargeting(TQM_Fight& F, int32_t PlayerId) {
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kMergedSize);
  for (int32_t m = 0; m < count; ++m) {
    Human& h = F.MergedTable[static_cast<size_t>(m)];
    if (h.Present == 0 || h.Dead != 0 || h.Untargetable != 0 || h.ManId <= kNpcIdBase || h.TargetIndex <= -1) continue;
    if (h.TargetIndex >= TQM_Fight::kMergedSize || F.MergedTable[static_cast<size_t>(h.TargetIndex)].TypeId != PlayerId)
      continue;
    h.TargetIndex = -1;
    h.TargetKind = 0;
    if (Human* own = FighterOfId(F, h.ManId); own && own != &h) {
      own->TargetIndex = -1;
      own->TargetKind = 0;
    }
    return;
  }
}

// A player's record; false when the rest of the message is dropped.
bool PlayerLife(TQM_Fight& F, int32_t I, int32_t V) {
  Human& h = F.PlayerTable[static_cast<size_t>(I)];
  if (V == 0) {
    if (F.BattleKind == 26) {
      // Nobody falls here from this message.
      V = h.Life;
      ReleaseNpcTargeting(F, h.ManId);
    }
    if (F.BattleKind == 31) return false;
  }
  if (h.Life > 0) {
    ApplyNewLife(F, h, V, true);
    F.CheckFighterDeath(I, 1);
  }
  if (I == 0 && F.BattleKind != 11 && F.BattleKind != 13 && F.BattleKind != 15 && vr_Role1) vr_Role1->FQi = V;
  F.StatusSyncWanted = 1;
  return true;
}

void NpcLife(TQM_Fight& F, int32_t Id, int32_t V) {
  const int32_t slot = NpcSlotOfId(Id);
  Human& n = F.NpcTable[static_cast<size_t>(slot)];
  // The game master's trace of the NPC lives; a failed write is logged and
  // the update goes on.
  if (BattleTraceWanted(F)) TraceBattleLine(std::to_string(n.ManId) + " " + std::to_string(V));
  if (n.Present == 0 || n.ManId != Id || n.Life <= 0) return;
  ApplyNewLife(F, n, V, false);
  F.ApplyBuildingLife(slot, V);
  F.EnrageAtLowLife(slot);
  F.CheckFighterDeath(slot, 2);
}

}  // namespace battle_action_detail

void HandleBattleCampChanges(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_action_detail;
  const size_t records = Payload.size() / 5;
  for (size_t j = 0; j < records; ++j) {
    Human* h = FighterOfId(Fight, PayloadInt32At(Payload, 5 * j));
    if (!h) continue;
    h->Camp = PayloadByteAt(Payload, 5 * j + 4);
    Fight.RaiseTopCamp(h->Camp);
  }
  Fight.CountPlayersByCamp();
  Fight.EndCheckOnArrival = 1;
  Fight.FightersChanged = 1;
}

void HandleBattleFighterActions(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_action_detail;
  const int32_t id = PayloadInt32At(Payload, 0);
  // The act is drawn toward its target cell: one beyond the laid grid ends
  // the message before any fighter takes it.
  if (Payload.size() > 13) vd::CheckIndex(PayloadByteAt(Payload, 13), 0, LastBattleCell(Fight));
  if (Payload.size() > 14) vd::CheckIndex(PayloadByteAt(Payload, 14), 0, LastBattleCell(Fight));
  if (const int32_t i = FindPlayerFighter(Fight, id); i >= 0) {
    Human& h = Fight.PlayerTable[static_cast<size_t>(i)];
    const int32_t group = Fight.MapId / 100;
    if (Fight.BattleKind == 14 && (group == 3802 || group == 3803 || group == 3809)) ++h.MapActionCount;
    if (h.ServerMark != 0) h.RevealCount = 1;
    if (i != 0) h.CommandCode = 0;
    const uint8_t state = PayloadByteAt(Payload, 4);
    h.PendingAction = state == 16 ? 3 : state;
    ReadActionFields(h, Payload);
    return;
  }
  const int32_t slot = FindNpcFighter(Fight, id);
  if (slot < 0) return;
  Human& n = Fight.NpcTable[static_cast<size_t>(slot)];
  n.CommandCode = 0;
  n.PendingAction = PayloadByteAt(Payload, 4);
  ReadActionFields(n, Payload);
  n.Readiness = 0;
}

void HandleBattleLifeUpdates(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_action_detail;
  if (Payload.empty()) return;
  const size_t records = (Payload.size() - 1) / 8;
  for (size_t j = 0; j < records; ++j) {
    const int32_t id = PayloadInt32At(Payload, 1 + 8 * j);
    const int32_t life = PayloadInt32At(Payload, 5 + 8 * j);
    if (const int32_t i = FindPlayerFighter(Fight, id); i >= 0) {
      if (!PlayerLife(Fight, i, life)) return;
    } else if (id >= kNpcIdBase) {
      NpcLife(Fight, id, life);
    }
  }
  Human& own = Fight.PlayerTable[0];
  const uint32_t money = vr_Role1 ? vr_Role1->FMoney : 0;
  if (own.MoneySeen > 0 && own.MoneySeen < money && own.Dead == 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("得到金钱") + std::to_string(money - own.MoneySeen) + GBK("两"), 0);
    own.MoneySeen = money;
  }
  const uint8_t k = Fight.BattleKind;
  if (k != 5 && k != 11 && k != 13 && k != 15 && !InSpan(Fight.MapId, 9601, 9603)) Fight.EndCheckOnArrival = 1;
}

void HandleBattleLifeRecords(TQM_Fight& Fight, const std::string& Payload) {
  // The records are looked up as the life updates look them up; their value
  // has no use here.
  if (Payload.empty()) return;
  const size_t records = (Payload.size() - 1) / 8;
  for (size_t j = 0; j < records; ++j) {
    const int32_t id = PayloadInt32At(Payload, 1 + 8 * j);
    if (FindPlayerFighter(Fight, id) < 0) FindNpcFighter(Fight, id);
  }
}
