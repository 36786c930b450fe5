// The sea headquarters' holy beast (gauge, feed button, feeding amounts), the
// leader's reward per feeding unit, the depot list, and the learn-point
// conversion of item 48035.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/sea/clr_learn_pt.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "features/sea/vlt_inquire_depot_form.h"
#include "features/sea/vlt_reward_feed_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace holy_beast_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// The feeding kind travels in the code of the first attribute; with 0 there, an item can get into
// the feeding list by its id alone. The name is built from the id, which gives the "food59001"
// that the amount prompt is checked for.
Item3Record BagThreeItem(uint16_t id, int32_t feedingKind = 0) {
  Item3Record r;
  r.ItemId = id;
  r.Kind = 18;  // kept in the third bag
  r.Attrs[0].Code = feedingKind;
  r.Name.assign("food" + std::to_string(id));
  return r;
}

class HolyBeast : public ::testing::Test {
 protected:
  HolyBeast() { vr_ConfirmForm = &w.confirm; }
  // Each form leaves the menu handler before it is deleted, so the handler keeps no pointer to
  // freed memory. The depot form is not in this list, so its test closes it itself.
  ~HolyBeast() override {
    for (Tvr_Form* f : std::vector<Tvr_Form*>{vr_FeedStBeast, vr_FeedStBeastForm, vr_RewardFeedForm}) {
      if (!f) continue;
      w.menus.UnregisterForm(f);
      delete f;
    }
    TClrLearnPt::Release();
  }
  std::string LastNotice() const { return w.Notices().empty() ? std::string() : w.Notices().back(); }

  vdtest::ShipPanelWorld w;
  vdtest::ScopedItemRecords items{{BagThreeItem(59001), BagThreeItem(40000, 8003), BagThreeItem(40001, 8005),
                                   BagThreeItem(58182), BagThreeItem(63524)}};
};

TEST_F(HolyBeast, GaugeByLevelAndFeedValue) {
  struct Case {
    uint8_t level;
    int32_t feed;
    uint8_t gauge;
  };
  // Level 2 at 3750 gives 115, half of the 230 that level 3 gives at 75000. The width is a byte:
  // at level 0 a feed of 555 still gives its largest value, 255, and 560 gives 0.
  for (const Case& c : std::vector<Case>{{2, 3750, 115}, {0, 555, 255}, {0, 560, 0}, {5, 100, 0}, {3, 75000, 230}}) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.feed));
    EXPECT_EQ(TVLT_FeedStBeast::GaugeWidth(c.level, c.feed), c.gauge);
  }
  EXPECT_EQ(TVLT_FeedStBeast::FeedButtonRect(5), TRect{}) << "the last level feeds no more";
}

TEST_F(HolyBeast, StateLaysOutTheWindowAndTheButtonOpensFeeding) {
  vr_FeedStBeast = new TVLT_FeedStBeast();
  w.menus.RegisterForm(vr_FeedStBeast);
  // The form is registered first, so the message finds it open. After the level 4 come two values:
  // the gauge of 46 is drawn from 75000, while the -1 ends up in the stage's FBeastFeedValue.
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(4).Byte(4).Int(75000).Int(-1)));
  EXPECT_EQ((std::vector<int32_t>{vr_FeedStBeast->Left, vr_FeedStBeast->Top, vr_FeedStBeast->Width}),
            (std::vector<int32_t>{180, 70, 522}));
  EXPECT_EQ(vr_FeedStBeast->FGaugeWidth, 46);
  EXPECT_EQ(w.menus.FModalForm, vr_FeedStBeast);
  EXPECT_EQ(w.stage.FHqBeastLevel, 4);
  EXPECT_EQ(w.stage.FBeastFeedValue, -1);
  // The point lies on the feed button, which exists at level 4 but no longer at level 5. The click
  // replaces this window by the feeding form.
  vr_FeedStBeast->LeftButtonDown({}, 600, 320);
  EXPECT_EQ(vr_FeedStBeast, nullptr);
  ASSERT_NE(vr_FeedStBeastForm, nullptr);
  EXPECT_EQ(w.menus.FModalForm, vr_FeedStBeastForm);
}

