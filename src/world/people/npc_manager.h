#pragma once
// The NPCs of the current map, made from the event pack's NPC list.
//
// Placeholder: the NPCs made from list entries, as the server's added NPCs
// and the game master's event test need them.
// TODO(people on the map): placing the map's NPCs, walking, showing by hour
// and quarter, selection and drawing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/people/npc.h"

class Tvr_NPCManager {
 public:
  // Makes (or updates) the NPC of NPC-list entry Index of the event pack:
  // object number, kind, name and position in pixels. Nothing for an index
  // outside the list.
  void AddFromList(int32_t Index);
  // The first NPC record, nullptr while there is none.
  Tvr_NPC* FirstNpc() const { return FNpcs.empty() ? nullptr : FNpcs.front().get(); }
  void Clear() { FNpcs.clear(); }
  // Slot of the first NPC whose kind id is KindId, -1 when none (Sub -1:
  // any; the placeholder knows no other).
  int32_t IndexOfKind(uint16_t KindId, int32_t Sub = -1) const {
    (void)Sub;
    for (size_t i = 0; i < FNpcs.size(); ++i)
      if (FNpcs[i]->FKind == KindId) return static_cast<int32_t>(i);
    return -1;
  }
  // The NPC in Slot; nullptr outside the list.
  Tvr_NPC* NpcAt(int32_t Slot) const {
    return Slot >= 0 && static_cast<size_t>(Slot) < FNpcs.size() ? FNpcs[static_cast<size_t>(Slot)].get() : nullptr;
  }

  // Placing the map's NPCs and showing them by double-hour and quarter:
  // each call is recorded in FCalls ("Name arg").
  void PlaceMapNpcs() { FCalls.push_back("PlaceMapNpcs"); }
  void ApplyHour(int32_t Hour) { FCalls.push_back("ApplyHour " + std::to_string(Hour)); }
  void ApplyQuarter(int32_t Quarter) { FCalls.push_back("ApplyQuarter " + std::to_string(Quarter)); }
  std::vector<std::string> FCalls;

  std::vector<std::unique_ptr<Tvr_NPC>> FNpcs;
};

// Shows (1) or hides (0) a map NPC.
inline void SetNpcShowFlag(Tvr_NPC& Npc, uint8_t Show) {
  Npc.FVisible = Show;
}

// The NPC manager; none outside the game stage.
extern Tvr_NPCManager* vr_NPCManager;
