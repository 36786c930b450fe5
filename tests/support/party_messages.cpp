#include "support/party_messages.h"

#include <stdexcept>

#include "app/stage_ctrl.h"
#include "support/payload_builder.h"
#include "world/people/group_manager.h"
#include "world/people/man_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"

namespace vdtest {

void LeadParty(Tvr_StageCtrl& Stage, int32_t Leader, uint16_t PartyId) {
  Stage.DispatchMessage(42, PayloadBuilder().Int(Leader).Word(PartyId).Bytes());
}

void JoinParty(Tvr_StageCtrl& Stage, int32_t Joiner, int32_t Leader) {
  Stage.DispatchMessage(47, PayloadBuilder().Byte(1).Int(Joiner).Int(Leader).Bytes());
}

void DisbandParty(Tvr_StageCtrl& Stage, int32_t Leader) {
  Stage.DispatchMessage(43, PayloadBuilder().Int(Leader).Bytes());
}

ScopedTravellingGroup::ScopedTravellingGroup(int32_t Leader, const std::vector<int32_t>& Members, uint16_t PartyId)
    : leader_(Leader) {
  if (!vr_StageCtrl) throw std::logic_error("ScopedTravellingGroup: no stage controller installed");
  if (!vr_PartyManager) {
    parties_ = std::make_unique<Tvr_PartyManager>();
    vr_PartyManager = parties_.get();
  }
  if (!vr_GroupManager) {
    groups_ = std::make_unique<Tvr_GroupManager>();
    vr_GroupManager = groups_.get();
  }
  if (!vr_PlayerManager) {
    players_ = std::make_unique<Tvr_PlayerManager>();
    vr_PlayerManager = players_.get();
  }
  // The disband message names the leader's player.
  if (!vr_PlayerManager->PlayerOfId(Leader)) vr_PlayerManager->AddPlayer(Leader);
  if (vr_Mans && vr_Mans->IndexOfId(Leader) < 0) vr_Mans->AddMan(Leader);
  LeadParty(*vr_StageCtrl, Leader, PartyId);
  for (const int32_t member : Members) JoinParty(*vr_StageCtrl, member, Leader);
}

ScopedTravellingGroup::~ScopedTravellingGroup() {
  if (groups_) {
    groups_->Clear();
    vr_GroupManager = nullptr;
  }
  if (parties_) vr_PartyManager = nullptr;
  if (players_) vr_PlayerManager = nullptr;
}

void ScopedTravellingGroup::Disband() {
  DisbandParty(*vr_StageCtrl, leader_);
}

}  // namespace vdtest
