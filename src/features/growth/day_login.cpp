/*
 * Shows the rewards for consecutive daily logins and sends the claim for the current one. The
 * stored login word and date of vr_Role1, together with today's day number, give the current day;
 * from it follow the range of rows and their texts, which come from the reward table. Drawing
 * works this out anew each time, so the window keeps no login state of its own. A click in the
 * claim area checks the taken flag, the load and the item count before the request goes out. The
 * claim does not mark the reward as taken here; that shows once the role's values change.
 */
#include "features/growth/day_login.h"

#include <algorithm>
#include <cstdio>

#include "data/day_login_item_tb_manager.h"
#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/social/prize_image.h"
#include "world/own/role.h"

TDay_Login* vr_DayLogin = nullptr;

namespace day_login_detail {

// 24 x 60 x 60 x 1000 milliseconds.
constexpr int64_t kLoginMsPerDay = 86400000;
constexpr int32_t kLoginShownDays = 16;
// The carried items must stay below this number after a claim, so 299 is the most that passes.
constexpr int32_t kLoginCarriedMost = 300;
constexpr std::array<uint16_t, 3> kLoginCellItems = {37435, 37473, 37474};
// The area is relative to the window's corner, so clicks are converted before the test.
const TRect kClaimArea = Rect(355, 400, 455, 425);

void LoginNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

int32_t LoginMaxDay() {
  return vr_DayLoginItemTBManager ? vr_DayLoginItemTBManager->MaxDay() : 0;
}

const DayLoginRecord* LoginRecordOfDay(int32_t Day) {
  return vr_DayLoginItemTBManager ? vr_DayLoginItemTBManager->FindDay(Day) : nullptr;
}

}  // namespace day_login_detail

using namespace day_login_detail;

TDay_Login::TDay_Login() {
  SetBounds(160, 35, 500, 450);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("cser_1");
  AddEventCloseButton(this, 470, 0, [this] { CloseWindow(); });
  for (size_t i = 0; i < kLoginCellItems.size(); ++i) {
    // The cells are 36 wide at steps of 40, which puts them at x 200, 240 and 280.
    auto* cell = MakeChild<Tvr_OrderImage>(this);
    cell->Picture = kLoginCellItems[i];
    cell->SetBounds(200 + 40 * static_cast<int32_t>(i), 387, 36, 36);
  }
}

TDay_Login::~TDay_Login() {
  // The global is cleared only when it points to this window, so destroying another instance
  // leaves it intact.
  if (vr_DayLogin == this) vr_DayLogin = nullptr;
}

