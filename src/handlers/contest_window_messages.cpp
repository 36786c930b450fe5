/*
 * Carries the sign-up, history, prize and roster parts of message 169 into the contest windows.
 * Most functions read their fields from offset 1, past the sub-code, and then hand the values to a
 * window made on first use. The two history functions share one gate that answers with a notice
 * instead of a window. The roster goes into the scene controller first, and the role choice window
 * is then opened over it if it does not exist yet.
 */
#include "handlers/contest_window_messages.h"

#include <vector>

#include "base/file_log.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/social/faction_history_form.h"
#include "windows/social/join_race_form.h"
#include "windows/social/prize_form.h"
#include "windows/social/sivo_select_npc_role.h"
#include "windows/social/wugon_history_form.h"
#include "world/scene/scene_ctrl.h"

namespace contest_windows {

namespace {

constexpr size_t kSignUpTextBytes = 10;
constexpr size_t kRosterEntryBytes = 5;
constexpr size_t kRosterEntries = 10;
constexpr uint8_t kPrizeTimeOver = 9, kPrizeNotInTopThree = 10;

// Held 0 or a season not held yet are told; true when the history may show.
bool HistoryShown(uint16_t Held, uint16_t Asked) {
  // Tested first because with Held 0 an asked season of 1 would also pass the next test and get
  // the wrong text.
  if (Held == 0) {
    handler_kit::Notice(GBK("目前未办比赛或报名结束"));
    return false;
  }
  // The latest season itself passes: with 3 held, asking for 3 shows the history and asking for 4
  // is refused.
  if (Held < Asked) {
    handler_kit::Notice(GBK("欲查询届数尚未举办"));
    return false;
  }
  return true;
}

}  // namespace

void ShowSignUp(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  std::string account = r.Text(kSignUpTextBytes);
  std::string password = r.Text(kSignUpTextBytes);
  handler_kit::FormOnFirstUse(vr_JoinRaceForm).ShowAccount(account, password);
  // The window's labels are the only place the two texts are kept.
  account.assign(account.size(), '\0');
  password.assign(password.size(), '\0');
}

void SignUpFailed() {
  handler_kit::Message(GBK("报名失败！"));
}

void MartialHistory(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint16_t held = r.UInt16();
  const uint16_t asked = r.UInt16();
  const std::string names = r.Rest();
  if (!HistoryShown(held, asked)) return;
  handler_kit::FormOnFirstUse(vr_WugonHistoryForm).Open(held, asked, names);
}

void SchoolHistory(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint16_t school = r.UInt16();
  const uint16_t held = r.UInt16();
  const uint16_t asked = r.UInt16();
  const std::string names = r.Rest();
  if (!HistoryShown(held, asked)) return;
  handler_kit::FormOnFirstUse(vr_FactionHistoryForm).Open(school, held, asked, names);
}

void PrizeChoice(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t group = r.Byte();
  const uint8_t status = r.Byte();
  // The two refusals carry no prize list: whatever follows them is not read.
  if (status == kPrizeTimeOver) return handler_kit::Notice(GBK("选择奖品之时限已过"));
  if (status == kPrizeNotInTopThree) return handler_kit::Notice(GBK("你不是前三名"));
  std::vector<uint16_t> chosen;
  while (!r.AtEnd()) {
    // Checked before the read, so a ninth id throws while the window is still untouched.
    if (chosen.size() == Tvr_PrizeForm::kMostChosen) throw vd::RangeError("code 169/7: more than eight prizes");
    chosen.push_back(r.UInt16());
  }
  if (group < 1 || group > 3) {
    WriteErrorLog("code 169/7 dropped: the contest group lies outside 1..3");
    return;
  }
  Tvr_PrizeForm& form = handler_kit::FormOnFirstUse(vr_PrizeForm);
  form.ShowPrizes(chosen, group);
  if (MenuHandler) MenuHandler->SetFocus(&form);
}

void RosterAndRoleChoice(const std::string& Payload) {
  if (!vr_SceneCtrl) return;
  TPayloadReader r(Payload, 1);
  int32_t named = 0;
  for (size_t k = 0; !r.AtEnd(); ++k) {
    // Keeps k within 0..9 before it indexes the pick slots.
    if (k == kRosterEntries) throw vd::RangeError("code 169/21: more than ten team entries");
    const int32_t id = r.Count32();
    const uint8_t role = r.Byte();
    vr_SceneCtrl->ContestPickSlots[k] = {id, role};
    if (id != 0) ++named;
  }
  // The slots above are refreshed even when the window is already open; only its creation is
  // skipped.
  if (vr_SelectNpcRole) return;
  vr_SelectNpcRole = new Tsivo_SelectNpcRole();
  if (MenuHandler) MenuHandler->RegisterForm(vr_SelectNpcRole);
  // Open gets 1 only for exactly one named man: ids 7001, 0, 0 give 1, while two named men or none
  // give 0.
  vr_SelectNpcRole->Open(named == 1 ? 1 : 0);
}

}  // namespace contest_windows
