// Mail (62, 63, 70, the sect mail answer) and the escort agency's and post
// office's jobs (71 to 77) over the real handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_list_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/keld_read_mail_form.h"
#include "platform/code_page.h"
#include "support/mail_fixtures.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "ui/keld_editor.h"
#include "ui/keld_list_box.h"
#include "ui/keld_memo.h"
#include "ui/label.h"
#include "windows/control/bird_button.h"

namespace mail_escort_test {

using Strings = std::vector<std::string>;
using vdtest::PayloadBuilder;

using vdtest::MailTitleField;

std::string Header(const std::string& Sender, uint8_t Read, const std::string& TitleText) {
  return vdtest::MailListEntryBytes(Sender, Read, MailTitleField(TitleText));
}

std::string Letter(const std::string& Sender, const std::string& TitleText, const std::string& Body) {
  return vdtest::MailContentEntryBytes(Sender, MailTitleField(TitleText), Body);
}

class MailEscort : public ::testing::Test {
 protected:
  // Messages 72 and 76 end the visit and clear the global, so the returned reference must not be
  // used after either of them.
  TVQ_BodyGaurdHandle& OpenEscort() {
    vr_BodyGaurdHandle = new TVQ_BodyGaurdHandle(1);
    return *vr_BodyGaurdHandle;
  }
  vdtest::ShopWorld w;
};

TEST_F(MailEscort, TheMailListIsShownOnlyOutsideReadingAndWriting) {
  // Starts with no unread mail known and a letter being read. FMailWindow is 0 with no mail
  // window, 1 for the list, 2 for reading and 3 for writing.
  w.Bird().FNoUnread = 1;
  w.Bird().FMailWindow = 2;
  // The headers follow one another without a count in front. They are stored even while the list
  // itself may not be shown.
  ASSERT_TRUE(w.Send(62, Header("Ann", 1, "hello") + Header("Bob", 0, "news")));
  ASSERT_NE(vr_MailList, nullptr);
  EXPECT_EQ(vr_MailList->FCount, 2);
  EXPECT_EQ(vr_MailList->FTitles[1], MailTitleField("news"));
  EXPECT_EQ(w.Bird().FNoUnread, 0) << "an unread header";
  EXPECT_EQ(vr_ListMailForm, nullptr);
  EXPECT_EQ(w.Bird().FMailWindow, 2);
  w.Bird().FMailWindow = 0;
  ASSERT_TRUE(w.Send(62, Header("Cid", 1, "only")));
  // The new message replaces the two headers held before; it does not add to them.
  EXPECT_EQ(vr_MailList->FCount, 1);
  ASSERT_NE(vr_ListMailForm, nullptr);
  EXPECT_TRUE(w.menus.IsRegistered(vr_ListMailForm));
  EXPECT_EQ(vr_ListMailForm->FMailList->Items, Strings{" " + GBK("已读") + " only" + std::string(18, ' ') + "   Cid"});
  EXPECT_EQ(w.Bird().FMailWindow, 1);
  ASSERT_TRUE(w.Send(62, Header("Dee", 1, "cut").substr(0, 20)));
  // Message 62 accepts an entry cut after 20 bytes, unlike message 70, which refuses a letter cut
  // the same way.
  EXPECT_EQ(vr_MailList->FCount, 1) << "a cut entry keeps what arrived";
  EXPECT_EQ(vr_MailList->FTitles[0], "cut" + std::string(12, ' '));
}

TEST_F(MailEscort, MailArrivalBySender) {
  struct Row {
    int32_t sender;
    uint8_t kind;
    Strings notices;
    uint8_t waiting;
  };
  w.AddPlayer(77, "Pal");
  // Senders from 100000000 up are not players: that number itself is the system, and 100000005 is
  // game master 5, the difference. Kind 255 reports a full mailbox without setting the waiting
  // mark, and says so only for a player who is present: 77 was added, 78 was not.
  const std::vector<Row> rows = {
      {0, 0, {}, 0},
      {0, 3, {}, 1},
      {100000000, 1, {GBK("系统寄信给你")}, 1},
      {100000005, 1, {GBK("客服中心 GM") + "5" + GBK("寄信给你")}, 1},
      {77, 255, {"Pal" + GBK("想寄信给你，但信箱已满")}, 0},
      {78, 255, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sender);
    w.noteForm.FNotices.clear();
    // The mark would otherwise stay set from the row before and hide a row that fails to set it.
    w.Bird().SetMailWaiting(false);
    ASSERT_TRUE(w.Send(63, PayloadBuilder().Int(row.sender).Byte(row.kind).Bytes()));
    EXPECT_EQ(w.Notices(), row.notices);
    EXPECT_EQ(w.Bird().FMailWaiting, row.waiting);
  }
  w.Requests();
  ASSERT_TRUE(w.Send(63, PayloadBuilder().Int(5).Byte(250).Bytes()));
  // Kind 250 shows up as an answer to the server, the two bytes 36 and 21.
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({36, 21})});
}

