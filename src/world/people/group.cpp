/*
 * Ties a leader and up to six members together by pointers in both directions, and works out where
 * the members stand when the leader walks, stops or changes scene. A walk moves the leader first,
 * then adds table offsets to his target, adjusts the places on the map and sends them; stops and
 * scene changes share the fixed offsets in StopPlaces. The men are borrowed, so a man must be
 * dropped here before he is freed. RemoveMember can destroy the very object it runs on.
 */
#include "world/people/group.h"

#include <algorithm>

#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/people/group_formations.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace group_detail {

// Where the members stop, and stand on a new map, around the leader's point.
constexpr std::array<TFormationOffset, Tvr_Group::kMaxMembers> kStopOffsets{
    {{8, 0}, {-8, 0}, {4, 6}, {-4, -6}, {-4, 6}, {4, -6}}};

int32_t OwnCharacterId() {
  if (vr_Mans && vr_Mans->MyRole) return vr_Mans->MyRole->FId;
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

// Without a scene controller this gives 0, the same value as the outdoor tile map, so
// MoveFormation then takes the outdoor table.
uint8_t GroupSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// A formation place: negative coordinates become 0; beyond the 16-bit
// positions the requests carry it is a range error.
uint16_t FormationCoordinate(int32_t Value) {
  return vd::Narrow<uint16_t>(std::max(Value, 0));
}

}  // namespace group_detail

Tvr_Group::Tvr_Group(int32_t LeaderId, const std::string& Name) : FName(Name), FLeaderId(LeaderId) {
  if (!vr_Mans) return;
  int32_t slot = vr_Mans->IndexOfId(LeaderId);
  if (slot < 0) slot = vr_Mans->AddMan(LeaderId);
  FLeader = vr_Mans->ManAt(slot);
  if (!FLeader) return;
  FLeader->FGroup = this;
  FLeader->FGroupLeader = 1;
  FLeader->FGroupId = LeaderId;
}

Tvr_Group::~Tvr_Group() {
  // Links are undone only where they still point here: a newer group may have taken over the man's
  // FGroup, and that link must survive this one.
  if (FLeader && FLeader->FGroup == this) {
    FLeader->FGroupId = 0;
    FLeader->FGroupLeader = 0;
    FLeader->FGroup = nullptr;
  }
  for (int32_t i = 0; i < UsedCount(); ++i) {
    Tvr_Man* member = FMembers[static_cast<size_t>(i)];
    if (member && member->FGroup == this) member->FGroup = nullptr;
  }
}

int32_t Tvr_Group::UsedCount() const {
  return std::clamp(FCount, 0, kMaxMembers);
}

void Tvr_Group::AddMember(Tvr_Man* Man) {
  if (!Man || FCount >= kMaxMembers) return;
  const int32_t used = UsedCount();
  for (int32_t i = 0; i < used; ++i)
    if (FMembers[static_cast<size_t>(i)] == Man) return;
  // Used entries stay packed at the front, so the count is also the next free index: with two
  // members the new man goes to index 2 and FCount becomes 3.
  FMembers[static_cast<size_t>(used)] = Man;
  FCount = used + 1;
  Man->FGroup = this;
  Man->FGroupId = FLeaderId;
  if (Man->IsOwnMan() && vr_GroupManager) vr_GroupManager->FOwnGroup = this;
}

void Tvr_Group::RemoveMember(int32_t ManId) {
  const int32_t used = UsedCount();
  for (int32_t i = 0; i < used; ++i) {
    Tvr_Man* member = FMembers[static_cast<size_t>(i)];
    if (!member || member->FId != ManId) continue;
    member->FGroup = nullptr;
    member->FGroupId = 0;
    // Closes the gap, which also moves the later members to new formation places. With four
    // members and i = 1, entries 2 and 3 move to 1 and 2, entry 3 is emptied and FCount becomes 3.
    std::copy(FMembers.begin() + i + 1, FMembers.begin() + used, FMembers.begin() + i);
    FMembers[static_cast<size_t>(used - 1)] = nullptr;
    FCount = used - 1;
    if (member == FLeader) {
      // Frees this group: nothing of it may be touched afterwards.
      if (vr_GroupManager) vr_GroupManager->RemoveGroup(FLeaderId);
      return;
    }
    break;
  }
  if (ManId == group_detail::OwnCharacterId() && vr_GroupManager) vr_GroupManager->FOwnGroup = nullptr;
}

