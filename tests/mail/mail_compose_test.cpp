// The composer: title and recipients as sent, the request of each mode with
// the date stamp of the fixed clock, the confession checks, the friend
// picker and the archive window over a real archive file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/mail_archive.h"
#include "features/economy/mail/tolv_fri_list_form.h"
#include "features/economy/mail/tolv_mail_list_form.h"
#include "platform/code_page.h"
#include "support/mail_fixtures.h"
#include "support/payload_builder.h"
#include "support/ui_recording_canvas.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/keld_editor.h"
#include "ui/keld_memo.h"
#include "ui/scroll_bar.h"
#include "windows/control/bird_button.h"
#include "windows/items/confession_board.h"

namespace mail_compose_test {

using Strings = std::vector<std::string>;
using vdtest::Bytes;

class MailCompose : public ::testing::Test {
 protected:
  // The letter text ends in a time stamp, so the clock is fixed before a test can send anything.
  MailCompose() { w.host->SetLocalTime(vdtest::MailClockTime()); }
  // The board is a global that outlives the fixture; an entry left in it would change how a later
  // test's answer is sent.
  ~MailCompose() override { vr_ConfessionRanking.fill(TConfessionRank{}); }

  // Types into the body: each line, then Enter between lines.
  static void TypeBody(TKeld_EditMailForm& Mail, const Strings& Lines) {
    for (size_t i = 0; i < Lines.size(); ++i) {
      if (i > 0) {
        uint16_t enter = 13;
        Mail.FBodyMemo->KeyDown(enter, 0);
      }
      // The cast keeps bytes above 127, as in GBK text, from arriving as negative values.
      for (char c : Lines[i]) Mail.FBodyMemo->CharInput(static_cast<uint8_t>(c));
    }
  }
  // The text of a letter as it goes out: the title padded to 30 bytes, the body, a blank that
  // belongs to the body, two blanks, the stamp and a last blank. The archive stores the body with
  // its own blank, as in "hello ".
  static std::string Text(const std::string& Title, const std::string& Body) {
    return PadMailTitle(Title) + Body + " " + "  " + vdtest::kMailClockStamp + " ";
  }
  // A click on the friend picker's row R (0-based, shown rows).
  static void ClickFriend(int32_t R) {
    Ttolv_FriListForm& picker = *vr_FriListWindow;
    // Rows are 21 high and start 80 below the window's top; the extra 5 lands inside the row. Row
    // 1 is hit at 80 + 21 + 5 = 106.
    picker.LeftButtonDown(0, picker.Left + 20, picker.Top + 80 + 21 * R + 5);
  }
  vdtest::MailWorld w;
};

TEST(MailTexts, TitlesArePaddedAndRecipientsSplit) {
  EXPECT_EQ(PadMailTitle(""), GBK("无标题") + std::string(24, ' '));
  EXPECT_EQ(PadMailTitle("abc"), "abc" + std::string(27, ' '));
  EXPECT_EQ(PadMailTitle(std::string(30, 'x')), std::string(30, 'x'));
  struct Row {
    uint8_t listMode;
    std::string text;
    Strings names;
  };
  // With list mode 0 the whole text is one name, commas and all, even when empty. With 1 a name
  // counts only once its comma follows, so "a,b" gives just "a", while an empty name between two
  // commas is kept.
  const std::vector<Row> rows = {
      {0, "a,b", {"a,b"}}, {0, "", {""}}, {1, "a,b,", {"a", "b"}},
      {1, "a,b", {"a"}},   {1, "", {}},   {1, "a,,b,", {"a", "", "b"}},
  };
  for (const Row& row : rows) EXPECT_EQ(MailRecipientNames(row.listMode, row.text), row.names) << row.text;
}

TEST_F(MailCompose, EachModeSendsItsRequestAndCloses) {
  struct Row {
    const char* what;
    std::function<TKeld_EditMailForm&()> open;
    Strings requests;
    Strings notices;
    uint8_t serviceAfter;
  };
  const std::string text = Text("hi", "abcdef");
  const std::string confessTitle = GBK("情人节告白信");
  const std::string answerTitle = "Re:" + confessTitle;
  // A lambda without a written return type returns by value, so std::ref is needed to hand on the
  // form itself and not a copy.
  const auto normal = [] { return std::ref(TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal)); };
  const auto withTitle = [](TKeld_EditMailForm & Mail, const std::string& To, const std::string& Title) -> auto& {
    Mail.FToEdit->SetText(To);
    Mail.FTitleEdit->SetText(Title);
    return Mail;
  };
  // The rows share one world and run in order, and what an opener sets up stays for the rows after
  // it. The confession without the ticket must therefore come before the one that gives the
  // ticket, and the open answer before the one already on the board.
  const std::vector<Row> rows = {{"to a player", [&]() -> auto& {return withTitle(normal(), "Bob", "hi");
}
, {Bytes({55, 255, 1, 3}) + "Bob" + text}, {}, 0
}  // namespace mail_compose_test
, {"to the customer service", [&]() -> auto& {TKeld_EditMailForm::OpenService();
// The recipient field is filled in, but the request carries only its two leading bytes and the
// text, no name.
return withTitle(*vr_EditMailForm, GBK("客服中心"), "hi");
}
, {Bytes({199, 3}) + text}, {}, 0
}
, {"to the organisation",
   [&]() -> auto& {TKeld_EditMailForm::OpenMassLetter(TKeld_EditMailForm::kOrganisation, GBK("全组织人员"));
// A mass letter likewise leaves the recipient text out of the request.
return withTitle(*vr_OrgMailForm, GBK("全组织人员"), "hi");
}
, {Bytes({85}) + text}, {}, 0
}
, {"to the sect", [&]() -> auto& {TKeld_EditMailForm::OpenMassLetter(TKeld_EditMailForm::kSect, GBK("全门派人员"));
return withTitle(*vr_SectMailForm, GBK("全门派人员"), "hi");
}
, {Bytes({161, 14}) + text}, {}, 0
}
, {"a confession without the ticket", [&]() -> auto& {TKeld_EditMailForm::OpenConfession();
// The refusal sends nothing and gives one notice, and the composer still closes.
return withTitle(*vr_ConfessMailForm, "Bob", confessTitle);
}
, {}, {GBK("您的条件不符合，请参考月老的刊登告白教学。")}, 0
}
, {"a confession", [&]() -> auto& {w.Give(vdtest::kConfessionTicket, 1, 1);
// Ticket and money are both provided, so the checks pass and two requests go out: the confession
// itself, then the letter to the player.
w.role.FMoney = 100000;
TKeld_EditMailForm::OpenConfession();
return withTitle(*vr_ConfessMailForm, "Bob", confessTitle);
}
, {Bytes({49, 170, 2, 1}), Bytes({55, 255, 1, 3}) + "Bob" + Text(confessTitle, "abcdef")}, {}, 0
}
, {"an answer not yet on the board",
   [&]() -> auto& {return withTitle(TKeld_EditMailForm::Take(TKeld_EditMailForm::kConfession), "Bob", answerTitle);
}
, {Bytes({49, 170, 2, 2}), Bytes({55, 255, 1, 3}) + "Bob" + Text(answerTitle, "abcdef")}, {}, 0
}
, {"an answer already answered", [&]() -> auto& {vr_ConfessionRanking[7].Name = "Bob";
// The entry runs from Bob to the own character and already has a reply, so the answer goes out as
// a plain letter without the request 49 before it.
vr_ConfessionRanking[7].Target = "Self";
vr_ConfessionRanking[7].Reply = "yes";
return withTitle(TKeld_EditMailForm::Take(TKeld_EditMailForm::kConfession), "Bob", answerTitle);
}
, {Bytes({55, 255, 1, 3}) + "Bob" + Text(answerTitle, "abcdef")}, {}, 0
}
,
}
;
for (const Row& row : rows) {
  SCOPED_TRACE(row.what);
  // Notices and requests of the row before are drained first, so that the comparisons below see
  // only this row.
  w.noteForm.FNotices.clear();
  w.Requests();
  // Marked as writing beforehand, so that the change back to idle shows the composer closed
  // properly.
  w.Bird().FMailWindow = kMailWriting;
  TKeld_EditMailForm& mail = row.open();
  // The mode is read before the send, because the click closes the form and mail should not be
  // used after it.
  const uint8_t mode = mail.FMode;
  TypeBody(mail, {"abc", "def"});
  mail.FSendButton->OnClick();
  EXPECT_EQ(w.Requests(), row.requests);
  EXPECT_EQ(w.Notices(), row.notices);
  EXPECT_EQ(TKeld_EditMailForm::Global(mode), nullptr) << "closed in every case";
  EXPECT_EQ(w.Bird().FMailWindow, kMailIdle);
  EXPECT_EQ(w.ServiceFlag(), row.serviceAfter);
  w.menus.ProcessQueues();
}
}

