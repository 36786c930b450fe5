/*
 * Owns the travelling groups in a slot table, finds them by scanning for the leader's id, and
 * keeps FOwnGroup in step as groups are made, joined and freed. Freeing a group runs its
 * destructor, which writes to its men, so they must still exist or have been taken out through
 * ForgetMan first.
 */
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
  FTable.Clear();
}

Tvr_Group* Tvr_GroupManager::GroupAt(int32_t Slot) const {
  return FTable.At(Slot);
}

int32_t Tvr_GroupManager::AddGroup(int32_t LeaderId, const std::string& Name) {
  const int32_t slot = FTable.NextSlot();
  // Made before the counts change: a full man table ends the message here.
  Tvr_Group* made = FTable.PutAt(slot, std::make_unique<Tvr_Group>(LeaderId, Name));
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (own && own->FId == LeaderId) FOwnGroup = made;
  return slot;
}

int32_t Tvr_GroupManager::AddMember(int32_t LeaderId, Tvr_Man* Man) {
  const int32_t slot = IndexOfGroup(LeaderId);
  Tvr_Group* group = GroupAt(slot);
  // An unknown leader gives slot -1, for which GroupAt returns null.
  if (!group || group->FCount >= Tvr_Group::kMaxMembers) return -1;
  group->AddMember(Man);
  // Needed even after the call above, which returns early for a man who is already a member.
  if (Man && Man->IsOwnMan()) FOwnGroup = group;
  return slot;
}

void Tvr_GroupManager::FreeSlot(int32_t Slot) {
  // Compared before the slot is freed, or FOwnGroup would be left pointing at a destroyed group.
  if (GroupAt(Slot) == FOwnGroup) FOwnGroup = nullptr;
  FTable.Free(Slot);
}

void Tvr_GroupManager::RemoveGroup(int32_t LeaderId) {
  const int32_t slot = IndexOfGroup(LeaderId);
  if (slot >= 0) FreeSlot(slot);
}

Tvr_Group* Tvr_GroupManager::FindGroup(int32_t LeaderId) const {
  return GroupAt(IndexOfGroup(LeaderId));
}

int32_t Tvr_GroupManager::IndexOfGroup(int32_t LeaderId) const {
  return FTable.IndexWhere([LeaderId](const Tvr_Group& Group) { return Group.FLeaderId == LeaderId; });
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
    // AddGroup does not look for duplicates, so seen limits each party to one group. With leader 7
    // and men met in the order 9, 7, 12, man 9 makes the group and joins it, 7 is skipped, and 12
    // joins through AddMember.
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
  FTable.Clear();
  FOwnGroup = nullptr;
}

void Tvr_GroupManager::ForgetMan(const Tvr_Man& Man) {
  for (int32_t s = 0; s < FTable.FHighWater; ++s) {
    Tvr_Group* group = GroupAt(s);
    // DropMan has cleared FLeader by now, so the group's destructor no longer touches this man.
    // Slots do not shift on a free, so the scan can go on.
    if (group && group->DropMan(Man)) FreeSlot(s);
  }
}

bool Tvr_GroupManager::Holds(const Tvr_Group* Group) const {
  return Group && FTable.IndexWhere([Group](const Tvr_Group& Held) { return &Held == Group; }) >= 0;
}