TEST_F(HolyBeast, FeedingAcceptsOneToTheEntriesHeld) {
  // Item 59001 fills three entries, and that makes the upper limit 3; the 5, 1 and 9 given with
  // them do not add to it. Of the other two, feeding kind 8003 lets 40000 into the list and 8005
  // keeps 40001 out.
  vdtest::FillRoleBag(w.role, 3, {{59001, 5, 1}, {40000, 2, 1}, {59001, 1, 1}, {40001, 1, 1}, {59001, 9, 1}});
  vr_FeedStBeastForm = new TVLT_FeedStBeastForm();
  w.menus.RegisterForm(vr_FeedStBeastForm);
  vr_FeedStBeastForm->ShowModal();
  std::vector<uint16_t> shown;
  for (const TGridEntry& e : vr_FeedStBeastForm->FGrid->Lists[3]) shown.push_back(e.ItemId);
  EXPECT_EQ(shown, (std::vector<uint16_t>{59001, 40000, 59001, 59001})) << "by id range or by feeding kind";

  struct Case {
    std::string typed;
    std::vector<std::string> sent;
    std::string notice;
  };
  // 0 and 4 lie just outside the range 1 to 3. The accepted amount comes last because it closes
  // the form.
  const std::vector<Case> cases = {
      {"0", {}, GBK("请输入正确数量")},
      {"4", {}, GBK("请输入正确数量")},
      {"3", {Bytes({0xA6, 5}) + Tvr_MsgSender::PackWord(59001) + Tvr_MsgSender::PackWord(3)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_NE(vr_FeedStBeastForm, nullptr);
    w.noteForm.FNotices.clear();
    vr_FeedStBeastForm->ChooseItem(59001);
    // The form hides while the prompt is open and shows itself again after a refused amount.
    EXPECT_EQ(vr_FeedStBeastForm->Visible, 0);
    EXPECT_EQ(w.prompt.Prompt, GBK("请输入要喂养「") + "food59001" + GBK("」物品的数量") + "(1..3)");
    w.prompt.Confirm(c.typed);
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
    if (!c.notice.empty()) {
      EXPECT_EQ(vr_FeedStBeastForm->Visible, 1);
    }
  }
  EXPECT_EQ(vr_FeedStBeastForm, nullptr);
}

TEST_F(HolyBeast, RewardPerFeedingUnit) {
  struct Case {
    std::string typed;
    std::vector<std::string> sent;
    std::string notice;
    bool stays;
  };
  // Three outcomes besides success: a number above 10000 is reported and the field emptied, 0
  // keeps the form open without a notice, and text that is no number, or none, closes it with a
  // notice.
  const std::vector<Case> cases = {
      {"10000", {Bytes({0xA6, 7}) + Tvr_MsgSender::PackDWord(10000)}, "", false},
      {"10001", {}, GBK("喂养单位值不可大于 1 万"), true},
      {"0", {}, "", true},
      {"12a", {}, GBK("别闹了！"), false},
      {"", {}, GBK("别闹了！"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w.noteForm.FNotices.clear();
    vr_RewardFeedForm = new TVLT_RewardFeedForm();
    w.menus.RegisterForm(vr_RewardFeedForm);
    vr_RewardFeedForm->ShowModal();
    vr_RewardFeedForm->FEdit->SetText(c.typed);
    vr_RewardFeedForm->Confirm();
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(vr_RewardFeedForm != nullptr, c.stays);
    if (!vr_RewardFeedForm) continue;
    if (!c.notice.empty()) {
      EXPECT_TRUE(vr_RewardFeedForm->FEdit->Text.empty());
    }
    // Closed by hand so that the next case can put a new form into the global.
    vr_RewardFeedForm->Close();
  }
}

TEST_F(HolyBeast, DepotRowsCountPlacedAndRemaining) {
  // The leading word is the number of facility records that follow. The list is in place before
  // the depot message arrives, since the rows are worked out when it is handled.
  w.command.FSeaZoneList = std::string(PayloadBuilder().Word(4).Raw(vdtest::FacilityRecord(30, 1, 1))
                               .Raw(vdtest::FacilityRecord(30, 2, 2)).Raw(vdtest::FacilityRecord(20, 3, 3))
                               .Raw(vdtest::FacilityRecord(10, 4, 4)));
  w.menus.RegisterForm(vr_InquireDepotForm = new TVLT_InquireDepotForm());
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(2).Word(49053).Fill(3, 0).Word(2).Word(40000).Fill(3, 0).Word(9)));
  const TVLT_InquireDepotForm& depot = *vr_InquireDepotForm;
  // Widths count bytes, and a Chinese character takes two: the four of the first row are 8 bytes
  // and get 12 blanks. A text longer than n would make the unsigned difference wrap to a huge
  // count.
  const auto pad = [](std::string s, size_t n) { return s + std::string(n - s.size(), ' '); };
  EXPECT_EQ(depot.FLines[0], pad(GBK("炮塔碉堡"), 20) + pad("4", 14) + pad("2", 14));
  EXPECT_EQ(depot.FLines[1], GBK("炮台")) << "nothing placed nor left: the bare name";
  EXPECT_EQ(depot.FLines[2], pad(GBK("水闸门"), 20) + pad("1", 14) + pad("0", 14));
  EXPECT_EQ(w.menus.FModalForm, vr_InquireDepotForm);
  vr_InquireDepotForm->Close();
}

TEST_F(HolyBeast, LearnPointConversionAsksOnlyWithItems) {
  // The bag holds none of the items yet, so Open gives a notice and asks nothing.
  TClrLearnPt::Open();
  EXPECT_EQ(LastNotice(), GBK("未持有该道具"));
  TClrLearnPt::Release();
  EXPECT_TRUE(w.Sent().empty());

  vdtest::FillRoleBag(w.role, 3, {{58182, 1, 1}, {63524, 1, 1}, {58182, 1, 1}});
  TClrLearnPt::Open();
  ASSERT_NE(vr_ClrLearnPt, nullptr);
  // Counts entries by item: two of 58182, none of the middle one, one of 63524.
  EXPECT_EQ(vr_ClrLearnPt->FCounts, (std::array<int32_t, 3>{2, 0, 1}));
  // Released before the question is answered: OK and, further down, Cancel still have to work
  // without the object.
  TClrLearnPt::Release();
  EXPECT_EQ(w.confirm.Prompt, GBK("确定要转换?"));
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0xA5, 1})});
  EXPECT_EQ(LastNotice(), GBK("开始转换"));
  // The first question has been answered, so a second Open is needed to try Cancel.
  TClrLearnPt::Open();
  TClrLearnPt::Release();
  w.confirm.CancelClick();
  EXPECT_EQ(LastNotice(), GBK("取消转换"));
  EXPECT_TRUE(w.Sent().empty());
}

}  // namespace holy_beast_test
