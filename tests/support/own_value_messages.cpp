#include "support/own_value_messages.h"

#include <stdexcept>
#include <string>

#include "app/stage_ctrl.h"
#include "support/payload_builder.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {
namespace {
Tvr_StageCtrl& Stage(const char* what) {
  if (!vr_StageCtrl) throw std::logic_error(std::string(what) + " needs an installed stage controller");
  return *vr_StageCtrl;
}
}  // namespace

void ReceivePlayTime(int32_t units) {
  Stage("ReceivePlayTime").DispatchMessage(51, PayloadBuilder().Int(vr_GameTime).Int(units).Bytes());
}

void ReceiveArtSlot(uint8_t Slot, uint16_t Id) {
  Stage("ReceiveArtSlot").DispatchMessage(110, PayloadBuilder().Byte(Slot).Word(Id).Bytes());
}

void ReceiveDrinkKeep(bool On) {
  Stage("ReceiveDrinkKeep").DispatchMessage(157, std::string(1, static_cast<char>(On ? 3 : 4)));
}

void ReceiveLifetimeNpcSchool(bool On) {
  Stage("ReceiveLifetimeNpcSchool").DispatchMessage(190, std::string(1, static_cast<char>(On ? 21 : 52)));
}

void ReceiveGuardians(const std::array<GuardianRecord, 2>& Records) {
  PayloadBuilder b;
  b.Byte(186);
  for (const GuardianRecord& r : Records) {
    b.Byte(r.Kind).Fill(11, 0).Double(r.EntrustedAt).Fill(4, 0);
  }
  Stage("ReceiveGuardians").DispatchMessage(169, b.Bytes());
}

}  // namespace vdtest
