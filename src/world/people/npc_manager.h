#pragma once
// The NPCs of the current map: 3200 owned slots filled from the event pack's
// NPC list whenever a map is entered, ticked every frame and queued into the
// camera's draw list. Scans cover slots 0..top-1; the live count always
// equals the top (a removal moves the last NPC into the hole).
//
// One instance while the world exists (vr_NPCManager). Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/people/npc.h"

class Tvr_NPCManager {
 public:
  static constexpr int32_t kSlots = 3200;
  // The map's NPC list has entries 0..800.
  static constexpr int32_t kListEntries = 801;

  // An empty table with vr_HideNPC41 and vr_GmManDisplay switched off.
  Tvr_NPCManager();
  virtual ~Tvr_NPCManager();
  Tvr_NPCManager(const Tvr_NPCManager&) = delete;
  Tvr_NPCManager& operator=(const Tvr_NPCManager&) = delete;

  // -- The table (npc_manager.cpp) ------------------------------------------------
  // NPCs that are not made at all on the current map and hour.
  static bool SkipsNpc(int16_t Number, uint16_t Kind, const std::string& Name);
  // Makes an NPC in slot top with its record copied; -1 when it is skipped or
  // the table is full.
  int32_t AddNpc(int16_t Number, uint16_t Kind, const std::string& Name);
  // The NPC of entry Index of the map's NPC list, added while the map runs
  // (an object the server added); its visibility follows.
  void AddMapNpc(int32_t Index);
  // Every NPC of the map's NPC list, with the map's special placings.
  void LoadMapNpcs();
  // Kind of the first NPC with that number, -1 when none.
  int32_t KindOfNumber(int32_t Number) const;
  Tvr_NPC* FindByNumber(int32_t Number) const;
  // The NPC of Slot leaves (the last NPC takes its slot). It is freed once
  // the window manager no longer holds it as its hover object.
  void RemoveAt(int32_t Slot);
  // Frees every NPC; counts, top and clone count 0.
  void Clear();
  // One frame of every visible NPC; nothing in headquarters and houses.
  void TickAll();

  // -- Visibility (npc_visibility.cpp) ---------------------------------------------
  void RefreshVisibility();
  void OnDoubleHourChanged(int32_t Hour);
  void OnQuarterChanged();

  // -- Drawing (npc_draw.cpp) --------------------------------------------------------
  // Queues the visible NPCs inside the view into the camera's draw list.
  void AddVisibleToDrawList(int32_t VX, int32_t VY);
  // The draw list holds NPCs beside men and other things: true when Obj is
  // an NPC of this table (the drawing passes then call its DrawAt,
  // DrawBubble, DrawChatter and DrawCaption).
  Tvr_NPC* AsNpc(const void* Obj) const;

  // -- Queries ------------------------------------------------------------------------
  int32_t Count() const { return FCount; }
  int32_t Top() const { return FTop; }
  // The NPC in Slot; nullptr outside 0..top-1.
  Tvr_NPC* NpcAt(int32_t Slot) const {
    return Slot >= 0 && Slot < FTop ? FSlots[static_cast<size_t>(Slot)].get() : nullptr;
  }
  // The NPC of slot 0 (the game master's event test runs its effects for it).
  Tvr_NPC* FirstNpc() const { return NpcAt(0); }

  // -- Fields -----------------------------------------------------------------------
  int32_t FCloneCount = 0;    // copies placed by PlaceContestNpc and not removed
  int32_t FChatterIndex = 0;  // the next ambient line 0..9, shared by all NPCs
  // The eight NPC kinds of the stage slots 1..8 on maps 17216..17235.
  std::array<int32_t, 8> FStageSlotKinds{};

 private:
  // Fills the NPC of Slot from list entry Index at Scale pixels per unit.
  void FillFromList(Tvr_NPC& Npc, int32_t Index, int32_t Scale);
  void LoadExtras(Tvr_NPC& Npc, int32_t Index, uint16_t OwnMap);
  // Frees the removed NPCs the window manager no longer points at.
  void FreeRetired();

  std::array<std::unique_ptr<Tvr_NPC>, kSlots> FSlots;
  int32_t FCount = 0;
  int32_t FTop = 0;
  std::vector<std::unique_ptr<Tvr_NPC>> FRetired;
  mutable std::vector<const Tvr_NPC*> FSorted;
  mutable bool FSortedDirty = true;
};

// Every NPC of kinds 41000..41999 is hidden at the next visibility pass while
// this is 1 (a game-master key toggles it).
extern uint8_t vr_HideNPC41;
// The game-master switch the men's walking and captions read: while it is 1
// other men pass blocked cells and every man's caption column carries the
// game-master lines. It takes the game-master byte of the own character's
// full state, and the game master's ground-transparency command toggles it;
// every other game-master rule reads that byte (GameMasterFlag) itself.
extern uint8_t vr_GmManDisplay;

// The NPC table; none outside the game stage.
extern Tvr_NPCManager* vr_NPCManager;
