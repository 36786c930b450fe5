// The mail holders, the list (62) and letter (70) messages, the mail state
// and the list window's rows, marks, deletion and reply over the real
// handlers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_list_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/keld_read_mail_form.h"
#include "platform/code_page.h"
#include "support/mail_fixtures.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/keld_editor.h"
#include "ui/keld_list_box.h"
#include "ui/keld_memo.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "windows/control/bird_button.h"

namespace mail_records_test {

using Strings = std::vector<std::string>;
using vdtest::MailContentEntryBytes;
using vdtest::MailListEntryBytes;
using vdtest::MailTitleField;

// FiveLetters gives a payload for message 62 and ClickRow needs the list window that this message
// opens, so a test sends first and clicks afterwards.
class MailRecords : public ::testing::Test {
 protected:
  // Five letters "t0".."t4" from "s0".."s4", all read.
  static std::string FiveLetters() {
    std::string payload;
    for (int i = 0; i < 5; ++i)
      payload += MailListEntryBytes("s" + std::to_string(i), 1, MailTitleField("t" + std::to_string(i)));
    return payload;
  }
  // A click in the list's mark column (mark) or on its text, on row Row of
  // the shown rows.
  void ClickRow(int32_t Row, bool Mark) {
    TKeld_ListBox& list = *vr_ListMailForm->FMailList;
    const TRect area = list.ScreenRect();
    // An x of 5 falls in the mark column and 45 on the text; the y lands 5 pixels into the row,
    // after a margin of 10. Row counts from the top visible row, so with TopIndex 250 a Row of 5
    // hits row 255.
    list.LeftButtonDown(0, area.Left + (Mark ? 5 : 45), area.Top + 10 + Row * list.CharHeight + 5);
  }
  vdtest::MailWorld w;
};

// A payload may end anywhere inside an entry: what arrived is kept, and the rest becomes mark 0
// and an empty title. A missing mark therefore counts as unread and FNoUnread falls to 0, while an
// empty list counts as all read.
TEST_F(MailRecords, ListEntriesKeepWhatArrivedAndFindUnreadLetters) {
  struct Row {
    const char* what;
    std::string payload;
    Strings senders;
    std::vector<uint8_t> marks;
    Strings titles;
    uint8_t allRead;
  };
  // The entry is 1 length byte, 3 of name, 1 mark and 30 of title. Cutting it at 10 leaves "hello"
  // without its padding, at 4 the name without a mark, and at 3 only "An".
  const std::string ann = MailListEntryBytes("Ann", 1, MailTitleField("hello"));
  const std::vector<Row> rows = {
      {"empty", "", {}, {}, {}, 1},
      {"no sender: 32 bytes",
       MailListEntryBytes("", 1, MailTitleField("a")) + ann,
       {"", "Ann"},
       {1, 1},
       {MailTitleField("a"), MailTitleField("hello")},
       1},
      {"one unread",
       ann + MailListEntryBytes("Bob", 0, MailTitleField("b")),
       {"Ann", "Bob"},
       {1, 0},
       {MailTitleField("hello"), MailTitleField("b")},
       0},
      {"cut in the title", ann.substr(0, 10), {"Ann"}, {1}, {"hello"}, 1},
      {"cut before the mark", ann + ann.substr(0, 4), {"Ann", "Ann"}, {1, 0}, {MailTitleField("hello"), ""}, 0},
      {"cut in the sender", ann.substr(0, 3), {"An"}, {0}, {""}, 0},
  };
  // While a letter is read the list is only kept.
  w.Bird().FMailWindow = kMailReading;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    w.Bird().FNoUnread = 1;
    ASSERT_TRUE(w.Send(62, row.payload));
    ASSERT_NE(vr_MailList, nullptr);
    EXPECT_EQ(vr_MailList->FCount, static_cast<int32_t>(row.senders.size()));
    EXPECT_EQ(vr_MailList->FSenders, row.senders);
    EXPECT_EQ(vr_MailList->FReadMarks, row.marks);
    EXPECT_EQ(vr_MailList->FTitles, row.titles);
    // The list message carries no bodies, yet FBodies gets one place per letter to stay in step
    // with the other columns.
    EXPECT_EQ(vr_MailList->FBodies.size(), row.senders.size());
    EXPECT_EQ(w.Bird().FNoUnread, row.allRead);
    EXPECT_EQ(vr_ListMailForm, nullptr);
  }
}

