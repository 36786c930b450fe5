#pragma once
// The party messages that make and end travelling groups, as the server
// sends them: code 42 makes Leader the head of a party, 47/1 lets Joiner join
// him, 43 disbands Leader's party. The party and group tables the handlers
// fill must be installed (vr_PartyManager, vr_GroupManager).
//
//   vdtest::LeadParty(w.stage, 6001);
//   vdtest::JoinParty(w.stage, 5000, 6001);
//   vdtest::DisbandParty(w.stage, 6001);
#include <cstdint>
#include <memory>
#include <vector>

class Tvr_StageCtrl;
class Tvr_PartyManager;
class Tvr_GroupManager;
class Tvr_PlayerManager;

namespace vdtest {

void LeadParty(Tvr_StageCtrl& Stage, int32_t Leader, uint16_t PartyId = 9);
void JoinParty(Tvr_StageCtrl& Stage, int32_t Joiner, int32_t Leader);
void DisbandParty(Tvr_StageCtrl& Stage, int32_t Leader);

// A travelling group made by the same messages to the installed stage
// controller (vr_StageCtrl): Leader at its head (added to the man table
// when it holds no man of that id) and Members, men already on the map (the
// own man among them as vr_Mans->MyRole). The party, group and player tables
// are lent for the scope where the world has none. Disband() sends 43: the
// members keep the group's id, not the group.
//
//   vdtest::ScopedTravellingGroup team(6009, {other.FId});
//   team.Disband();
class ScopedTravellingGroup {
 public:
  ScopedTravellingGroup(int32_t Leader, const std::vector<int32_t>& Members, uint16_t PartyId = 12);
  ~ScopedTravellingGroup();
  ScopedTravellingGroup(const ScopedTravellingGroup&) = delete;
  ScopedTravellingGroup& operator=(const ScopedTravellingGroup&) = delete;
  void Disband();

 private:
  int32_t leader_;
  std::unique_ptr<Tvr_PartyManager> parties_;
  std::unique_ptr<Tvr_GroupManager> groups_;
  std::unique_ptr<Tvr_PlayerManager> players_;
};

}  // namespace vdtest
