#include "world/people/npc_manager.h"

#include "world/scene/keld_event_pack.h"

Tvr_NPCManager* vr_NPCManager = nullptr;

void Tvr_NPCManager::AddFromList(int32_t Index) {
  if (!Keld_Event || Index < 0 || Index >= TKeld_EventPack::kNpcListSize) return;
  const NpcListEntry& e = Keld_Event->NpcList[static_cast<size_t>(Index)];
  Tvr_NPC* npc = nullptr;
  for (const auto& n : FNpcs)
    if (n->FNumber == static_cast<int16_t>(e.Slot)) npc = n.get();
  if (!npc) {
    FNpcs.push_back(std::make_unique<Tvr_NPC>());
    npc = FNpcs.back().get();
  }
  const int32_t cell = Keld_Event->SceneCells ? 20 : 48;
  npc->FNumber = static_cast<int16_t>(e.Slot);
  npc->FKind = e.RecordId;
  npc->FName = e.Name;
  npc->FX = e.X * cell;
  npc->FY = e.Y * cell;
}