TEST_F(MailEscort, TwoLettersShowTheFirstLetter) {
  // A body ends in the memo's line terminator.
  ASSERT_TRUE(w.Send(70, Letter("Ann", "one", "first body\r")));  // makes the window
  ASSERT_TRUE(w.Send(70, Letter("Ann", "one", "first body\r") + Letter("Bob", "two", "second\r")));
  ASSERT_NE(vr_ReadMailForm, nullptr);
  // Both letters are stored, but the window shows the first one and not the last to arrive.
  EXPECT_EQ(vr_ReadMailForm->FTitleLabel->Caption, MailTitleField("one"));
  EXPECT_EQ(vr_ReadMailForm->FBodyMemo->LineText(0), "first body");
  EXPECT_EQ(vr_MailRead->FCount, 2);
  EXPECT_EQ(w.Bird().FMailWindow, 2);
  // A letter cut short is refused before anything changes.
  EXPECT_FALSE(w.Send(70, Letter("Eve", "three", "body").substr(0, 20)));
  // The count of 2 from the message before shows that the cut letter replaced nothing.
  EXPECT_EQ(vr_MailRead->FCount, 2);
}

TEST_F(MailEscort, TheSectMailAnswerOpensTheSectComposer) {
  w.stage.OnMailAllMembersAnswer(false, 0);
  EXPECT_EQ(vr_SectMailForm, nullptr);
  w.stage.OnMailAllMembersAnswer(true, 0);
  TKeld_EditMailForm* first = vr_SectMailForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FToEdit->Text, GBK("全门派人员"));
  // The addressee is filled in and locked, since the letter goes to the whole sect.
  EXPECT_EQ(first->FToEdit->Enabled, 0);
  EXPECT_EQ(w.Bird().FMailWindow, 3);
  EXPECT_TRUE(w.menus.IsRegistered(first));
  w.stage.OnMailAllMembersAnswer(true, 0);
  EXPECT_EQ(vr_SectMailForm, first) << "an open sect letter is taken again";
}

TEST_F(MailEscort, JobItemsAndRewards) {
  ASSERT_TRUE(w.Send(71, PayloadBuilder().Word(vdtest::kRice).Word(1).Byte(7).Bytes()));
  EXPECT_EQ(w.Count(vdtest::kRice), 1);
  TVQ_BodyGaurdHandle& visit = OpenEscort();
  // Id, value and byte must equal those of the rice from message 71, as the reward takes the job's
  // goods out of the bag by them.
  visit.FJobGoodsId = vdtest::kRice;
  visit.FJobGoodsValue = 1;
  visit.FJobGoodsByte = 7;
  w.role.FMoney = 500;
  w.role.FWorldExp = 0xFFFFFFF0u;  // unsigned: the gain is negative
  w.role.FFame = 10;
  // The three numbers are new totals, not gains; the notices show the difference. Money goes from
  // 500 to 300, which reads -200, fame from 10 to 15, which reads 5, and experience from
  // 4294967280 to 6, which reads -4294967274.
  ASSERT_TRUE(w.Send(72, PayloadBuilder().Int(300).Int(6).Int(15).Bytes()));
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  EXPECT_EQ(w.Count(vdtest::kRice), 0);
  EXPECT_EQ(w.role.FMoney, 300u);
  EXPECT_EQ(w.role.FWorldExp, 6u);
  EXPECT_EQ(w.role.FFame, 15u);
  EXPECT_EQ(w.Notices(), (Strings{GBK("获得打工物品") + "rice-text", GBK("获得金钱") + "-200",
                                  GBK("获得江湖历练") + "-4294967274", GBK("获得名声") + "5"}));
  // One negative total refuses the whole message: the money stays 300 although its own value of 1
  // was valid.
  EXPECT_FALSE(w.Send(72, PayloadBuilder().Int(1).Int(-1).Int(0).Bytes()));
  EXPECT_EQ(w.role.FMoney, 300u);
}

