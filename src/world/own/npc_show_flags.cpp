/*
 * Searches the NPC table by slot and changes what it finds: visibility, statue figures and contest
 * copies. The searches return the first matching slot or -1, and they run anew on each call, so no
 * slot number is kept while the table changes. Champion and holder states are first turned into
 * figure codes, then handed to the statue setters, which take 0 as no change.
 */
#include "world/own/npc_show_flags.h"

#include "app/stage_ctrl.h"
#include "handlers/rank_union.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"

namespace npc_show_flags_detail {

// The figure a champion state 1 or 2 gives a statue; the pedestal otherwise.
uint16_t ChampionFigure(uint8_t State, uint16_t State1, uint16_t State2) {
  // The pedestal code is not zero, so SetStatueFigure really writes it and a state other than 1 or
  // 2 clears an earlier champion.
  if (State == 1) return State1;
  if (State == 2) return State2;
  return kEmptyPedestal;
}

}  // namespace npc_show_flags_detail

void SetNpcShowFlag(Tvr_NPC& Npc, uint8_t Value) {
  // The value is stored first so that the map-8000 rule runs on the new flag and has the last
  // word.
  Npc.FVisible = Value;
  Npc.HideOnMap8000();
}

int32_t NthNpcOfKind(int32_t Kind, int32_t N) {
  if (!vr_NPCManager) return -1;
  int32_t seen = 0;
  for (int32_t i = 0; i < vr_NPCManager->Top(); ++i) {
    if (vr_NPCManager->NpcAt(i)->FKind != Kind) continue;
    // Counting starts at 1, so an N of 0 or less matches nothing and gives -1. With the kind in
    // slots 2, 4 and 7, N = 2 returns 4.
    if (++seen == N) return i;
  }
  return -1;
}

int32_t FindNpc(int32_t Kind, int32_t Number) {
  if (!vr_NPCManager) return -1;
  for (int32_t i = 0; i < vr_NPCManager->Top(); ++i) {
    const Tvr_NPC& npc = *vr_NPCManager->NpcAt(i);
    if (npc.FKind == Kind && (Number == -1 || npc.FNumber == Number)) return i;
  }
  return -1;
}

int32_t FindNpcAtHome(int32_t Kind, int32_t X, int32_t Y) {
  if (!vr_NPCManager) return -1;
  for (int32_t i = 0; i < vr_NPCManager->Top(); ++i) {
    const Tvr_NPC& npc = *vr_NPCManager->NpcAt(i);
    if (npc.FKind == Kind && npc.FHomeX == X && npc.FHomeY == Y) return i;
  }
  return -1;
}

void SetStatueFigure(int32_t Number, uint16_t Figure) {
  if (Figure == 0 || !vr_NPCManager) return;
  // FindNpc may return -1 here; the null test on NpcAt's result is what skips an absent statue.
  if (Tvr_NPC* statue = vr_NPCManager->NpcAt(FindNpc(kStatueKind, Number))) statue->FFigure = Figure;
}

void SetStatueFigureIf(int32_t Number, uint16_t Figure, uint8_t Keep) {
  if (Figure == 0 || !vr_NPCManager) return;
  if (Tvr_NPC* statue = vr_NPCManager->NpcAt(FindNpc(kStatueKind, Number)))
    statue->FFigure = Keep == 1 ? Figure : kEmptyPedestal;
}

void ShowChampionStatues() {
  using namespace npc_show_flags_detail;
  if (!vr_StageCtrl) return;
  const auto& r = vr_StageCtrl->FStatueRecords;
  SetStatueFigure(38, ChampionFigure(r[0].State, 41385, 41388));
  SetStatueFigure(39, ChampionFigure(r[1].State, 41386, 41389));
  // Record order is not statue order: the third record dresses statue 36, so state 2 there gives
  // it figure 41390.
  SetStatueFigure(36, ChampionFigure(r[2].State, 41387, 41390));
}

void ShowRankUnionStatue() {
  if (!vr_RankUnion) return;
  Tvr_RankUnion& u = *vr_RankUnion;
  if (u.FHolderState == 1 || u.FHolderState == 2) {
    u.FShownStatueFigure = u.FHolderState == 2 ? 41390 : 41387;
    SetStatueFigureIf(37, static_cast<uint16_t>(u.FShownStatueFigure), 1);
    return;
  }
  // FShownStatueFigure remembers what was put up. After 41387 was shown, the first call without a
  // holder sets the pedestal; the field is then 0, so later calls leave the statue alone until a
  // holder returns.
  SetStatueFigureIf(37, static_cast<uint16_t>(u.FShownStatueFigure), 0);
  u.FShownStatueFigure = 0;
}

void PlaceContestNpc(int32_t Kind, int32_t X, int32_t Y, uint8_t Mode) {
  if (!vr_NPCManager) return;
  Tvr_NPCManager& table = *vr_NPCManager;
  if (Mode == 1) {
    const Tvr_NPC* tpl = table.NpcAt(FindNpc(Kind, -1));
    if (!tpl) return;
    // The template may move when the table changes; its values are copied first.
    const Tvr_NPC& t = *tpl;
    const int32_t slot = table.AddNpc(t.FNumber, t.FKind, t.FName);
    if (Tvr_NPC* copy = table.NpcAt(slot)) {
      copy->FName = t.FName.substr(0, 20);
      // The home must be set along with the position, because mode 2 finds the copy by its home
      // even after it has walked away.
      copy->FX = copy->FStepX = copy->FHomeX = copy->FPatrolX = X;
      copy->FY = copy->FStepY = copy->FHomeY = copy->FPatrolY = Y;
      copy->FDir = t.FDir;
      copy->FMoveKind = t.FMoveKind;
      copy->FShowFrom = t.FShowFrom;
      copy->FShowTo = t.FShowTo;
      SetNpcShowFlag(*copy, 1);
    }
    ++table.FCloneCount;
  } else if (Mode == 2) {
    const int32_t slot = FindNpcAtHome(Kind, X, Y);
    // Leaves before the count is lowered, so a removal that finds nothing does not change
    // FCloneCount.
    if (slot < 0) return;
    table.RemoveAt(slot);
    --table.FCloneCount;
  }
}
