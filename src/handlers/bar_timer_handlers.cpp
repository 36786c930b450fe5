// Message 189 (the service family): the sub-codes that keep the control
// bar's two item timers. Message 169 sub-code 110: the weapon-damage record.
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

namespace bar_timer_detail {

// The item whose holder's first timer stands still.
constexpr uint16_t kFreezingItem = 23062;

// Whole seconds of a number of days; days beyond 32 bits of seconds (or not
// a number) are a range error.
int32_t SecondsOfDays(double Days) {
  return vd::NarrowFloat<int32_t>(std::trunc(Days * 86400));
}

}  // namespace bar_timer_detail

void HandleServiceMessage(Tvr_StageCtrl&, const std::string& payload) {
  using namespace bar_timer_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  switch (sub) {
    case 54:
    case 55: {
      const int32_t seconds = SecondsOfDays(in.Double());
      if (!vr_ControlForm) return;
      Tvr_ControlForm::ItemTimer& t = vr_ControlForm->FItemTimers[sub == 54 ? 0 : 1];
      t.Seconds = seconds;
      t.Tick = vr_NowTime;
      if (sub == 55)
        t.State = 2;
      else if (vr_Role1 && vr_Role1->CountItemEntries(kFreezingItem) > 0)
        t.State = 1;
      return;
    }
    case 57: {
      const uint8_t state = in.Byte();
      if (!vr_ControlForm) return;
      Tvr_ControlForm::ItemTimer& t = vr_ControlForm->FItemTimers[0];
      t.State = state;
      if (state == 2) t.Tick = vr_NowTime;
      return;
    }
    case 58:
      if (vr_ControlForm) vr_ControlForm->FItemTimers[1].State = 1;
      return;
    case 63:
      ReadConfessionLists(std::string_view(payload).substr(1));
      return;
    default:
      // TODO(economy and NPC services): the other sub-codes of message 189.
      return;
  }
}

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
