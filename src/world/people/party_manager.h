#pragma once
// The parties the server announces, keyed by a 16-bit party id, with their
// names, leaders and members as the known players' records. The party id of
// each player is kept in his record as well; removing members and parties
// clears it there.
//
// 2000 slots with a live count and a high-water count (slots at or above it
// are empty); scans cover slots 0 .. high-water - 1 and give the first match.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "world/people/slot_table.h"

class Tvr_Player;

class Tvr_Party {
 public:
  static constexpr int32_t kMaxMembers = 6;
  static constexpr size_t kNameRoom = 20;

  // The leader's record (null: none) and the name (20 bytes).
  void SetLeader(Tvr_Player* Leader, const std::string& Name);
  // A name cut to the 20 bytes of room, never through a double-byte character.
  static std::string FitName(const std::string& Name);
  // Appends the record while fewer than six are listed; no duplicate test,
  // the player's party id is left alone.
  void AddMember(Tvr_Player* Player);
  // The first member of that id leaves (party id 0), the others move up.
  void RemoveMember(int32_t PlayerId);
  // The leader and every listed member get party id 0; the lists stay.
  void ClearMembers();
  // Forgets a record that is being freed, as leader and as member.
  void ForgetPlayer(const Tvr_Player* Player);

  uint16_t FId = 0;
  std::string FName;                                // GBK, at most 20 bytes
  Tvr_Player* FLeader = nullptr;                    // not owned
  std::array<Tvr_Player*, kMaxMembers> FMembers{};  // not owned; the first FCount are used
  uint8_t FCount = 0;
};

class Tvr_PartyManager {
 public:
  static constexpr int32_t kCapacity = 2000;

  Tvr_PartyManager() = default;
  Tvr_PartyManager(const Tvr_PartyManager&) = delete;
  Tvr_PartyManager& operator=(const Tvr_PartyManager&) = delete;

  int32_t IndexOfParty(int32_t Id) const;
  // Null for a slot outside 0 .. high-water - 1 and for a hole.
  Tvr_Party* PartyAt(int32_t Slot) const;
  // Removes a party of that id, then makes a new empty one in the first hole,
  // else at the high-water slot. A full table is a range error.
  int32_t AddParty(int32_t Id);
  // Clears the members of the first party of that id and frees it; then the
  // high-water count falls past the holes at its top (also when none matched).
  void RemoveParty(int32_t Id);
  // A known player's record is freed: it leaves every party.
  void ForgetPlayer(const Tvr_Player* Player);

  int32_t Count() const { return FTable.FCount; }
  int32_t HighWater() const { return FTable.FHighWater; }

  // -- Fields ------------------------------------------------------------------
  TSlotTable<Tvr_Party, kCapacity> FTable;
};

// The party table; none outside the game stage.
extern Tvr_PartyManager* vr_PartyManager;
