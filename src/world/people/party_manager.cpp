/*
 * Keeps the party records and clears the party id in the players' records when a member or a whole
 * party goes. Setting a leader or adding a member does not write that id, so the caller has to.
 * The records hold bare pointers to players, so ForgetPlayer must run before a player's record is
 * freed.
 */
#include "world/people/party_manager.h"

#include <algorithm>

#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "world/people/player_manager.h"

Tvr_PartyManager* vr_PartyManager = nullptr;

void Tvr_Party::SetLeader(Tvr_Player* Leader, const std::string& Name) {
  FLeader = Leader;
  FName = FitName(Name);
}

std::string Tvr_Party::FitName(const std::string& Name) {
  return Name.substr(0, vd::GbkCutPoint(Name, kNameRoom));
}

void Tvr_Party::AddMember(Tvr_Player* Player) {
  if (!Player || FCount >= kMaxMembers) return;
  FMembers[FCount] = Player;
  ++FCount;
}

void Tvr_Party::RemoveMember(int32_t PlayerId) {
  for (uint8_t i = 0; i < FCount; ++i) {
    Tvr_Player* member = FMembers[i];
    if (!member || member->FId != PlayerId) continue;
    member->FPartyId = 0;
    // With four members and i at 1, entries 2 and 3 move to 1 and 2, then entry 3 is emptied and
    // the count becomes 3.
    std::copy(FMembers.begin() + i + 1, FMembers.begin() + FCount, FMembers.begin() + i);
    FMembers[static_cast<size_t>(FCount - 1)] = nullptr;
    --FCount;
    return;
  }
}

void Tvr_Party::ClearMembers() {
  // The leader is cleared on his own because nothing here puts him in the member list.
  if (FLeader) FLeader->FPartyId = 0;
  for (uint8_t i = 0; i < FCount; ++i)
    if (FMembers[i]) FMembers[i]->FPartyId = 0;
}

void Tvr_Party::ForgetPlayer(const Tvr_Player* Player) {
  if (!Player) return;
  if (FLeader == Player) FLeader = nullptr;
  // Closes the gaps in place and drops every entry of that record, since AddMember may have listed
  // it twice.
  uint8_t kept = 0;
  for (uint8_t i = 0; i < FCount; ++i)
    if (FMembers[i] != Player) FMembers[kept++] = FMembers[i];
  for (uint8_t i = kept; i < FCount; ++i) FMembers[i] = nullptr;
  FCount = kept;
}

int32_t Tvr_PartyManager::IndexOfParty(int32_t Id) const {
  return FTable.IndexOfId(Id);
}

Tvr_Party* Tvr_PartyManager::PartyAt(int32_t Slot) const {
  return FTable.At(Slot);
}

int32_t Tvr_PartyManager::AddParty(int32_t Id) {
  const uint16_t id = vd::Narrow<uint16_t>(Id);
  // Removing first keeps one party per id, and the old members lose their party id.
  RemoveParty(id);
  auto party = std::make_unique<Tvr_Party>();
  party->FId = id;
  return FTable.Put(std::move(party));
}

void Tvr_PartyManager::RemoveParty(int32_t Id) {
  const int32_t slot = IndexOfParty(Id);
  if (slot >= 0) {
    // Must come before Free, while the record can still name its members.
    PartyAt(slot)->ClearMembers();
    FTable.Free(slot);
  }
  FTable.TrimHighWater();
}

void Tvr_PartyManager::ForgetPlayer(const Tvr_Player* Player) {
  FTable.ForEach([Player](Tvr_Party& Party) { Party.ForgetPlayer(Player); });
}