TEST_F(MailEscort, WaitingGoodsNeedTheVisitAndPadTheNameColumn) {
  // Each entry is the sender's text, then id, value and byte. The first has a long item name and
  // the second a long sender, so both columns are tried.
  const std::string goods = PayloadBuilder()
                                .LText("Sender")
                                .Word(vdtest::kLongName)
                                .Word(1)
                                .Byte(2)
                                .LText("LongSenderName")
                                .Word(vdtest::kRice)
                                .Word(3)
                                .Byte(4)
                                .Bytes();
  ASSERT_TRUE(w.Send(73, goods));
  EXPECT_EQ(vr_BodyGaurdReciveObjForm, nullptr) << "no window without the agency's visit";
  TVQ_BodyGaurdHandle& visit = OpenEscort();
  ASSERT_TRUE(w.Send(73, goods));
  TVQ_BodyGaurdReciveObjForm* form = vr_BodyGaurdReciveObjForm;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->FHint, 1);
  // The name column is 25 characters wide: the long name fills it with no gap, and "item30201"
  // with 9 characters gets 16 blanks. The sender "LongSenderName" is cut to 10 characters and two
  // dots.
  EXPECT_EQ(form->FList->FLines,
            (Strings{"abcdefghijklmnopqrstuvwxySender", "item30201" + std::string(16, ' ') + "LongSender.."}));
  EXPECT_EQ(form->FList->FCount, 2);
  ASSERT_EQ(visit.FWaiting.size(), 2u);
  EXPECT_EQ(visit.FWaiting[1].ItemId, vdtest::kRice);
  EXPECT_EQ(w.menus.FModalForm, form);
  // A second list closes the older window before the new one is shown.
  ASSERT_TRUE(w.Send(73, goods));
  // The old window is closed by now, so form serves only as an address to compare and look up.
  EXPECT_NE(vr_BodyGaurdReciveObjForm, form);
  EXPECT_FALSE(w.menus.IsRegistered(form));
  EXPECT_EQ(w.menus.FModalForm, vr_BodyGaurdReciveObjForm);
  EXPECT_EQ(visit.FWaiting.size(), 2u) << "the list is the server's whole answer";
}

TEST_F(MailEscort, ConsignedClaimedAndBoughtGoods) {
  w.AddPlayer(88, "Giver");
  ASSERT_TRUE(w.Send(74, PayloadBuilder().Int(88).Word(2).Fill(3, 9).Int(4000).Bytes()));
  ASSERT_TRUE(w.Send(74, PayloadBuilder().Int(88).Word(0).Fill(3, 9).Int(4001).Bytes()));
  ASSERT_TRUE(w.Send(74, PayloadBuilder().Int(89).Word(2).Fill(3, 9).Int(4002).Bytes()));
  // Each message sets the money to its own total, so the last one counts, even though its sender
  // 89 is unknown. Of the three only the first gives a notice: the second has 0 in place of 2, and
  // the third has no name to show.
  EXPECT_EQ(w.role.FMoney, 4002u);
  ASSERT_TRUE(
      w.Send(75, PayloadBuilder().Word(vdtest::kTea).Word(1).Byte(3).Word(vdtest::kTea).Word(2).Byte(3).Bytes()));
  // Two entries arrive in one message and both are put in the bag, but the success notice appears
  // once.
  EXPECT_EQ(w.Count(vdtest::kTea), 2);
  OpenEscort();
  ASSERT_TRUE(w.Send(76, PayloadBuilder().Word(vdtest::kRice).Word(1).Byte(7).Int(90).Bytes()));
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  // 90 is the new total after the purchase and not the price.
  EXPECT_EQ(w.role.FMoney, 90u);
  EXPECT_EQ(w.Notices(),
            (Strings{"Giver" + GBK("托镖给您"), GBK("您已成功领取物品"), GBK("获得打工物品") + "rice-text"}));
}

TEST_F(MailEscort, JobListsAndTheBlankBelowOneThousandAndOne) {
  vr_PostOfficeHandle = new TVQ_PostOfficeHandle();
  // The first byte picks the receiver, 1 for the post office and 4 for the escort agency; the rest
  // are rewards of four bytes each.
  ASSERT_TRUE(w.Send(77, PayloadBuilder().Byte(1).Int(1000).Int(1001).Bytes()));
  ASSERT_NE(vr_PostOfficeWorkForm, nullptr);
  // A reward below 1001 gets a blank in front, so 1000 is padded and 1001 is not, although both
  // have four digits.
  EXPECT_EQ(vr_PostOfficeWorkForm->FList->FLines,
            (Strings{GBK("报酬") + " 1000 " + GBK("元的工作"), GBK("报酬") + "1001 " + GBK("元的工作")}));
  // An empty list keeps the jobs; carrying a work item only tells.
  w.Give(vdtest::kWorkItem, 1, 1);
  ASSERT_TRUE(w.Send(77, vdtest::Bytes({1})));
  // The bare byte 1 carries no rewards, and the two from the message before remain.
  EXPECT_EQ(vr_PostOfficeHandle->FRewards, (std::vector<int32_t>{1000, 1001}));
  EXPECT_EQ(w.Notices(), Strings{GBK("您的身上已经有打工物品")});
  TVQ_BodyGaurdHandle& visit = OpenEscort();
  ASSERT_TRUE(w.Send(77, PayloadBuilder().Byte(4).Int(20).Bytes()));
  EXPECT_EQ(visit.FRewards, std::vector<int32_t>{20});
  ASSERT_NE(vr_BodyGaurdListCanSendForm, nullptr);
  EXPECT_EQ(w.menus.FModalForm, vr_BodyGaurdListCanSendForm);
}

}  // namespace mail_escort_test
