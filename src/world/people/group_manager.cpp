#include "world/people/group_manager.h"

#include <vector>

#include "platform/range_error.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"

Tvr_GroupManager* vr_GroupManager = nullptr;

Tvr_GroupManager::Tvr_GroupManager() = default;

Tvr_GroupManager::~Tvr_GroupManager() {
  for (int32_t s = 0; s < FHighWater; ++s) FSlots[static_cast<size_t>(s)].reset();
}

int32_t Tvr_GroupManager::FindFreeSlot() const {
  if (FHighWater == FCount) return FHighWater < kCapacity ? FHighWater : -1;
  for (int32_t s = 0; s < FHighWater; ++s)
    if (!FSlots[static_cast<size_t>(s)]) return s;
  return -1;
}

Tvr_Group* Tvr_GroupManager::GroupAt(int32_t Slot) const {
  if (Slot < 0 || Slot >= FHighWater) return nullptr;
  return FSlots[static_cast<size_t>(Slot)].get();
}

int32_t Tvr_GroupManager::AddGroup(int32_t LeaderId, const std::string& Name) {
  const int32_t slot = FindFreeSlot();
  vd::CheckIndex(slot, 0, kCapacity - 1);
  // Made before the counts change: a full man table ends the message here.
  auto group = std::make_unique<Tvr_Group>(LeaderId, Name);
  if (slot == FHighWater) ++FHighWater;
  ++FCount;
  Tvr_Group* made = group.get();
  FSlots[static_cast<size_t>(slot)] = std::move(group);
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (own && own->FId == LeaderId) FOwnGroup = made;
  return slot;
}

int32_t Tvr_GroupManager::AddMember(int32_t LeaderId, Tvr_Man* Man) {
  const int32_t slot = IndexOfGroup(LeaderId);
  Tvr_Group* group = GroupAt(slot);
  if (!group || group->FCount >= Tvr_Group::kMaxMembers) return -1;
  group->AddMember(Man);
  if (Man && Man->IsOwnMan()) FOwnGroup = group;
  return slot;
}

void Tvr_GroupManager::FreeSlot(int32_t Slot) {
  std::unique_ptr<Tvr_Group>& group = FSlots[static_cast<size_t>(Slot)];
  if (!group) return;
  --FCount;
  if (group.get() == FOwnGroup) FOwnGroup = nullptr;
  group.reset();
}

void Tvr_GroupManager::RemoveGroup(int32_t LeaderId) {
  const int32_t slot = IndexOfGroup(LeaderId);
  if (slot >= 0) FreeSlot(slot);
}

Tvr_Group* Tvr_GroupManager::FindGroup(int32_t LeaderId) const {
  return GroupAt(IndexOfGroup(LeaderId));
}

int32_t Tvr_GroupManager::IndexOfGroup(int32_t LeaderId) const {
  for (int32_t s = 0; s < FHighWater; ++s) {
    const auto& group = FSlots[static_cast<size_t>(s)];
    if (group && group->FLeaderId == LeaderId) return s;
  }
  return -1;
}

void Tvr_GroupManager::RebuildFromParties() {
  if (!vr_Mans || !vr_PartyManager) return;
  std::vector<bool> seen(Tvr_PartyManager::kCapacity, false);
  for (int32_t m = 0; m < vr_Mans->Top(); ++m) {
    Tvr_Man* man = vr_Mans->ManAt(m);
    if (!man || !man->FPlayer || man->FPlayer->FPartyId == 0) continue;
    const int32_t p = vr_PartyManager->IndexOfParty(man->FPlayer->FPartyId);
    const Tvr_Party* party = vr_PartyManager->PartyAt(p);
    if (!party || !party->FLeader) continue;
    const int32_t leaderId = party->FLeader->FId;
    if (!seen[static_cast<size_t>(p)]) {
      seen[static_cast<size_t>(p)] = true;
      const int32_t slot = AddGroup(leaderId, party->FName);
      if (man->FId != leaderId) GroupAt(slot)->AddMember(man);
    } else if (man->FId != leaderId) {
      AddMember(leaderId, man);
    }
  }
  FOwnGroup = vr_Mans->MyRole ? vr_Mans->MyRole->FGroup : nullptr;
}

void Tvr_GroupManager::Clear() {
  for (int32_t s = 0; s < FHighWater; ++s) FSlots[static_cast<size_t>(s)].reset();
  FCount = 0;
  FHighWater = 0;
  FOwnGroup = nullptr;
}

void Tvr_GroupManager::ForgetMan(const Tvr_Man& Man) {
  for (int32_t s = 0; s < FHighWater; ++s) {
    Tvr_Group* group = FSlots[static_cast<size_t>(s)].get();
    if (group && group->DropMan(Man)) FreeSlot(s);
  }
}

bool Tvr_GroupManager::Holds(const Tvr_Group* Group) const {
  if (!Group) return false;
  for (int32_t s = 0; s < FHighWater; ++s)
    if (FSlots[static_cast<size_t>(s)].get() == Group) return true;
  return false;
}
