// The NPC table: adding, loading the map's NPC list with its special placings,
// finding, removing and the per-frame pass.
#include "world/people/npc_manager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/npc_table.h"
#include "handlers/rank_union.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/npc_show_flags.h"
#include "world/people/man_manager.h"
#include "world/people/npc_services.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

Tvr_NPCManager* vr_NPCManager = nullptr;
uint8_t vr_HideNPC41 = 0;
uint8_t vr_GmManDisplay = 0;

namespace npc_table_detail {

uint16_t TableOwnMap() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

// Statue numbers 36, 38 and 39 read the third, first and second champion
// record; their figures for state 2 and state 1.
struct TStatueSource {
  int16_t Number;
  size_t Record;
  uint16_t State2, State1;
};
constexpr TStatueSource kChampionStatues[3] = {{36, 2, 41390, 41387}, {38, 0, 41388, 41385}, {39, 1, 41389, 41386}};

void BlockUnderStatue(const Tvr_NPC& Npc) {
  if (!vr_SceneHandle || Npc.FX < 0 || Npc.FY < 0 || Npc.FX > UINT16_MAX || Npc.FY > UINT16_MAX) return;
  vr_SceneHandle->MarkNpcFootprint(Npc.FFigure, static_cast<uint16_t>(Npc.FX), static_cast<uint16_t>(Npc.FY));
}

// The stage NPCs' slots 1..8 are the stage slots 13..20.
constexpr int32_t kStageNpcSlotBase = 12;

// The stage slot a stage NPC takes (1..8), 0 for other kinds.
int32_t StageSlotOf(uint16_t Kind, const std::array<int32_t, 8>& Slots) {
  switch (Kind) {
    case 60777:
      return Slots[0] != 0 ? 2 : 1;
    case 60778:
      return 3;
    case 60779:
      return 4;
    case 60780:
      return Slots[4] != 0 ? 6 : 5;
    case 60781:
      return Slots[6] != 0 ? 8 : 7;
    default:
      return 0;
  }
}

// The scale of list positions by scene kind; -1: no NPCs in this kind.
int32_t ListScale() {
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 0) return 48;
  if (kind == 1) return 20;
  if (kind == 6 || kind == 8) return -1;
  return 0;
}

bool EntryFits(const NpcListEntry& E, int32_t Scale) {
  auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
  return fits(int64_t{E.X} * Scale) && fits(int64_t{E.Y} * Scale) && fits(int64_t{E.X2} * Scale) &&
         fits(int64_t{E.Y2} * Scale);
}

}  // namespace npc_table_detail

Tvr_NPCManager::Tvr_NPCManager() {
  vr_HideNPC41 = 0;
  vr_GmManDisplay = 0;
}

Tvr_NPCManager::~Tvr_NPCManager() {
  Clear();
  FRetired.clear();
}

bool Tvr_NPCManager::SkipsNpc(int16_t /*Number*/, uint16_t Kind, const std::string& /*Name*/) {
  if (!vr_SceneCtrl) return false;
  const uint16_t map = vr_SceneCtrl->FMapId;
  if (map == 3501 && Kind == 58021 && vr_SceneCtrl->FHour != 0) return true;
  return map == 8206 && Kind == 60441;
}

int32_t Tvr_NPCManager::AddNpc(int16_t Number, uint16_t Kind, const std::string& Name) {
  if (SkipsNpc(Number, Kind, Name)) return -1;
  if (FTop >= kSlots) return -1;
  auto npc = std::make_unique<Tvr_NPC>();
  npc->FNumber = Number;
  npc->FKind = Kind;
  // The record comes only through the table's own index; slot 0 (no record)
  // and slots past the table are not copied.
  const uint16_t slot = NpcIdMap[Kind];
  if (slot >= 1 && slot <= kNpcMax) npc->CopyRecord(NpcTable[slot]);
  const int32_t at = FTop;
  FSlots[static_cast<size_t>(at)] = std::move(npc);
  ++FTop;
  ++FCount;
  FSortedDirty = true;
  return at;
}

void Tvr_NPCManager::FillFromList(Tvr_NPC& Npc, int32_t Index, int32_t Scale) {
  const NpcListEntry& e = Keld_Event->NpcList[static_cast<size_t>(Index)];
  Npc.FName = e.Name.substr(0, 20);
  Npc.FX = Npc.FStepX = Npc.FHomeX = e.X * Scale;
  Npc.FY = Npc.FStepY = Npc.FHomeY = e.Y * Scale;
  Npc.FDir = e.Attr1;
  Npc.FMoveKind = e.Attr2;
  Npc.FPatrolX = e.X2 * Scale;
  Npc.FPatrolY = e.Y2 * Scale;
  Npc.FShowFrom = e.Bytes1;
  Npc.FShowTo = e.Bytes2;
}

