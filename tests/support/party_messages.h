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

class Tvr_StageCtrl;

namespace vdtest {

void LeadParty(Tvr_StageCtrl& Stage, int32_t Leader, uint16_t PartyId = 9);
void JoinParty(Tvr_StageCtrl& Stage, int32_t Joiner, int32_t Leader);
void DisbandParty(Tvr_StageCtrl& Stage, int32_t Leader);

}  // namespace vdtest