TEST_F(MailCompose, TheFriendPickerBuildsTheRecipientList) {
  // One name is the beginning of the other, so a plain text search would find the shorter one
  // inside the longer.
  w.gameSet.FriendNames = {GBK("阿三哥"), GBK("阿三"), "Li"};
  TKeld_EditMailForm& mail = TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal);
  mail.FFriendButton->OnClick();
  ASSERT_NE(vr_FriListWindow, nullptr);
  EXPECT_EQ(w.menus.FModalForm, vr_FriListWindow);
  // The field is locked while the picker is open, and stays locked after closing as long as it
  // holds a picked list.
  EXPECT_EQ(mail.FToEdit->Editable, 0);
  ClickFriend(0);
  ClickFriend(1);
  EXPECT_EQ(mail.FToEdit->Text, GBK("阿三哥,阿三,"));
  ClickFriend(1);  // out again: the longer name that ends the same stays
  EXPECT_EQ(mail.FToEdit->Text, GBK("阿三哥,"));
  // Picked again so that the list holds both friends when the window closes; the second picker has
  // to start from that state.
  ClickFriend(1);
  vr_FriListWindow->CloseClick();
  EXPECT_EQ(vr_FriListWindow, nullptr);
  EXPECT_EQ(w.menus.FModalForm, nullptr);
  EXPECT_EQ(mail.FToEdit->Editable, 0) << "a recipient list is there";
  w.menus.ProcessQueues();
  // A second picker: the first click on a friend picked before takes it out.
  mail.FFriendButton->OnClick();
  ClickFriend(0);
  // The row shows a friend picked earlier, so the click removes him. The next click adds him at
  // the end, which makes the order that of the clicks, not of the rows.
  EXPECT_EQ(mail.FToEdit->Text, GBK("阿三,"));
  ClickFriend(0);
  EXPECT_EQ(mail.FToEdit->Text, GBK("阿三,阿三哥,"));
  vr_FriListWindow->CloseClick();
  w.menus.ProcessQueues();
  w.Requests();
  mail.FSendButton->OnClick();
  EXPECT_EQ(w.Requests(), (Strings{Bytes({55, 255, 2, 4}) + GBK("阿三") + Bytes({6}) + GBK("阿三哥") + Text("", "")}));
  // The picked names are a global, so they must be emptied on sending or the next letter would
  // start with them.
  EXPECT_TRUE(vr_PickedNames.empty());
  // Other modes have no picker.
  TKeld_EditMailForm::Take(TKeld_EditMailForm::kOrganisation).FriendButtonClick();
  EXPECT_EQ(vr_FriListWindow, nullptr);
}

