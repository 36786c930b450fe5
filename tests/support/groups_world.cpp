/*
 * Provides a world with parties and groups reachable through their globals, and builds the
 * payloads that describe schools, title holders, organisations and site owners. The override
 * arguments change only a written length or count, never the data behind it, which lets a test
 * send records that contradict themselves.
 */
#include "support/groups_world.h"

#include "support/payload_builder.h"

namespace vdtest {

GroupsWorld::GroupsWorld() {
  vr_PartyManager = &parties;
  vr_GroupManager = &groups;
}

GroupsWorld::~GroupsWorld() {
  // Groups point to men, parties to players: both go before them.
  groups.Clear();
  vr_GroupManager = nullptr;
  vr_PartyManager = nullptr;
}

// Calling it again for a known id updates that player's name, organisation and party instead of
// adding a second entry.
Tvr_Player& GroupsWorld::Player(int32_t id, const std::string& name, uint16_t orgId, uint16_t partyId) {
  int32_t slot = players.IndexOfPlayer(id);
  if (slot < 0) slot = players.AddPlayer(id);
  Tvr_Player& p = *players.PlayerAt(slot);
  p.SetName(name);
  p.FOrgId = orgId;
  p.FPartyId = partyId;
  return p;
}

Tvr_Man& GroupsWorld::Man(int32_t id, int32_t x, int32_t y) {
  Tvr_Man& man = AddManAt(id, x, y, static_cast<uint16_t>(scene.FMapId));
  // Keeps a player that is already linked; otherwise looks the id up, so call Player for it first.
  if (!man.FPlayer) man.FPlayer = players.PlayerOfId(id);
  return man;
}

void GroupsWorld::JoinOrg(uint16_t orgId) {
  role.SetMyOrgId(orgId);
}

std::string SchoolRecord(int32_t headId, uint16_t schoolId, const std::string& name,
                         const std::vector<int32_t>& officers, int lengthOverride) {
  PayloadBuilder b;
  b.Int(headId).Word(schoolId);
  b.Byte(static_cast<uint8_t>(lengthOverride >= 0 ? lengthOverride : static_cast<int>(name.size())));
  // The name always fills 8 bytes, but the length byte keeps the uncut size: a 10-byte name stores
  // 10 before 8 bytes.
  std::string room = name.substr(0, 8);
  room.resize(8, '\0');
  b.Raw(room);
  for (size_t i = 0; i < 8; ++i) b.Int(i < officers.size() ? officers[i] : 0);
  return b.Bytes();
}

std::string TitleHolderPayload(const std::vector<TitleRow>& rows) {
  PayloadBuilder b;
  b.Byte(static_cast<uint8_t>(rows.size()));
  for (const TitleRow& row : rows) {
    b.Byte(row.code).Byte(static_cast<uint8_t>(row.countOverride >= 0 ? row.countOverride : row.ids.size()));
    for (int32_t id : row.ids) b.Int(id);
  }
  return b.Bytes();
}

std::string OrgBody(const std::vector<int32_t>& members, const std::string& name) {
  PayloadBuilder b;
  // Always writes 15 ids: missing ones become 0 and those past the fifteenth are dropped.
  for (size_t i = 0; i < 15; ++i) b.Int(i < members.size() ? members[i] : 0);
  b.LText(name);
  return b.Bytes();
}

std::string SiteOwnerPayload(const std::vector<int16_t>& owners, int countOverride) {
  PayloadBuilder b;
  b.Byte(1).Byte(static_cast<uint8_t>(countOverride >= 0 ? countOverride : static_cast<int>(owners.size())));
  // Negative owners keep their bit pattern: -1 is written as FFFF.
  for (int16_t owner : owners) b.Word(static_cast<uint16_t>(owner));
  return b.Bytes();
}

}  // namespace vdtest
