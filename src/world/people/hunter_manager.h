#pragma once
// The roaming creatures of the current map: 3200 owned slots filled from the
// event pack's creature list whenever a map is entered, ticked every frame
// and queued into the camera's draw list. Scans cover slots 0..top-1.
//
// One instance while the world exists (vr_HunterManager). Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "world/people/hunter.h"

class Tvr_Man;

class Tvr_HunterManager {
 public:
  static constexpr int32_t kSlots = 3200;
  // The map's creature list has entries 0..500.
  static constexpr int32_t kListEntries = 501;

  Tvr_HunterManager() = default;
  virtual ~Tvr_HunterManager();
  Tvr_HunterManager(const Tvr_HunterManager&) = delete;
  Tvr_HunterManager& operator=(const Tvr_HunterManager&) = delete;

  // A new creature in slot top with its NPC record copied; -1 when full.
  int32_t AddHunter(int16_t Number, int16_t ObjectNumber, uint16_t Kind);
  // One creature per entry of the map's creature list.
  void LoadMapHunters();
  int32_t IndexOfNumber(int32_t Number) const;
  // The creature in slot Index; null outside 0..top-1 and for an empty slot.
  Tvr_Hunter* HunterAt(int32_t Index) const;
  // Tvr_Hunter::SetState on the creature with that number (server messages).
  void SetStateByNumber(int32_t Number, int32_t Kind, int32_t Value);
  // Tvr_Hunter::Reset on every creature (the server set the game clock).
  void ResetAll();
  // Every other creature chasing the own man goes home and gives up.
  void ReleaseOthers(int32_t Number);
  // No creature keeps chasing a man the man table frees: each that chased him
  // forgets him and rests.
  void ReleaseChaseOf(const Tvr_Man* Man);
  // One frame of every creature, each guarded; nothing in headquarters and
  // houses.
  void TickAll();
  // Frees every creature; live count and top 0.
  void Clear();

  // -- Drawing (hunter_draw.cpp) ------------------------------------------------------
  // Queues the visible creatures inside the view into the camera's draw list.
  void AddVisibleToDrawList(int32_t VX, int32_t VY);
  // The creature of this table Obj points to; null for anything else.
  Tvr_Hunter* AsHunter(const void* Obj) const;

  int32_t Count() const { return FCount; }
  int32_t Top() const { return FTop; }

  // The number of the creature that took the own man last (by reaching him or
  // by his strike); the battle its event starts names it as the target.
  int32_t FSelectedId = 0;

 private:
  std::array<std::unique_ptr<Tvr_Hunter>, kSlots> FSlots;
  int32_t FCount = 0;
  int32_t FTop = 0;
};

// The creature table; none outside the game stage.
extern Tvr_HunterManager* vr_HunterManager;
