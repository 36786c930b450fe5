// Small menus of the shared choice window.
#include "windows/items/choice_small_menus.h"

#include <string>

#include "app/game_set.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "windows/items/marn_form.h"
#include "windows/list_window_frame.h"

// The strings are function statics, built on the first call, so the returned reference stays valid
// after the call. Other indices share the one empty string.
const std::string& DeathNoticeName(int32_t Index) {
  static const std::string kKilled = GBK("被杀公告"), kKills = GBK("杀人公告"), none;
  return Index == 1 ? kKilled : Index == 2 ? kKills : none;
}

void DeathNoticeChoose(TMarn_Form& W, int32_t Index) {
  if (Index != 1 && Index != 2) return;
  W.SetBounds(150, 120, 500, 400);
  W.FPicName = "ash005";
  W.FHead = GBK("注:此公告只纪录最近期死亡资讯");
  W.FTitleColor = listwin::kRed;
  W.FHeadColor = listwin::kRed;
  W.FHeadX = 15;
  W.FBigTitle = true;
  W.FLineColor = listwin::kBlue;
  W.FIndent = 15;
  W.FHighlight = false;
  W.ShiftScrollBar(0, 10);
  W.FTitle = GBK("死亡公告查询-") + DeathNoticeName(Index);
  // The notes are added after the layout is set and before the list is shown. Without a game set
  // the window still opens, with its title and head but no lines.
  if (vr_GameSet)
    for (const std::string& line : Index == 1 ? vr_GameSet->DeathNotes : vr_GameSet->KillNotes) W.AddLine(line);
  W.ShowChoice(kMarnListMode);
}

void MonthsChoose(int32_t Index) {
  if (!vr_MsgSender) return;
  if (Index == 1)
    vr_MsgSender->SendCmd127(std::string("\x02", 1));
  else if (Index == 2)
    vr_MsgSender->SendCmd127(std::string("\x02\x03", 2));
}

void BagPocketChoose(TMarn_Form& W, int32_t Index) {
  // Only indices below 1 are dropped; 2 and anything above it count as taking out.
  if (Index < 1) return;
  // 1 store, 2 take out: read when the server's list of the bag answers.
  W.FContext = Index == 1 ? 1 : 2;
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(175, "");
}

void PlayTimeQueryChoose(int32_t Index) {
  if (!vr_MsgSender) return;
  if (Index == 1)
    vr_MsgSender->SendRaw(std::string("\x31\x85", 2));
  else if (Index == 2)
    vr_MsgSender->SendRaw(std::string("\x31\xB5", 2));
}