TEST(MailFriendNames, OnlyAWholeItemIsRemoved) {
  struct Row {
    std::string list, name, left;
  };
  // A name matches only between the start or a comma and its own comma. The tail of a longer name
  // is left alone, and a name that is not in the list changes nothing.
  const std::vector<Row> rows = {
      {GBK("阿三哥,阿三,"), GBK("阿三"), GBK("阿三哥,")},
      {GBK("阿三,阿三哥,"), GBK("阿三"), GBK("阿三哥,")},
      {GBK("阿三哥,"), GBK("三哥"), GBK("阿三哥,")},
      {"Li,Bo,", "Bo", "Li,"},
      {"Li,", "Bo", "Li,"},
      {"", "Bo", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(Ttolv_FriListForm::RemoveName(row.list, row.name), row.left) << row.list;
}

// A friend the server reported online carries a mark in the picker until
// the server reports that the player left.
TEST_F(MailCompose, TheFriendPickerMarksFriendsOnline) {
  w.gameSet.FriendNames = {"Zed", "Ann"};
  vdtest::RecordingCanvas canvas;
  const std::string mark = GBK("上线中");
  // The marks drawn on the rows: their heights.
  const auto marked = [&] {
    // Each call paints afresh on an empty record, so marks from an earlier paint cannot be
    // counted.
    canvas.Clear();
    vr_FriListWindow->Paint(w.menus);
    std::vector<int32_t> rows;
    for (const auto& op : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.text == mark) rows.push_back(op.y);
    return rows;
  };
  // The report arrives before the picker opens, so the mark has to come from what the client
  // remembers, not from a message to the window.
  ASSERT_TRUE(w.Send(96, vdtest::PayloadBuilder().Int(6003).PlayerInfo("Ann", "A", 1, 2, 0, 0, 0).Bytes()));
  TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal).FriendButtonClick();
  ASSERT_NE(vr_FriListWindow, nullptr);
  const int32_t top = vr_FriListWindow->Top;
  EXPECT_EQ(marked(), std::vector<int32_t>{top + 80 + 21}) << "the second row, Ann's";
  // The player is named by the same id, 6003, and the open picker drops the mark at its next
  // paint.
  ASSERT_TRUE(w.Send(5, vdtest::PayloadBuilder().Int(6003).Byte(0).Bytes()));
  EXPECT_TRUE(marked().empty());
}

TEST_F(MailCompose, FriendPickerScrollsTwelveRowsAtATime) {
  for (int i = 0; i < 20; ++i) w.gameSet.FriendNames.push_back("f" + std::to_string(i));
  TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal).FriendButtonClick();
  Ttolv_FriListForm& picker = *vr_FriListWindow;
  EXPECT_EQ(picker.FShownRows, 12);
  // Ten clicks are more than the list allows: 20 names less 12 shown rows stop the top row at 8.
  for (int i = 0; i < 10; ++i) picker.FDownButton->OnClick();
  EXPECT_EQ(picker.FTopRow, 8);
  EXPECT_EQ(picker.FThumb->Top, 300);
  // Shown row 0 is now list entry 8, which proves that clicks are offset by the scroll position.
  ClickFriend(0);
  EXPECT_EQ(vr_PickedNames, "f8,");
  // The thumb travels 222, from 78 to 300. Halfway, at 78 + 111, the top row is half of 8, so 4.
  picker.FThumb->Top = 78 + 111;
  picker.ThumbMoved();
  EXPECT_EQ(picker.FTopRow, 4);
}

