#include "world/people/party_manager.h"

#include <algorithm>

#include "platform/range_error.h"
#include "world/people/player_manager.h"

Tvr_PartyManager* vr_PartyManager = nullptr;

void Tvr_Party::SetLeader(Tvr_Player* Leader, const std::string& Name) {
  FLeader = Leader;
  FName = Name.substr(0, kNameRoom);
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
    std::copy(FMembers.begin() + i + 1, FMembers.begin() + FCount, FMembers.begin() + i);
    FMembers[static_cast<size_t>(FCount - 1)] = nullptr;
    --FCount;
    return;
  }
}

void Tvr_Party::ClearMembers() {
  if (FLeader) FLeader->FPartyId = 0;
  for (uint8_t i = 0; i < FCount; ++i)
    if (FMembers[i]) FMembers[i]->FPartyId = 0;
}

void Tvr_Party::ForgetPlayer(const Tvr_Player* Player) {
  if (!Player) return;
  if (FLeader == Player) FLeader = nullptr;
  uint8_t kept = 0;
  for (uint8_t i = 0; i < FCount; ++i)
    if (FMembers[i] != Player) FMembers[kept++] = FMembers[i];
  for (uint8_t i = kept; i < FCount; ++i) FMembers[i] = nullptr;
  FCount = kept;
}

int32_t Tvr_PartyManager::IndexOfParty(int32_t Id) const {
  for (int32_t s = 0; s < FHighWater; ++s) {
    const auto& party = FSlots[static_cast<size_t>(s)];
    if (party && party->FId == Id) return s;
  }
  return -1;
}

Tvr_Party* Tvr_PartyManager::PartyAt(int32_t Slot) const {
  if (Slot < 0 || Slot >= FHighWater) return nullptr;
  return FSlots[static_cast<size_t>(Slot)].get();
}

int32_t Tvr_PartyManager::AddParty(int32_t Id) {
  const uint16_t id = vd::Narrow<uint16_t>(Id);
  RemoveParty(id);
  int32_t slot = FHighWater;
  if (FCount != FHighWater) {
    for (int32_t s = 0; s < FHighWater; ++s)
      if (!FSlots[static_cast<size_t>(s)]) {
        slot = s;
        break;
      }
  }
  vd::CheckIndex(slot, 0, kCapacity - 1);
  auto party = std::make_unique<Tvr_Party>();
  party->FId = id;
  FSlots[static_cast<size_t>(slot)] = std::move(party);
  ++FCount;
  if (slot == FHighWater) ++FHighWater;
  return slot;
}

void Tvr_PartyManager::RemoveParty(int32_t Id) {
  const int32_t slot = IndexOfParty(Id);
  if (slot >= 0) {
    auto& party = FSlots[static_cast<size_t>(slot)];
    party->ClearMembers();
    party.reset();
    --FCount;
  }
  while (FHighWater > 0 && !FSlots[static_cast<size_t>(FHighWater - 1)]) --FHighWater;
}

void Tvr_PartyManager::ForgetPlayer(const Tvr_Player* Player) {
  for (int32_t s = 0; s < FHighWater; ++s)
    if (auto& party = FSlots[static_cast<size_t>(s)]) party->ForgetPlayer(Player);
}
