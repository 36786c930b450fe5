// Message 169: the first level, and the families written so far behind its
// sub-code: the contest windows it makes (1, 2, 6, 7, 9, 21), the control
// bar's event panel (100, 102, 103), the end of a sparring invitation's wait
// (34, 36), the weapon-damage record (110) and the server mode of the
// transport (195).
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/bar_timer_handlers.h"
#include "handlers/contest_sub_message.h"
#include "handlers/contest_window_messages.h"
#include "net/commute.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"

namespace {

uint8_t ContestByteAt(const std::string& Payload, size_t At) {
  if (At >= Payload.size()) throw vd::RangeError("code 169 cut short");
  return static_cast<uint8_t>(Payload[At]);
}

// Sub-code 100: an event starts (group 1..4) or ends (group 0).
// TODO(map events): the event NPCs shown, hidden and dressed on the maps.
void ContestEventStart(const std::string& Payload) {
  const uint8_t group = ContestByteAt(Payload, 1);
  const uint8_t active = ContestByteAt(Payload, 2);
  const uint8_t kind = ContestByteAt(Payload, 3);
  Tvr_ControlForm* bar = vr_ControlForm;
  if (!bar) return;
  if (group == 0) {
    bar->FEventActive = 0;
    bar->FEventKind = 0;
    bar->FEventCount = 0;
  } else if (group <= 4) {
    bar->FEventPanelShown = 1;
    bar->FEventGroup = group;
    bar->FEventActive = active;
    bar->FEventKind = kind;
  }
}

}  // namespace

void Tvr_StageCtrl::HandleContestMessage(const std::string& payload) {
  const uint8_t sub = ContestByteAt(payload, 0);
  if (sub == 1) return contest_windows::ShowSignUp(payload);
  if (sub == 2) return contest_windows::SignUpFailed();
  HandleContestSubMessage(*this, payload);
}

void HandleContestSubMessage(Tvr_StageCtrl& Stage, const std::string& Payload) {
  const uint8_t sub = ContestByteAt(Payload, 0);
  switch (sub) {
    case 100:
      ContestEventStart(Payload);
      return;
    case 102: {
      const uint16_t count =
          static_cast<uint16_t>(ContestByteAt(Payload, 1) | static_cast<uint16_t>(ContestByteAt(Payload, 2)) << 8);
      if (vr_ControlForm) vr_ControlForm->FEventCount = count;
      return;
    }
    case 103: {
      const uint8_t group = ContestByteAt(Payload, 1);
      const uint8_t shown = ContestByteAt(Payload, 2);
      if (vr_ControlForm) {
        vr_ControlForm->FEventGroup = group;
        vr_ControlForm->FEventPanelShown = shown;
      }
      return;
    }
    case 6:
      contest_windows::MartialHistory(Payload);
      return;
    case 7:
      contest_windows::PrizeChoice(Payload);
      return;
    case 9:
      contest_windows::SchoolHistory(Payload);
      return;
    case 21:
      contest_windows::RosterAndRoleChoice(Payload);
      return;
    case 34:
    case 36:
      // The server's word on a sparring invitation: nothing waits any more.
      Stage.SparWaiting = false;
      return;
    case 110:
      HandleWeaponDamageMessage(Payload);
      return;
    case 195:
      // The special server: the chat rules, the channel button and the
      // message log's rows follow this one flag, kept under both names.
      if (vr_Commute) {
        vr_Commute->FAltServerMode = true;
        vr_Commute->FContestMode = true;
      }
      return;
    default:
      // TODO(contests): the other families of message 169.
      return;
  }
}