TEST_F(MailCompose, SendingArchivesAndTheArchiveWindowReloadsABody) {
  TKeld_EditMailForm& first = TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal);
  first.FToEdit->SetText("Bob");
  TypeBody(first, {"hello"});
  first.SendClick();
  w.menus.ProcessQueues();
  const std::string file = w.dir.ReadFile(vdtest::MailWorld::ArchiveFile());
  ASSERT_EQ(file.size(), 2u + 512u);
  // The count is stored low byte first, so one letter reads 1, 0. The title behind it has its
  // length, 30, in front.
  EXPECT_EQ(file.substr(0, 2), Bytes({1, 0}));
  EXPECT_EQ(file.substr(2, 31), Bytes({30}) + PadMailTitle(""));

  TKeld_EditMailForm& mail = TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal);
  mail.FArchiveButton->OnClick();
  ASSERT_NE(vr_MailListWindow, nullptr);
  EXPECT_EQ(w.menus.FModalForm, vr_MailListWindow);
  EXPECT_EQ(mail.FArchiveOn, 1);
  EXPECT_EQ(mail.FArchiveTitles, Strings{PadMailTitle("")});
  EXPECT_EQ(mail.FArchiveBodies, Strings{"hello "});
  // Row 0: from x 10 to 10 per title byte, y 70 to 88.
  vr_MailListWindow->LeftButtonDown(0, vr_MailListWindow->Left + 12, vr_MailListWindow->Top + 75);
  EXPECT_EQ(vr_ArchivePickBody, "hello ");
  EXPECT_EQ(mail.BodyText(), "hello") << "the trailing blank goes with the line's last byte";
  // Only one letter is stored, and 95 is below its row, which ends at 88.
  vr_MailListWindow->LeftButtonDown(0, vr_MailListWindow->Left + 12, vr_MailListWindow->Top + 95);
  EXPECT_EQ(mail.BodyText(), "hello") << "no row there";
  vr_MailListWindow->FCloseButton->OnClick();
  EXPECT_EQ(vr_MailListWindow, nullptr);
  EXPECT_EQ(mail.FArchiveOn, 0);
  EXPECT_EQ(w.menus.FModalForm, nullptr);
  w.menus.ProcessQueues();
  // A file cut short opens nothing.
  w.dir.WriteFile(vdtest::MailWorld::ArchiveFile(), file.substr(0, 300));
  mail.ArchiveButtonClick();
  EXPECT_EQ(vr_MailListWindow, nullptr);
  EXPECT_EQ(mail.FArchiveOn, 0);
}

TEST_F(MailCompose, BodyScrollingFollowsTheMemo) {
  TKeld_EditMailForm& mail = TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal);
  TypeBody(mail, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  // The number of visible rows is taken from the memo, so the expectations hold whatever its
  // height is.
  const int32_t visible = mail.FBodyMemo->VisibleRows;
  ASSERT_EQ(mail.FBodyMemo->LineCount, 9);
  EXPECT_EQ(mail.FBodyMemo->TopLine, 9 - visible) << "the memo followed the caret";
  EXPECT_EQ(mail.FBodyThumb->Top, 233);
  mail.FUpButton->OnClick();
  EXPECT_EQ(mail.FBodyMemo->TopLine, 8 - visible);
  // The thumb runs 122 down from 111, in proportion to the top line. At the last position, 9 -
  // visible, this gives 111 + 122 = 233, as checked above. The product comes before the division
  // because integer division would otherwise lose the fraction.
  EXPECT_EQ(mail.FBodyThumb->Top, 111 + (8 - visible) * 122 / (9 - visible));
  mail.FBodyThumb->Top = 111;
  mail.ThumbMoved();
  EXPECT_EQ(mail.FBodyMemo->TopLine, 0);
}

}  // namespace mail_compose_test
