// The organisation messages (codes 78 to 92), as far as they are written:
// code 90 carries, beside the recall votes, the new roll of the base
// attributes of the character being created.
#include <string>

#include "app/stage_ctrl.h"
#include "platform/range_error.h"
#include "windows/control/new_role_form.h"

void Tvr_StageCtrl::HandleOrgRecallVote(const std::string& payload) {
  if (payload.empty()) throw vd::RangeError("code 90 without its sub-code");
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  if (sub == 3) {
    // Only the new-character form asks for a roll; in the game it means nothing.
    if (!vr_NewRoleForm) return;
    if (payload.size() < 1 + FCreationValues.size()) throw vd::RangeError("code 90/3: seven values expected");
    for (size_t i = 0; i < FCreationValues.size(); ++i) FCreationValues[i] = static_cast<uint8_t>(payload[1 + i]);
    vr_NewRoleForm->ResetAttributes();
    return;
  }
  // TODO(organisation messages): sub-codes 1 and 2, the recall vote notices.
}