void Tvr_NPCManager::AddMapNpc(int32_t Index) {
  using namespace npc_table_detail;
  if (!Keld_Event || Index < 0 || Index >= kListEntries || static_cast<size_t>(Index) >= Keld_Event->NpcList.size())
    return;
  const int32_t scale = ListScale();
  if (scale < 0) return;
  const NpcListEntry& e = Keld_Event->NpcList[static_cast<size_t>(Index)];
  if (!EntryFits(e, scale)) {
    WriteErrorLog("NPC list entry " + std::to_string(Index) + ": position out of range; not placed");
    return;
  }
  const int32_t slot = AddNpc(static_cast<int16_t>(e.Slot), e.RecordId, e.Name.substr(0, 20));
  if (slot < 0) return;
  Tvr_NPC& npc = *FSlots[static_cast<size_t>(slot)];
  FillFromList(npc, Index, scale);
  npc.UpdateVisibility();
}

void Tvr_NPCManager::LoadExtras(Tvr_NPC& Npc, int32_t Index, uint16_t OwnMap) {
  using namespace npc_table_detail;
  const NpcListEntry& e = Keld_Event->NpcList[static_cast<size_t>(Index)];
  // 2.
  if (OwnMap == 8206 && Npc.FKind == 39003) Npc.FName = GBK("对对碰特使");
  if (OwnMap == 8206 && Npc.FKind == 39007) Npc.FName = GBK("兑换商人");
  // 3.
  Npc.FindCounterSlot(Npc.FX, Npc.FY, Npc.FKind);
  Npc.UpdateVisibility();
  FChatterIndex = 0;
  // 4. The ten ambient lines are the texts from the first id on.
  Npc.FChatterTextId = e.Values[0];
  if (Npc.FChatterTextId != 0) {
    Npc.FChatter = Keld_Event->GetText(Npc.FChatterTextId);
    Npc.FChatterTime = vr_NowTime;
    for (int32_t i = 0; i < 10; ++i) {
      const int64_t id = int64_t{Npc.FChatterTextId} + i;
      Npc.FChatterLines[static_cast<size_t>(i)] = id <= INT32_MAX ? Keld_Event->GetText(static_cast<int32_t>(id)) : "";
    }
  }
  // 5. The stage NPCs take their slots; a slot the bar does not show hides its NPC.
  if (OwnMap >= 17216 && OwnMap <= 17235) {
    const int32_t slot = StageSlotOf(Npc.FKind, FStageSlotKinds);
    if (slot != 0) {
      FStageSlotKinds[static_cast<size_t>(slot - 1)] = Npc.FKind;
      // NPC slot k is stage slot 12 + k: the stage step 12 + k shows the
      // slot's NPC and sets that slot's flag.
      if (vr_ControlForm && vr_ControlForm->StageSlotFlag(kStageNpcSlotBase + slot) == 0) SetNpcShowFlag(Npc, 0);
    }
  }
  // 6. The champion statues of map 2800.
  if (OwnMap == 2800 && Npc.FKind == 41288) {
    for (const TStatueSource& s : kChampionStatues) {
      if (Npc.FNumber != s.Number || !vr_StageCtrl) continue;
      const uint8_t state = vr_StageCtrl->FStatueRecords[s.Record].State;
      if (state == 2) Npc.FFigure = s.State2;
      if (state == 1) Npc.FFigure = s.State1;
    }
    BlockUnderStatue(Npc);
  }
  // 7. The statue of the leading organisation in the four towns.
  const bool town = OwnMap == 2800 || OwnMap == 1300 || OwnMap == 3300 || OwnMap == 8100;
  if (town && Npc.FKind == 41288) {
    if ((Npc.FNumber == 13 || Npc.FNumber == 14 || Npc.FNumber == 37) && vr_RankUnion) {
      if (vr_RankUnion->FHolderState == 2) Npc.FFigure = 41390;
      if (vr_RankUnion->FHolderState == 1) Npc.FFigure = 41387;
    }
    if (vr_RankUnion) {
      vr_RankUnion->FStatueX = Npc.FX;
      vr_RankUnion->FStatueY = Npc.FY;
      vr_RankUnion->FStatueFigure = Npc.FFigure;
    }
    if (Npc.FFigure > 0) BlockUnderStatue(Npc);
  }
  // 8. On the event-kind-4 maps most NPCs wear one of four event figures.
  if (vr_ControlForm && vr_ControlForm->IsOnEventKind4Map()) {
    const bool keeps = (Npc.FKind >= 55001 && Npc.FKind <= 55004) || Npc.FShownFigure / 1000 == 41;
    if (!keeps) Npc.FShownFigure = static_cast<uint16_t>(10664 + vd::Rng().Next(4));
  }
}

