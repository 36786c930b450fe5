// Small messages that each touch one piece of state: short-message results
// (151, sub-codes 1..10), the guardian smoke and light-body speeds (153),
// points and the monthly fee (157), roaming creatures (161, 162), deleted
// skills (122), the game master's battle counts (140/5) and a player's
// address (141).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/account_notices.h"
#include "features/economy/forgetting/del_skill_form.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/range_error.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/list_window.h"
#include "world/own/role.h"
#include "world/people/hunter_manager.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"

namespace account_notice_detail {

// 2003-06-01: from then on points can be turned into the monthly fee.
constexpr double kMonthlyFeeFrom = 37773.0;
// Sizes the fixed array in ShowBattleCounts, which compares its counter with this before each
// store, so a longer message is refused instead of running past the end.
constexpr size_t kBattleCountLines = 6;

void AccountNotice(const std::string& Text, int32_t Colour = 0) { handler_kit::Notice(Text, Colour); }

// Null when there is no man manager; callers have to test the result before using it.
Tvr_Man* AccountManOfId(int32_t Id) { return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr; }

// Code 153 sub-codes 5 and 6: a man's light-body speed.
void LightBodySpeed(TPayloadReader& r, bool WithNotices) {
  const int32_t id = r.Count32();
  const uint8_t speed = r.Byte();
  // Only the own character gets a notice, and only for sub-code 5; sub-code 6 changes the speed
  // silently.
  if (WithNotices && vr_Role1 && id == vr_Role1->FMyId) {
    // Level 20 marks the end of the effect: 25 shows the first text, 20 the second, and 15 shows
    // none though it is still applied below.
    if (speed > 20) AccountNotice(GBK("你感到身轻如燕..."), 1);
    else if (speed == 20) AccountNotice(GBK("轻功效果已结束"), 1);
  }
  if (Tvr_Man* man = AccountManOfId(id)) {
    // Runs while the man still has his old speed level; keep it ahead of SetSpeedLevel.
    man->RebaseStep();
    man->SetSpeedLevel(speed);
  }
}

// Code 122 kind 2: one learned martial art forgotten.
void ForgetArt(Tvr_Role& Role, uint16_t SkillId) {
  // The stored count is capped at the table size, so the loop cannot index past FSkills whatever
  // the counter says.
  const int32_t used = std::min<int32_t>(Role.FSkillCount, Tvr_Role::kLearnedSkillCount);
  for (int32_t i = 0; i < used; ++i) {
    LearnedSkillEntry& e = Role.FSkills[static_cast<size_t>(i)];
    if (e.SkillId != SkillId) continue;
    // Blanking leaves a hole and the count drops by one. With five arts and the third forgotten,
    // the count is 4 while a live entry still sits at index 4, out of reach of the next search
    // until CloseSkillGaps has run.
    e = LearnedSkillEntry{};
    --Role.FSkillCount;
    break;
  }
  Role.CloseSkillGaps();
  // There is no break here: an art placed in several slots leaves all of them, and 0 stands for an
  // empty slot.
  for (uint16_t& slot : Role.FArtSlots)
    if (slot == SkillId) slot = 0;
}

// Code 140 sub-code 5: the battle counts in the attribute view.
void ShowBattleCounts(TPayloadReader& r) {
  // The pairs are collected first and the view is touched only afterwards, so a message that
  // throws leaves the view as it was.
  std::array<std::pair<uint8_t, uint8_t>, kBattleCountLines> counts{};
  size_t n = 0;
  // An entry takes three bytes, a 16-bit count and one byte. Seven bytes give two entries and the
  // odd byte is ignored.
  while (r.Left() >= 3) {
    if (n == kBattleCountLines) throw vd::RangeError("code 140/5: a seventh battle count");
    const uint16_t count = r.UInt16();
    const uint8_t byte = r.Byte();
    // The count is kept in one byte, so it has to be checked before the cast: 256 would otherwise
    // be stored as 0.
    if (count > 255) throw vd::RangeError("code 140/5: count above 255");
    counts[n++] = {static_cast<uint8_t>(count), byte};
  }
  if (n == 0) return;
  TVQ_ShowAtrForm& view = handler_kit::FormOnFirstUse(vr_ShowAtrForm);
  std::vector<std::string> lines;
  int32_t total = 0;
  // Goes over the whole array, not just the n entries received; the unused ones print as zeros.
  // With the blank line and the total, the view therefore gets eight lines every time.
  for (const auto& [count, byte] : counts) {
    lines.push_back(GBK("获得实战:") + std::to_string(count) + GBK(" 场次") + std::to_string(byte));
    total += count;
  }
  lines.push_back("");
  lines.push_back(GBK("获得总实战:") + std::to_string(total));
  view.Fill(lines, 8);
}

}  // namespace account_notice_detail

using namespace account_notice_detail;

// The points are read before the sub-code is examined, so a payload lacking them is a range error
// whatever its sub-code. Sub-codes other than 1 and 2 show nothing.
void Tvr_StageCtrl::HandleSmsResult(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  const int32_t points = r.Int32();
  if (sub == 1) AccountNotice(GBK("简讯发送成功  剩余点数:") + std::to_string(points) + GBK("点"));
  else if (sub == 2) AccountNotice(GBK("简讯发送失败  剩余点数:") + std::to_string(points) + GBK("点"));
}

