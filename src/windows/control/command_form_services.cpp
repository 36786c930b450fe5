// The answers and picks that the NPC services of the scene hand to the
// command panel: divorce, the marriage proposal, the recording of martial
// arts and the marriage service's man pick.
#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace command_form_services_detail {

void ServiceNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The man the player clicked; 0 for none or for the own man.
int32_t PickedOtherMan() {
  if (!vr_Cursor || !vr_Cursor->World.HoverManId) return 0;
  const int32_t id = vr_Cursor->World.HoverManId();
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (id == 0 || (own && own->FId == id)) return 0;
  return id;
}

// The man of the map with that id; null when the man table does not hold him.
const Tvr_Man* ManOfId(int32_t Id) {
  if (!vr_Mans) return nullptr;
  const int32_t slot = vr_Mans->IndexOfId(Id);
  return slot < 0 ? nullptr : vr_Mans->ManAt(slot);
}

bool IsMerchantFigure(uint8_t Code) {
  return static_cast<uint8_t>(Code - 11) < 8 || static_cast<uint8_t>(Code + 118) < 8;
}

bool PlayerKnown(int32_t Id) {
  return vr_PlayerManager && vr_PlayerManager->PlayerOfId(Id) != nullptr;
}

}  // namespace command_form_services_detail

void Tvr_CommandForm::OnDivorceConfirmed(bool OK, int32_t /*Tag*/) {
  using namespace command_form_services_detail;
  if (!OK || !vr_Role1) return;
  const int32_t spouse = vr_Role1->FSpouseId;
  if (spouse == 0 || !PlayerKnown(spouse)) {
    ServiceNotice(GBK("此人目前不在线上"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd138_11(spouse);
}

void Tvr_CommandForm::OnMarryTargetPicked(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace command_form_services_detail;
  const int32_t id = PickedOtherMan();
  if (id == 0) return;
  const Tvr_Man* man = ManOfId(id);
  if (man && IsMerchantFigure(man->GetFigureCode())) {
    ServiceNotice(GBK("选择的对象无法联姻"));
    return;
  }
  if (!PlayerKnown(id)) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd138_6(id);
  ServiceNotice(GBK("讯息已送出等待回应"));
}

void Tvr_CommandForm::OnRecordArtsConfirmed(bool OK, int32_t /*Tag*/) {
  if (OK && vr_MsgSender) vr_MsgSender->SendActivityCommand(5, std::string());
}

void Tvr_CommandForm::OnTargetPicked138(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace command_form_services_detail;
  const int32_t id = PickedOtherMan();
  if (id != 0 && PlayerKnown(id) && vr_MsgSender) vr_MsgSender->SendCmd138_14(id);
}