void Tvr_NPCManager::LoadMapNpcs() {
  using namespace npc_table_detail;
  if (!Keld_Event) return;
  const int32_t scale = ListScale();
  if (scale < 0) return;
  const uint16_t own = TableOwnMap();
  if (own >= 17216 && own <= 17235) FStageSlotKinds.fill(0);
  // Never past the list, whatever count the map data claims.
  const int32_t count = std::clamp<int32_t>(
      Keld_Event->NpcCount, 0, std::min<int32_t>(kListEntries, static_cast<int32_t>(Keld_Event->NpcList.size())));
  for (int32_t i = 0; i < count; ++i) {
    const NpcListEntry& e = Keld_Event->NpcList[static_cast<size_t>(i)];
    if (!EntryFits(e, scale)) {
      WriteErrorLog("NPC list entry " + std::to_string(i) + ": position out of range; not placed");
      continue;
    }
    const int32_t slot = AddNpc(static_cast<int16_t>(e.Slot), e.RecordId, e.Name.substr(0, 20));
    if (slot < 0) continue;
    Tvr_NPC& npc = *FSlots[static_cast<size_t>(slot)];
    FillFromList(npc, i, scale);
    LoadExtras(npc, i, own);
  }
  if (vr_ControlForm && own == 15195) vr_ControlForm->ShuffleEventNpcs(2);
  if (vr_ControlForm && own >= 15462 && own <= 15468) vr_ControlForm->ShuffleEventNpcs(1);
}

int32_t Tvr_NPCManager::KindOfNumber(int32_t Number) const {
  const Tvr_NPC* npc = FindByNumber(Number);
  return npc ? npc->FKind : -1;
}

Tvr_NPC* Tvr_NPCManager::FindByNumber(int32_t Number) const {
  for (int32_t i = 0; i < FTop; ++i)
    if (FSlots[static_cast<size_t>(i)]->FNumber == Number) return FSlots[static_cast<size_t>(i)].get();
  return nullptr;
}

void Tvr_NPCManager::RemoveAt(int32_t Slot) {
  if (Slot == -1 || FTop == 0) return;
  if (Slot < 0 || Slot >= FTop) throw vd::RangeError("NPC slot " + std::to_string(Slot));
  // The window manager may still hover it until the next frame.
  FRetired.push_back(std::move(FSlots[static_cast<size_t>(Slot)]));
  FSlots[static_cast<size_t>(Slot)] = std::move(FSlots[static_cast<size_t>(FTop - 1)]);
  --FTop;
  --FCount;
  FSortedDirty = true;
}

void Tvr_NPCManager::Clear() {
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_NPC* npc = FSlots[static_cast<size_t>(i)].get();
    if (MenuHandler && MenuHandler->FHoverObject == npc) MenuHandler->FHoverObject = nullptr;
    if (MenuHandler && MenuHandler->FLastHover == npc) MenuHandler->FLastHover = nullptr;
    FSlots[static_cast<size_t>(i)].reset();
  }
  FCount = 0;
  FTop = 0;
  FCloneCount = 0;
  FSortedDirty = true;
  FreeRetired();
}

void Tvr_NPCManager::FreeRetired() {
  std::erase_if(FRetired, [](const std::unique_ptr<Tvr_NPC>& n) {
    return !MenuHandler || (MenuHandler->FHoverObject != n.get() && MenuHandler->FLastHover != n.get());
  });
}

void Tvr_NPCManager::TickAll() {
  if (!FRetired.empty()) FreeRetired();
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  if (kind == 6 || kind == 8) return;
  for (int32_t i = 0; i < FTop; ++i) {
    // One NPC's failure costs only its own frame.
    try {
      FSlots[static_cast<size_t>(i)]->Tick(*this);
    } catch (const std::exception& ex) {
      WriteErrorLog(std::string("Tvr_NPCManager.TickAll: ") + ex.what());
    }
  }
}

Tvr_NPC* Tvr_NPCManager::AsNpc(const void* Obj) const {
  if (!Obj) return nullptr;
  // The drawing passes ask once per draw-list entry: the NPCs' addresses are
  // kept sorted until the table changes.
  const std::less<const void*> before;
  if (FSortedDirty) {
    FSorted.clear();
    for (int32_t i = 0; i < FTop; ++i) FSorted.push_back(FSlots[static_cast<size_t>(i)].get());
    std::sort(FSorted.begin(), FSorted.end(), before);
    FSortedDirty = false;
  }
  const auto it = std::lower_bound(FSorted.begin(), FSorted.end(), static_cast<const Tvr_NPC*>(Obj), before);
  return it != FSorted.end() && *it == Obj ? const_cast<Tvr_NPC*>(*it) : nullptr;
}
