// Message 169 sub-code 110: the weapon-damage record.
// Message 94: the talk window's first page.
#include "handlers/bar_timer_handlers.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "net/net_common_read.h"
#include "platform/range_error.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "windows/items/confession_board.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"

void HandleWeaponDamageMessage(const std::string& Payload) {
  TPayloadReader in(Payload, 1);
  Tvr_ControlForm::WeaponDamageRecord r;
  r.Damage = in.Int32();
  r.Maximum = in.Int32();
  r.AttributeValue = in.Int32();
  r.Status = in.Byte();
  if (vr_ControlForm) vr_ControlForm->FWeaponDamage = r;
}

void Tvr_StageCtrl::HandleNpcTalkText(const std::string& payload) {
  // The whole payload is the text of the talk window's first page.
  if (vr_TalkForm) vr_TalkForm->SetFirstPage(payload);
}