void TDay_Login::ShowWindow() {
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TDay_Login::CloseWindow() {
  CloseEventWindow(vr_DayLogin, this);
}

int64_t TDay_Login::Today() {
  // The division drops the time of day, so the number changes at local midnight. It must count
  // days as the role's FDayLoginValue does, since the two are compared.
  return platform::LocalNowMs() / kLoginMsPerDay;
}

TDay_Login::TShownDay TDay_Login::ShownDay(uint16_t LoginDays, uint16_t LastLoginDate, int64_t Today,
                                           int32_t MaxDay) {
  uint8_t d = 0, t = 0;
  TDayLoginItemTBManager::SplitWord(LoginDays, d, t);
  TShownDay shown{d, t != 0};
  // A gap of 0 keeps the stored day and flag. With 30 days, a taken day 5 from yesterday becomes
  // day 6 and a taken day 30 wraps to 1. A longer or negative gap starts again at day 1.
  const int64_t gap = Today - LastLoginDate;
  if (gap == 1) {
    // A new day after yesterday's login: the next day once yesterday's was taken.
    shown.Day = shown.Taken ? (d + 1 > MaxDay ? 1 : d + 1) : 1;
    shown.Taken = false;
  } else if (gap != 0) {
    shown = {1, false};
  }
  return shown;
}

int32_t TDay_Login::FirstShownDay(int32_t Day, int32_t MaxDay) {
  // With 30 days, day 5 gives rows 5..20, while day 28 gives 15..30, so the list stays full near
  // the end. With fewer than 16 days the result drops below 1, and Draw skips days without a
  // record.
  return std::min(MaxDay - (kLoginShownDays - 1), Day);
}

std::string TDay_Login::RewardText(int32_t Day) {
  const DayLoginRecord* record = LoginRecordOfDay(Day);
  std::string text;
  if (!record) return text;
  for (const DayLoginReward& r : record->Rewards) {
    if (r.ItemId == 0 || r.Count == 0) continue;
    if (!text.empty()) text += "+";
    text += ItemRecordOfId(r.ItemId).Name.str() + "X" + std::to_string(r.Count);
  }
  return text;
}

void TDay_Login::ClaimClick() {
  if (!vr_Role1) return;
  uint8_t d = 0, t = 0;
  TDayLoginItemTBManager::SplitWord(vr_Role1->FDayLoginDay, d, t);
  // The flag counts only together with today's date; one left from an earlier day does not stop
  // the claim.
  if (Today() == vr_Role1->FDayLoginValue && t != 0) return LoginNotice(GBK("今日奖励已经领取!"));
  if (const DayLoginRecord* record = LoginRecordOfDay(d)) {
    int32_t weight = 0, items = 0;
    for (const DayLoginReward& r : record->Rewards) {
      if (r.ItemId == 0 || r.Count == 0) continue;
      weight += r.Count * ItemRecordOfId(r.ItemId).Weight;
      items += r.Count;
    }
    // Both limits are strict: a load that would exactly reach MaxLoad is refused.
    if (vr_Role1->CarriedWeight() + weight < vr_Role1->MaxLoad() &&
        vr_Role1->CountCarriedItems(false) + items < kLoginCarriedMost) {
      SendClaimDailyReward();
      return;
    }
  }
  // A missing record for the day ends here too, with the same notice.
  LoginNotice(GBK("领取失败，请确认空间负重。"));
}

void TDay_Login::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(c.PictureId("cser_3"), Left + 24, Top + 40, true);
  c.DrawText(2, Left + 170, Top + 15, 1, 0x07FF, 0, 320, 20, GBK("每日登入好礼"), true);
  c.DrawText(0, Left + 70, Top + 50, 1, 0xFFE0, 0, 320, 20, GBK("连续登入天数"), true);
  c.DrawText(0, Left + 230, Top + 50, 1, 0xFFE0, 0, 320, 20, GBK("奖励内容"), true);
  if (vr_Role1) {
    const int32_t most = LoginMaxDay();
    const TShownDay shown = ShownDay(vr_Role1->FDayLoginDay, vr_Role1->FDayLoginValue, Today(), most);
    const int32_t first = FirstShownDay(shown.Day, most);
    int32_t row = 0;
    for (int32_t day = first; day < first + kLoginShownDays; ++day) {
      if (!LoginRecordOfDay(day)) continue;
      // Only days with a record advance the row, so skipped days leave no gap; the third row drawn
      // lies at Top + 108.
      const int32_t y = Top + 70 + 19 * row++;
      int32_t colour = 0xFFFF;
      if (day == shown.Day) {
        char bar[64];
        // The bar is a text of 46 blanks, drawn before the row's own texts so that they stay
        // readable on top of it.
        std::snprintf(bar, sizeof bar, "%-46s", " ");
        c.DrawText(0, Left + 70, y, 0, 0, 0xF800, 500, 20, bar, false);
        colour = shown.Taken ? 0xFC00 : 0xFFE0;
      }
      char head[64];
      // The precision pads the day to two digits, so day 5 reads 05.
      std::snprintf(head, sizeof head, GBK("第 %0.2d 天可得到：").c_str(), day);
      c.DrawText(0, Left + 70, y, 0, colour, 0, 500, 20, head, true);
      c.DrawText(0, Left + 230, y, 0, colour, 0, 200, 20, RewardText(day), true);
    }
  }
  c.DrawText(0, Left + 24, Top + 400, 1, 0xFC00, 0, 320, 20, GBK("奖励限当天领取"), true);
  c.DrawText(0, Left + 24, Top + 420, 1, 0xFC00, 0, 320, 20, GBK("登入以凌晨0点为基准"), true);
  c.DrawText(2, Left + 355, Top + 400, 1, 0xFFE0, 0, 320, 20, GBK("领取奖励"), true);
  c.DrawPictureRect(c.PictureId("Life07"), Left + 355, Top + 425, Rect(0, 0, 100, 2), true);
}

void TDay_Login::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TDay_Login::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (kClaimArea.Contains(X - Left, Y - Top)) ClaimClick();
}