void Tvr_Group::MoveFormation(int32_t X, int32_t Y) {
  if (!FLeader) return;
  // Comes first because FDir, FTargetX and FTargetY are read below as this call leaves them.
  FLeader->WalkTo(X, Y);
  if (vr_MapCtrl) vr_MapCtrl->BuildGridAroundOwnMan();
  const int32_t k = UsedCount();
  if (k == 0) return;
  const int32_t d = FLeader->FDir;
  vd::CheckIndex(d, 0, 7);
  const uint8_t kind = group_detail::GroupSceneKind();
  const TFormationTable* table = kind == 0 ? &OutdoorFormation() : kind == 1 ? &SceneFormation() : nullptr;
  std::vector<TGroupMember> entries;
  for (int32_t i = 0; i < k; ++i) {
    const Tvr_Man* member = FMembers[static_cast<size_t>(i)];
    int32_t x = 0, y = 0;
    if (table) {
      // With three members and the leader facing 2, the second member reads [2][2][1].
      const TFormationOffset& o = (*table)[static_cast<size_t>(k - 1)][static_cast<size_t>(d)][static_cast<size_t>(i)];
      x = FLeader->FTargetX + o.DX;
      y = FLeader->FTargetY + o.DY;
    }
    uint16_t px = group_detail::FormationCoordinate(x), py = group_detail::FormationCoordinate(y);
    if (vr_MapCtrl) vr_MapCtrl->ReserveFreeCell(px, py, kFreeCellRings);
    entries.push_back(TGroupMember{member ? member->FId : 0, px, py});
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd46(entries);
}

void Tvr_Group::MoveFormationIndoors(int32_t X, int32_t Y) {
  if (!FLeader) return;
  FLeader->WalkTo(X, Y);
  const int32_t k = UsedCount();
  if (k == 0) return;
  const int32_t d = FLeader->FDir;
  vd::CheckIndex(d, 0, 7);
  const uint8_t kind = group_detail::GroupSceneKind();
  const bool inside = kind == 6 || kind == 8;
  // The reference point is the leader's target, not the X and Y passed in.
  const uint16_t refX = group_detail::FormationCoordinate(FLeader->FTargetX);
  const uint16_t refY = group_detail::FormationCoordinate(FLeader->FTargetY);
  std::vector<TGroupMember> entries;
  for (int32_t i = 0; i < k; ++i) {
    const Tvr_Man* member = FMembers[static_cast<size_t>(i)];
    int32_t x = 0, y = 0;
    if (inside) {
      const TFormationOffset& o =
          SceneFormation()[static_cast<size_t>(k - 1)][static_cast<size_t>(d)][static_cast<size_t>(i)];
      x = FLeader->FTargetX + o.DX;
      y = FLeader->FTargetY + o.DY;
    }
    uint16_t px = group_detail::FormationCoordinate(x), py = group_detail::FormationCoordinate(y);
    if (vr_MapCtrl) vr_MapCtrl->SnapToReachableIndoors(px, py, refX, refY);
    entries.push_back(TGroupMember{member ? member->FId : 0, px, py});
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd46(entries);
}

// Pairs member i with offset i. Around (100, 200) the first three members get (108, 200), (92,
// 200) and (104, 206).
std::vector<TGroupMember> Tvr_Group::StopPlaces(int32_t X, int32_t Y) const {
  std::vector<TGroupMember> entries;
  for (int32_t i = 0; i < UsedCount(); ++i) {
    const Tvr_Man* member = FMembers[static_cast<size_t>(i)];
    const TFormationOffset& o = group_detail::kStopOffsets[static_cast<size_t>(i)];
    // These places are not clamped: one off the 16-bit positions ends the request.
    const int32_t x = X + o.DX, y = Y + o.DY;
    // X = 4 would put the second member at -4, a range error raised before the caller sends
    // anything.
    vd::CheckIndex(x, 0, 65535);
    vd::CheckIndex(y, 0, 65535);
    entries.push_back(TGroupMember{member ? member->FId : 0, x, y});
  }
  return entries;
}

void Tvr_Group::SendStop(int32_t X, int32_t Y, int32_t Dir) {
  const std::vector<TGroupMember> entries = StopPlaces(X, Y);
  if (entries.empty() || !vr_MsgSender) return;
  vr_MsgSender->SendCmd7_2(X, Y, Dir, entries);
}

// Unlike SendStop, this does not pass on the leader's own X and Y; they serve only to place the
// members.
void Tvr_Group::SendChangeScene(int32_t Map, int32_t X, int32_t Y, int32_t Dir) {
  const std::vector<TGroupMember> entries = StopPlaces(X, Y);
  if (entries.empty() || !vr_MsgSender) return;
  vr_MsgSender->SendCmd47_v2(Map, Dir, entries);
}

void Tvr_Group::SendSdChangeScene(int32_t Map, int32_t X, int32_t Y, int32_t Dir) {
  const std::vector<TGroupMember> entries = StopPlaces(X, Y);
  if (entries.empty() || !vr_MsgSender) return;
  vr_MsgSender->SendCmd47(Map, Dir, entries);
}

// Compares the man's address and leaves his link fields to the caller. After a true result the
// group has no leader, and ForgetMan frees it.
bool Tvr_Group::DropMan(const Tvr_Man& Man) {
  const bool leader = FLeader == &Man;
  if (leader) FLeader = nullptr;
  int32_t kept = 0;
  const int32_t used = UsedCount();
  for (int32_t i = 0; i < used; ++i) {
    Tvr_Man* member = FMembers[static_cast<size_t>(i)];
    // Compacts in place; kept never runs ahead of i, so no entry is overwritten before it is read.
    // Dropping B from A, B, C moves C to index 1 and empties index 2.
    if (member != &Man) FMembers[static_cast<size_t>(kept++)] = member;
  }
  for (int32_t i = kept; i < used; ++i) FMembers[static_cast<size_t>(i)] = nullptr;
  FCount = kept;
  return leader;
}

void Tvr_Group::ReleaseFreedMan(Tvr_Man& Man) {
  // A group outside the table (none of its making) forgets him itself; the
  // table's groups are all searched, a group he leads is freed there.
  Tvr_Group* linked = Man.FGroup;
  if (linked && !(vr_GroupManager && vr_GroupManager->Holds(linked))) linked->DropMan(Man);
  Man.FGroup = nullptr;
  Man.FGroupId = 0;
  Man.FGroupLeader = 0;
  // Comes last because it may free the group that linked points to.
  if (vr_GroupManager) vr_GroupManager->ForgetMan(Man);
}
