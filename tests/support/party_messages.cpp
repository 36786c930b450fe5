#include "support/party_messages.h"

#include "app/stage_ctrl.h"
#include "support/payload_builder.h"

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

}  // namespace vdtest