// Cases that return are finished; those that break, unknown sub-codes included, go on to copy the
// own status to the man at the end.
void Tvr_StageCtrl::HandleSmokeAndLightBody(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 4:
      if (vr_MsgSender) vr_MsgSender->AnswerSmoke();
      return;
    case 5:
    case 6:
      LightBodySpeed(r, sub == 5);
      return;
    case 1:
      if (vr_Role1) vr_Role1->FGuardianSmoke = 1;
      AccountNotice(GBK("使用守护者之烟"));
      break;
    case 2:
      if (vr_Role1) vr_Role1->FGuardianSmoke = 0;
      AccountNotice(GBK("守护者之烟失效了"));
      break;
    case 3:
      FContestRunning = 1;
      break;
    default:
      break;
  }
  // The copy needs the own man to exist already, hence the test of MyRole besides the two
  // managers.
  if (vr_Role1 && vr_Mans && vr_Mans->MyRole) vr_Role1->SyncStatusToMan();
}

void Tvr_StageCtrl::HandlePointsNotice(const std::string& payload) {
  TPayloadReader r(payload);
  switch (r.Byte()) {
    case 1: {
      // The date comes from the player's local clock as a day number with the time as its
      // fraction. The limit is midnight, so 2003-06-01 passes from its first moment while late
      // evening on the day before still fails.
      const double today = platform::EncodeDateTime(platform::MsToLocalTime(platform::LocalNowMs()));
      if (today >= kMonthlyFeeFrom) {
        // The callback holds this, so the controller must outlive the open prompt.
        // ConfirmPointsUse receives a refusal as well as a consent.
        if (vr_ConfirmForm)
          vr_ConfirmForm->ConfirmText("", GBK("点数确定要转成月费吗？"),
                                      [this](bool Ok, const std::string&) { ConfirmPointsUse(Ok); });
      } else {
        FillListWindow(255, 114, std::string());
      }
      break;
    }
    case 2:
      if (vr_MessageForm) vr_MessageForm->ShowMessage(GBK("剩余点数不足以转成月费"));
      break;
    case 3:
      if (vr_Role1) vr_Role1->FKeepFlag1 = 1;
      break;
    case 4:
      if (vr_Role1) vr_Role1->FKeepFlag1 = 0;
      break;
    case 5:
      AccountNotice(GBK("你已服用过千年灵蛇胆"));
      break;
    case 6:
      // Gets the whole payload, with the sub-code byte still in front, not what is left in the
      // reader.
      if (vr_OrgManager) vr_OrgManager->ParseSiteOwners(payload);
      break;
    default:
      break;
  }
}

void Tvr_StageCtrl::HandleHunterStates(const std::string& payload) {
  TPayloadReader r(payload);
  // Each entry is 2 + 1 + 4 = 7 bytes; a shorter tail is ignored. Entries are read even without a
  // manager and then dropped.
  while (r.Left() >= 7) {
    const uint16_t creature = r.UInt16();
    const uint8_t state = r.Byte();
    const int32_t man = r.Int32();
    if (vr_HunterManager) vr_HunterManager->SetStateByNumber(creature, state, man);
  }
}

void Tvr_StageCtrl::HandleHuntersTaken(const std::string& payload) {
  TPayloadReader r(payload);
  while (r.Left() >= 2) {
    const uint16_t creature = r.UInt16();
    // Same call as for code 161, with the state fixed at 1 and the own id as the man.
    if (vr_HunterManager && vr_Role1) vr_HunterManager->SetStateByNumber(creature, 1, vr_Role1->FMyId);
  }
}

void Tvr_StageCtrl::HandleSkillDeleted(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t kind = r.Byte();
  if (kind == 3) {
    while (r.Left() >= 3) {
      const uint16_t index = r.UInt16();
      const uint8_t level = r.Byte();
      // Valid indices are 0 to 10. The error stops the message midway: entries before the bad one
      // stay changed, and neither the window refresh nor the notice follows.
      if (index > 10) throw vd::RangeError("code 122/3: life skill " + std::to_string(index));
      if (vr_Role1) vr_Role1->FWorkSkillsA[index] = {level, 0};
    }
  } else {
    while (r.Left() >= 2) {
      const uint16_t skill = r.UInt16();
      // For kinds other than 2 the numbers are read and dropped, yet the window refresh and the
      // notice below still happen.
      if (kind == 2 && vr_Role1) ForgetArt(*vr_Role1, skill);
    }
  }
  // Comes after the role's tables have changed, so that the refresh works from the remaining
  // skills.
  if (vr_DelSkillForm) {
    vr_DelSkillForm->FMode = 1;
    vr_DelSkillForm->RefreshAfterDelete();
  }
  AccountNotice(GBK("删除成功"));
}

void Tvr_StageCtrl::HandlePlayerIp(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t id = r.Count32();
  // Everything after the id is shown as text just as it was received.
  AccountNotice(std::to_string(id) + " IP: " + r.Rest());
}

// Code 140 sub-code 5 (the bans are in mute_handlers.cpp).
void HandleGmBattleCounts(const std::string& payload) {
  // Reading starts at offset 1 because the caller passes the whole payload and byte 0 is the
  // sub-code.
  TPayloadReader r(payload, 1);
  ShowBattleCounts(r);
}
