#pragma once
// The travelling groups of the current map, keyed by their leader's man id,
// and the group of the own man. Emptied on every change of map and made
// again from the parties when the party list arrives or the world is ready.
//
// 2800 slots with a live count and a high-water count (slots at or above it
// are empty); removal leaves holes that the next group fills; the high-water
// count only falls when the table is cleared.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "world/people/slot_table.h"

class Tvr_Group;
class Tvr_Man;

class Tvr_GroupManager {
 public:
  static constexpr int32_t kCapacity = 2800;

  Tvr_GroupManager();
  ~Tvr_GroupManager();
  Tvr_GroupManager(const Tvr_GroupManager&) = delete;
  Tvr_GroupManager& operator=(const Tvr_GroupManager&) = delete;

  // The high-water slot when there is no hole, else the first hole; -1 when
  // the table is full.
  int32_t FindFreeSlot() const { return FTable.FreeSlot(); }
  // Null for a slot outside 0 .. high-water - 1 and for a hole.
  Tvr_Group* GroupAt(int32_t Slot) const;
  // A new group of that leader (his man linked, added to the man table when
  // missing); no search for a group of the same leader. A full table is a
  // range error.
  int32_t AddGroup(int32_t LeaderId, const std::string& Name);
  // -1 when no group has that leader or it is full; else the man joins it.
  int32_t AddMember(int32_t LeaderId, Tvr_Man* Man);
  // Frees the first group of that leader (its men unlinked); the high-water
  // count stays.
  void RemoveGroup(int32_t LeaderId);
  Tvr_Group* FindGroup(int32_t LeaderId) const;
  int32_t IndexOfGroup(int32_t LeaderId) const;
  // Groups for the parties of the men on the map: the first man seen of a
  // party adds its leader's group. The table is not cleared first.
  void RebuildFromParties();
  // Frees every group; counts 0, no own group.
  void Clear();
  // A man about to be freed: every group he leads is freed, every other
  // group forgets him as a member.
  void ForgetMan(const Tvr_Man& Man);
  // True when the group is one of the table's.
  bool Holds(const Tvr_Group* Group) const;

  int32_t Count() const { return FTable.FCount; }
  int32_t HighWater() const { return FTable.FHighWater; }

  // -- Fields ------------------------------------------------------------------
  TSlotTable<Tvr_Group, kCapacity> FTable;
  // The own man's group, null when he is in none; not owned.
  Tvr_Group* FOwnGroup = nullptr;

 private:
  void FreeSlot(int32_t Slot);
};

// The group table; none outside the game stage.
extern Tvr_GroupManager* vr_GroupManager;