// The length m covers title and body together: the first 30 bytes are the title field and the rest
// is the body. If m is below 30, as with "short", all of it is title and the body stays empty.
TEST_F(MailRecords, LettersSplitTitleFieldAndBody) {
  struct Row {
    const char* what;
    std::string payload;
    Strings titles;
    Strings bodies;
  };
  // 30 + 225 = 255, the highest length one byte can hold.
  const std::string body225(225, 'b');
  const std::vector<Row> rows = {
      {"m = 30: no body", MailContentEntryBytes("Ann", MailTitleField("t"), ""), {MailTitleField("t")}, {""}},
      {"m = 255", MailContentEntryBytes("Ann", MailTitleField("t"), body225), {MailTitleField("t")}, {body225}},
      {"m below 30: the m bytes", MailContentEntryBytes("Ann", "short", ""), {"short"}, {""}},
      {"two letters",
       MailContentEntryBytes("Ann", MailTitleField("one"), "first") +
           MailContentEntryBytes("Bob", MailTitleField("two"), "second"),
       {MailTitleField("one"), MailTitleField("two")},
       {"first", "second"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(w.Send(70, row.payload));
    ASSERT_NE(vr_MailRead, nullptr);
    EXPECT_EQ(vr_MailRead->FTitles, row.titles);
    EXPECT_EQ(vr_MailRead->FBodies, row.bodies);
    ASSERT_NE(vr_ReadMailForm, nullptr);
    EXPECT_EQ(vr_ReadMailForm->FTitleLabel->Caption, row.titles[0]) << "letter 0 is shown";
  }
  // A second letter refreshes the open window; one cut short shows nothing.
  TKeld_ReadMailForm* shown = vr_ReadMailForm;
  // A cut letter makes Send return false and leaves the holder as it was, unlike a cut list, whose
  // remains are kept. The senders are still those of the last good message.
  EXPECT_FALSE(w.Send(70, MailContentEntryBytes("Eve", MailTitleField("x"), "body").substr(0, 20)));
  EXPECT_EQ(vr_ReadMailForm, shown);
  EXPECT_EQ(vr_MailRead->FSenders, (Strings{"Ann", "Bob"}));
}

// Message 70 moves idle and writing to reading, but an empty one changes nothing. Message 62 turns
// idle into listing and leaves reading and writing alone. Closing the list gives idle even while
// reading; closing the letter does not. A 152/2 message and a cancelled composer both turn writing
// into idle, but the first leaves listing and the second leaves reading in place.
TEST_F(MailRecords, MailStateFollowsTheWindowsAndMessages) {
  const std::string list = MailListEntryBytes("Ann", 1, MailTitleField("a"));
  const std::string letter = MailContentEntryBytes("Ann", MailTitleField("a"), "body");
  struct Row {
    const char* what;
    uint8_t from;
    std::function<void()> act;
    uint8_t to;
  };
  const std::vector<Row> rows = {
      {"62 while idle", kMailIdle, [&] { ASSERT_TRUE(w.Send(62, list)); }, kMailListing},
      {"62 while listing", kMailListing, [&] { ASSERT_TRUE(w.Send(62, list)); }, kMailListing},
      {"62 while reading", kMailReading, [&] { ASSERT_TRUE(w.Send(62, list)); }, kMailReading},
      {"62 while writing", kMailWriting, [&] { ASSERT_TRUE(w.Send(62, list)); }, kMailWriting},
      {"70 while idle", kMailIdle, [&] { ASSERT_TRUE(w.Send(70, letter)); }, kMailReading},
      {"70 while writing", kMailWriting, [&] { ASSERT_TRUE(w.Send(70, letter)); }, kMailReading},
      {"an empty 70", kMailListing, [&] { ASSERT_TRUE(w.Send(70, "")); }, kMailListing},
      {"152/2 while writing", kMailWriting, [&] { ASSERT_TRUE(w.Send(152, vdtest::PayloadBuilder().Byte(2).Int(9))); },
       kMailIdle},
      {"152/2 while listing", kMailListing, [&] { ASSERT_TRUE(w.Send(152, vdtest::PayloadBuilder().Byte(2).Int(9))); },
       kMailListing},
      {"list closed while reading", kMailReading,
       [&] {
         ASSERT_TRUE(w.Send(62, list));
         // A list that comes while reading opens no window, so the state is set to idle for the
         // second message and back to reading before the close.
         w.Bird().FMailWindow = kMailIdle;
         ASSERT_TRUE(w.Send(62, list));
         w.Bird().FMailWindow = kMailReading;
         vr_ListMailForm->CloseClick();
       },
       kMailIdle},
      {"letter window closed", kMailReading,
       [&] {
         ASSERT_TRUE(w.Send(70, letter));
         vr_ReadMailForm->CloseClick();
       },
       kMailReading},
      {"composer cancelled while writing", kMailWriting,
       [&] { TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal).CloseCompose(); }, kMailIdle},
      {"composer cancelled while reading", kMailReading,
       [&] { TKeld_EditMailForm::Take(TKeld_EditMailForm::kNormal).CloseCompose(); }, kMailReading},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    w.Bird().FMailWindow = row.from;
    row.act();
    EXPECT_EQ(w.Bird().FMailWindow, row.to);
    w.menus.ProcessQueues();
  }
}

TEST_F(MailRecords, RowsCountsAndTheFilteredTexts) {
  // 21 + 4 + 5 bytes. The first Chinese character covers bytes 21 and 22 counted from 0, so a cut
  // at 22 would split it. The shortened title is not padded back to 22, so this row's sender
  // starts one byte earlier than Bob's.
  const std::string longTitle = std::string(21, 'T') + GBK("标题") + "xxxxx";  // 30 bytes
  ASSERT_TRUE(w.Send(
      62, MailListEntryBytes(std::string(24, 'S'), 0, longTitle) + MailListEntryBytes("Bob", 1, MailTitleField("hi"))));
  ASSERT_NE(vr_ListMailForm, nullptr);
  EXPECT_TRUE(w.menus.IsRegistered(vr_ListMailForm));
  EXPECT_EQ(w.Bird().FMailWindow, kMailListing);
  EXPECT_EQ(w.Bird().FNoUnread, 0);
  // The title is cut at 22 bytes on a character edge (21 here), the sender at 20.
  EXPECT_EQ(vr_ListMailForm->FMailList->Items,
            (Strings{" " + GBK("未读") + " " + longTitle.substr(0, 21) + "   " + std::string(20, 'S'),
                     " " + GBK("已读") + " hi" + std::string(20, ' ') + "   Bob"}));
  EXPECT_EQ(vr_ListMailForm->FMailList->Marks, (Strings{"0", "0"}));
  EXPECT_EQ(vr_ListMailForm->FTotalLabel->Caption, "2");
  EXPECT_EQ(vr_ListMailForm->FUnreadLabel->Caption, "1");
  // An all-read list sets the flag again.
  ASSERT_TRUE(w.Send(62, MailListEntryBytes("Bob", 1, MailTitleField("hi"))));
  EXPECT_EQ(w.Bird().FNoUnread, 1);
  EXPECT_EQ(vr_ListMailForm->FUnreadLabel->Caption, "0");
}

// The request is 66 followed by one byte per marked row, counted from 0 and ascending, whatever
// order the clicks came in: 2, 0, 4, 4 sends 0 and 2. The rows leave the local holder without
// waiting for an answer.
TEST_F(MailRecords, DeletingMarkedRowsSendsThemAscendingAndRenumbers) {
  ASSERT_TRUE(w.Send(62, FiveLetters()));
  w.Requests();
  ClickRow(2, true);
  ClickRow(0, true);
  ClickRow(4, true);
  ClickRow(4, true);  // unmarked again
  EXPECT_TRUE(w.Requests().empty()) << "marking asks nothing";
  vr_ListMailForm->FDeleteButton->OnClick();
  EXPECT_EQ(w.Requests(), (Strings{vdtest::Bytes({66, 0, 2})}));
  EXPECT_EQ(vr_MailList->FSenders, (Strings{"s1", "s3", "s4"}));
  EXPECT_EQ(vr_ListMailForm->FMailList->Items.size(), 3u);
  EXPECT_EQ(vr_ListMailForm->FMailList->Marks, (Strings{"0", "0", "0"}));
  EXPECT_EQ(vr_ListMailForm->FTotalLabel->Caption, "3");
  // Nothing marked: the bare request, the list unchanged.
  vr_ListMailForm->DeleteClick();
  EXPECT_EQ(w.Requests(), (Strings{vdtest::Bytes({66})}));
  EXPECT_EQ(vr_MailList->FCount, 3);
}

// A row number travels in one byte, so 255 is the last that can be asked for. Rows 256 and 257 are
// listed, but a click there must send nothing, keep the selection and set no mark; cut to a byte,
// 256 would ask for letter 0.
TEST_F(MailRecords, RowsBeyondOneByteAreShownButNeverAddressed) {
  std::string payload;
  for (int i = 0; i < 258; ++i) payload += MailListEntryBytes("s", 1, MailTitleField(std::to_string(i)));
  ASSERT_TRUE(w.Send(62, payload));
  TKeld_ListMailForm& list = *vr_ListMailForm;
  for (int i = 0; i < 300; ++i) list.ScrollDown();
  EXPECT_EQ(list.FMailList->TopIndex, 250) << "258 rows, 8 visible";
  EXPECT_EQ(list.FListThumb->Top, TKeld_ListMailForm::kThumbMax);
  w.Requests();
  ClickRow(5, false);  // row 255
  EXPECT_EQ(w.Requests(), (Strings{vdtest::Bytes({58, 255})}));
  ClickRow(6, false);  // row 256
  ClickRow(7, true);   // row 257
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(list.FMailList->Selected, 255);
  EXPECT_EQ(list.FMailList->Marks[257], "0");
  list.ScrollUp();
  EXPECT_EQ(list.FMailList->TopIndex, 249);
  // Integer division: 249 * 154 / 250 is 38346 / 250 = 153, so the thumb stands 153 pixels below
  // kThumbMin.
  EXPECT_EQ(list.FListThumb->Top, TKeld_ListMailForm::kThumbMin + 249 * 154 / 250);
}

// Without a selected row the reply opens nothing. With one, the composer gets sender and title
// from the list entry, so no letter need be open, and focus goes to the recipient, not to the body
// as in a reply from the letter window.
TEST_F(MailRecords, ReplyFromTheListPrefillsTheNormalComposer) {
  // The "7" after the service name still sets the service flag, so the name's beginning is enough.
  const std::string service = GBK("客服中心") + "7";
  // 26 + 2 + 2 bytes. The 27 bytes that fit behind "Re:" would end inside the character, so the
  // cut falls back to 26 and the title is 29 bytes long.
  const std::string title30 = std::string(26, 'x') + GBK("信") + "xx";  // a character across byte 27
  ASSERT_TRUE(
      w.Send(62, MailListEntryBytes("Ann", 1, MailTitleField("hello")) + MailListEntryBytes(service, 0, title30)));
  vr_ListMailForm->ReplyClick();
  EXPECT_EQ(vr_EditMailForm, nullptr) << "no row selected";
  struct Row {
    int32_t row;
    std::string recipient, title;
    uint8_t serviceFlag;
  };
  const std::vector<Row> rows = {
      {0, "Ann", "Re:hello" + std::string(22, ' '), 0},
      {1, service, "Re:" + std::string(26, 'x'), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.row);
    ClickRow(row.row, false);
    vr_ListMailForm->FReplyButton->OnClick();
    ASSERT_NE(vr_EditMailForm, nullptr);
    EXPECT_TRUE(w.menus.IsRegistered(vr_EditMailForm));
    EXPECT_EQ(vr_EditMailForm->FToEdit->Text, row.recipient);
    EXPECT_EQ(vr_EditMailForm->FTitleEdit->Text, row.title);
    EXPECT_EQ(w.menus.FFocus, vr_EditMailForm->FToEdit);
    EXPECT_EQ(w.ServiceFlag(), row.serviceFlag);
    EXPECT_EQ(w.Bird().FMailWindow, kMailListing) << "a reply leaves the state";
  }
  // A new letter must not show what the last reply left in the composer.
  vr_ListMailForm->NewMailClick();
  EXPECT_TRUE(vr_EditMailForm->FToEdit->Text.empty());
  EXPECT_TRUE(vr_EditMailForm->FTitleEdit->Text.empty());
  // Closing the list frees its holder.
  vr_ListMailForm->FCloseButton->OnClick();
  EXPECT_EQ(vr_ListMailForm, nullptr);
  w.menus.ProcessQueues();
  EXPECT_EQ(vr_MailList, nullptr);
}

}  // namespace mail_records_test
