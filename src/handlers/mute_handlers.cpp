// Chat bans (code 140, sub-codes 1 to 3); sub-code 5, the game master's
// battle counts, is in account_notice_handlers.cpp.
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/account_notices.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"

// Picks the action by the first payload byte; an empty payload throws before that byte is read.
// Sub-codes 1 and 3 show the same notice but clear different flags, and 2 sets both again, so it
// lifts either ban. Sub-code 5 passes on the whole payload.
void Tvr_StageCtrl::HandleMuteAndBattleCount(const std::string& payload) {
  if (payload.empty()) throw vd::RangeError("code 140 without its sub-code");
  const auto notice = [](const std::string& Text) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
  };
  switch (static_cast<uint8_t>(payload[0])) {
    case 1:
      notice(GBK("您已经被禁言了"));
      MayChatFlag = 0;
      return;
    case 2:
      notice(GBK("您已经被解言了"));
      MayChatFlag = 1;
      PublicChatFlag = 1;
      return;
    case 3:
      notice(GBK("您已经被禁言了"));
      PublicChatFlag = 0;
      return;
    case 5:
      HandleGmBattleCounts(payload);
      return;
    default:
      return;
  }
}
