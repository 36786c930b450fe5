#pragma once
// The schools, organisations, parties and travelling groups for tests: the
// walk world (20 ms clock, own character, man table, scene controller, the
// request builder whose queued requests are read back, walk grids as ASCII
// rows) plus the party table (vr_PartyManager) and the group table
// (vr_GroupManager), each installed in its global and removed at the end.
// The tables are freed before the men and players they point to.
//
//   vdtest::GroupsWorld w;
//   w.PlaceOwn(500, 1000, 1000);
//   Tvr_Player& lin = w.Player(7, "Lin");
//   w.parties.AddParty(3);
#include <cstdint>
#include <string>
#include <vector>

#include "support/walk_world.h"
#include "world/people/group_manager.h"
#include "world/people/party_manager.h"

namespace vdtest {

class GroupsWorld : public WalkWorld {
 public:
  GroupsWorld();
  ~GroupsWorld();

  // The known player of that id (added when missing) with the name, the
  // organisation and the party given.
  Tvr_Player& Player(int32_t id, const std::string& name, uint16_t orgId = 0, uint16_t partyId = 0);
  // A man of that id on the own map at (x, y), linked to his player record.
  Tvr_Man& Man(int32_t id, int32_t x = 0, int32_t y = 0);
  // The own character's organisation.
  void JoinOrg(uint16_t orgId);

  Tvr_PartyManager parties;
  Tvr_GroupManager groups;
};

// Payloads of the school, title-holder, organisation and site-owner lists.
// One 47-byte school record: head, id, name length (lengthOverride when >= 0)
// and 8 name bytes, the eight officers.
std::string SchoolRecord(int32_t headId, uint16_t schoolId, const std::string& name,
                         const std::vector<int32_t>& officers = {}, int lengthOverride = -1);
struct TitleRow {
  uint8_t code = 0;
  std::vector<int32_t> ids;
  int countOverride = -1;  // a count byte other than the ids'
};
// The title-holder payload after the sub-code: entry count, then per entry
// code, count and the ids.
std::string TitleHolderPayload(const std::vector<TitleRow>& rows);
// One organisation body: 15 member ids (missing ones 0), a length byte, the name.
std::string OrgBody(const std::vector<int32_t>& members, const std::string& name);
// The site-owner payload: a sub-code byte, the count (countOverride when >= 0), the owners.
std::string SiteOwnerPayload(const std::vector<int16_t>& owners, int countOverride = -1);

}  // namespace vdtest
