// The confession board: its two lists from message 189 sub-code 63, the menu
// picks with their refusals and requests, the two list windows, the note
// pop-up of a ranking row and the answers of the board's questions.
#include "windows/items/confession_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/mail/keld_edit_mail_form.h"
#include "platform/code_page.h"
#include "support/confession_payloads.h"
#include "support/confession_world.h"
#include "support/data_writers.h"
#include "ui/editor.h"
#include "ui/keld_editor.h"
#include "windows/items/marn_form.h"
#include "windows/items/valent_note_pop.h"
#include "world/own/role.h"
#include "world/scene/scene_npc_event_menus.h"

namespace confession_board_test {

using vdtest::ConfessionEntrySpec;
using vdtest::ConfessionRankSpec;

// Publishing needs this item in the bag. Without it the pick ends in the refusal about unmet
// conditions, even with enough money.
constexpr uint16_t kTicket = 37280;
// Holding this item blocks publishing with the same notice as a missing ticket, so the test has to
// take it away again before it can reach the money check.
constexpr uint16_t kPublished = 64588;
// A confirmed cheer sends its request only while this item is in the bag; its absence is reported
// as having cheered today already.
constexpr uint16_t kCheerToken = 64589;

// Builds an expected request byte by byte. Taking ints lets values such as 0xAA be written without
// a cast, and push_back keeps zero bytes that a C string literal would end at.
std::string Board(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// n double-byte characters of one kind ("告" repeated).
std::string Chars(int n) {
  // Each character is two bytes in GBK, so Chars(13) is 26 bytes long. The note's line lengths
  // below are counted in bytes, not characters.
  std::string s;
  for (int i = 0; i < n; ++i) s += GBK("告");
  return s;
}

// Runs every test on a fresh world. The menu picks and answers are called directly, and their
// effects are read back from the world as sent requests, notices and form fields.
class ConfessionBoard : public ::testing::Test {
 protected:
  ConfessionBoard()
      : records_({vdtest::MakeKindItem(kTicket, 1, 0, 1), vdtest::MakeKindItem(kPublished, 1, 0, 1),
                  vdtest::MakeKindItem(kCheerToken, 1, 0, 1)}) {
    // Sent() hands over the gathered requests and forgets them. Calling it here drops whatever the
    // set-up sent, so a test's first Sent() holds only its own requests.
    w.Sent();
  }
  // A failed ASSERT in a helper leaves only the helper, so the calling test would run on without
  // the item.
  void Hold(uint16_t item) { ASSERT_GT(w.world.role.AddBagItem(item, 0, 1, 0), 0); }
  // Closes the choice before handling the pick, so a form found shown afterwards was opened by the
  // pick itself and not left over from the menu.
  void Choose(int32_t line) {
    w.form->CloseChoice();
    ConfessionMenuChoose(*w.form, line);
  }

  // The order of these two members matters: records_ is built after the world and destroyed before
  // it.
  vdtest::ConfessionWorld w;
  vdtest::ScopedItemRecords records_;
};

TEST_F(ConfessionBoard, TheRankingArrivesInOrderWithItsTextsCutToTheirFields) {
  // The second record has a popularity of -3, which has to come back signed, and an empty title
  // next to a filled reply.
  w.Receive(vdtest::ConfessionRankingPayload(
      {{7, 11, "Ann", "hello", "Bob", "", "T1"}, {-3, 12, "Cy", "x", "Di", "ok", ""}}));
  EXPECT_EQ(vr_NoticeBoardRankCount, 2);
  EXPECT_EQ(vr_ConfessionRanking[0].ManId, 11);
  EXPECT_EQ(vr_ConfessionRanking[0].Text, "hello");
  EXPECT_EQ(vr_ConfessionRanking[0].Title, "T1");
  EXPECT_EQ(vr_ConfessionRanking[1].Popularity, -3);
  EXPECT_EQ(vr_ConfessionRanking[1].Reply, "ok");

  // A length byte beyond its field is cut to the field; a last record cut
  // short reads as zero bytes; more than 100 records keep the first 100.
  std::string records = vdtest::ConfessionRankRecord({1, 21, "ABCDEFGH", "t", "u", "", ""}, 200);
  // Of these 12 bytes the last three are "Sho". The length byte before them still says 5, so the
  // name is read as five bytes with two zeros at its end.
  records += vdtest::ConfessionRankRecord({2, 22, "Short", "", "", "", ""}).substr(0, 12);
  w.Receive(vdtest::ConfessionListPayload(1, records));
  EXPECT_EQ(vr_NoticeBoardRankCount, 2);
  EXPECT_EQ(vr_ConfessionRanking[0].Name, "ABCDEFGH");
  EXPECT_EQ(vr_ConfessionRanking[1].ManId, 22);
  EXPECT_EQ(vr_ConfessionRanking[1].Name, std::string("Sho\0\0", 5)) << "the bytes the payload holds, the rest zero";
  EXPECT_EQ(vr_ConfessionRanking[2].ManId, 0) << "the list was emptied first";

  std::vector<ConfessionRankSpec> many(103, ConfessionRankSpec{1, 5, "n", "", "", "", ""});
  w.Receive(vdtest::ConfessionRankingPayload(many));
  EXPECT_EQ(vr_NoticeBoardRankCount, 100);
  // Another kind byte changes nothing.
  w.Receive(vdtest::ConfessionListPayload(3, vdtest::ConfessionEntryRecord({1, "a", "b", 1})));
  EXPECT_EQ(vr_NoticeBoardRankCount, 100);
  EXPECT_EQ(vr_NoticeBoardListCount, 0);
}

TEST_F(ConfessionBoard, TheConfessionListIsKeptLastFirstAndCapped) {
  w.Receive(vdtest::ConfessionEntriesPayload({{1, "First", "A", 10}, {2, "Second", "B", 20}, {3, "Third", "C", 300}}));
  // The payload names First, Second, Third. Each record goes in front of the ones before it, so
  // index 0 holds the last one sent.
  ASSERT_EQ(vr_NoticeBoardListCount, 3);
  EXPECT_EQ(vr_ConfessionList[0].Name, "Third");
  EXPECT_EQ(vr_ConfessionList[1].Name, "Second");
  EXPECT_EQ(vr_ConfessionList[2].Name, "First");
  EXPECT_EQ(vr_ConfessionList[0].Popularity, 300);

  // Three records more than the list has room for. The surplus must not be written, and the count
  // must stop at 1000.
  std::vector<ConfessionEntrySpec> many(1003, ConfessionEntrySpec{9, "n", "t", 1});
  w.Receive(vdtest::ConfessionEntriesPayload(many));
  EXPECT_EQ(vr_NoticeBoardListCount, 1000);
  // Half a record counts as one, padded with zeros.
  w.Receive(vdtest::ConfessionListPayload(2, vdtest::ConfessionEntryRecord({4, "Half", "", 0}).substr(0, 7)));
  // The 7 bytes hold the man id, the length byte 4 and "Ha"; the two missing letters read as
  // zeros. The count of 1 also shows that a new list replaces the 1000 entries before it.
  EXPECT_EQ(vr_NoticeBoardListCount, 1);
  EXPECT_EQ(vr_ConfessionList[0].ManId, 4);
  EXPECT_EQ(vr_ConfessionList[0].Name, std::string("Ha\0\0", 4));
}

TEST_F(ConfessionBoard, AViewRightAfterOpeningTheBoardFindsNoConfession) {
  // A ranking is received first so that the count of 0 after the opening proves that the opening
  // itself emptied the list.
  w.Receive(vdtest::ConfessionRankingPayload({{7, 11, "Ann", "hello", "Bob", "", "T1"}}));
  npc_commands::ShowNoticeBoardMenu();
  // Opening the board asks for both lists at once, sub-code 1 for the ranking and 3 for the
  // confessions.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Board({0x31, 0xAA, 1}), Board({0x31, 0xAA, 3})}));
  EXPECT_EQ(vr_NoticeBoardRankCount, 0);
  // No answer has arrived since the opening, so the list is still empty when the pick looks at it.
  // The pick asks again, tells that there is nothing and opens no window.
  Choose(1);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Board({0x31, 0xAA, 1})}) << "asked again before anything else";
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("目前没有任何告白")});
  EXPECT_FALSE(w.form->FShown);
  Choose(3);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Board({0x31, 0xAA, 3})});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("目前没有任何告白")});
}

TEST_F(ConfessionBoard, TheRankingWindowListsUpToTheFirstEmptyRecordWithPaddedNames) {
  // The third record has man id 0 and ends the listing. "After" is therefore left out although it
  // has a valid id and all four records were received.
  w.Receive(vdtest::ConfessionRankingPayload({{7, 11, "Ann", "hello", "Bob", "", "T1"},
                                              {12345, 12, "ABCDEFGH", "x", "ZYXWVUTS", "", ""},
                                              {1, 0, "End", "", "", "", ""},
                                              {2, 13, "After", "", "", "", ""}}));
  Choose(1);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Board({0x31, 0xAA, 1})});
  TMarn_Form& f = *w.form;
  ASSERT_TRUE(f.FShown);
  EXPECT_EQ(f.FTitle, GBK("告白排行榜"));
  EXPECT_EQ(f.Left, 170);
  EXPECT_EQ(f.Top, 140);
  EXPECT_EQ(f.Width, 280);
  EXPECT_EQ(f.Height, 295);
  EXPECT_EQ(f.FPicName, "cwugon2");
  EXPECT_TRUE(f.FBigTitle);
  EXPECT_EQ(f.FTitleColor, 0x540);
  EXPECT_EQ(f.FIndent, 40);
  // The first heading is 6 bytes followed by 6 spaces, which puts the second heading 12 columns
  // in, just where the second name starts in the rows.
  EXPECT_EQ(f.FHead, GBK("告白者") + "      " + GBK("对象") + "      " + GBK("人气"));
  EXPECT_EQ(f.FHeadColor, 0x841);
  EXPECT_EQ(f.FMode, kMarnListMode);
  EXPECT_EQ(f.FRowHeight, 20);
  // The ranking sets a hover handler and no click handler. The cheer list uses the same form but
  // must have OnChoose, since its rows are picked.
  EXPECT_FALSE(f.OnChoose);
  EXPECT_TRUE(f.OnHoverLine);
  // The first name is padded to 12 bytes and the second to 11, so the popularity starts at column
  // 23 whatever the lengths: "Ann" gets 9 spaces, "ABCDEFGH" gets 4.
  EXPECT_EQ(f.FLines, (std::vector<std::string>{"Ann         Bob        7", "ABCDEFGH    ZYXWVUTS   12345"}));
}

TEST_F(ConfessionBoard, TheCheerListShowsTheNewestFirstAtItsOwnPlace) {
  // "TwelveBytes!" fills its 12-byte column exactly, so the second name follows without a space;
  // padding adds nothing to a full column.
  w.Receive(vdtest::ConfessionEntriesPayload({{1, "Old", "A", 1}, {2, "TwelveBytes!", "B", 2}}));
  Choose(3);
  TMarn_Form& f = *w.form;
  ASSERT_TRUE(f.FShown);
  EXPECT_EQ(f.FTitle, GBK("告白名单"));
  EXPECT_EQ(f.Left, 230);
  EXPECT_EQ(f.FLines, (std::vector<std::string>{"TwelveBytes!B          2", "Old         A          1"}));
  EXPECT_TRUE(f.OnChoose);
}

TEST_F(ConfessionBoard, TheNoteCutsTheTextAtCharacterBoundaries) {
  // 60 characters: the first content line holds the 6-byte prefix and 10
  // characters, the next ones 13 characters, the last the rest.
  w.Receive(vdtest::ConfessionRankingPayload({{7, 11, "Ann", Chars(60), "Bob", "", "Title"}}));
  ShowConfessionNote(*w.form, 0);
  const std::vector<std::string> lines = w.NoteLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], GBK("告白者：") + "Ann");
  EXPECT_EQ(lines[2], GBK("对象 ： ") + "Bob");
  EXPECT_EQ(lines[3], GBK("标题：") + "Title");
  // The 6-byte prefix and ten characters make 26 bytes, as long as a line of 13 characters. The
  // pieces 10 + 3 x 13 + 11 add up to the 60 characters again.
  EXPECT_EQ(lines[4], GBK("内容：") + Chars(10));
  EXPECT_EQ(lines[5], Chars(13));
  EXPECT_EQ(lines[6], Chars(13));
  EXPECT_EQ(lines[7], Chars(13));
  EXPECT_EQ(lines[8], Chars(11));
  EXPECT_EQ(lines[9], "") << "no reply: no reply header";
  w.ui.Frame();
  EXPECT_TRUE(w.form->FNotePop->Visible);
  // Hovered again in the next frames, it stays open.
  for (int i = 0; i < 3; ++i) {
    ShowConfessionNote(*w.form, 0);
    w.ui.Frame();
    EXPECT_TRUE(w.form->FNotePop->Visible);
  }
  EXPECT_EQ(w.form->FNotePop->Left, 460);
  EXPECT_EQ(w.form->FNotePop->Top, 150);
  // The count includes the empty first line and the empty line after the content.
  EXPECT_EQ(w.form->FNotePop->ItemCount, 10);
}

TEST_F(ConfessionBoard, CuttingNeverSplitsADoubleByteCharacter) {
  // A piece takes whole characters until it holds at least 25 bytes. After 24 letters there is
  // still room, so the double-byte character goes in and makes 26; after 25 letters the piece is
  // full and "bc" starts the next one. Empty text gives no piece at all, not an empty one.
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {std::string(24, 'a') + GBK("告") + "b", {std::string(24, 'a') + GBK("告"), "b"}},
      {std::string(25, 'a') + "bc", {std::string(25, 'a'), "bc"}},
      {std::string(3, 'a'), {"aaa"}},
      {"", {}},
      // A lone lead byte at the end is taken as it is.
      {std::string(2, 'a') + "\xB8", {"aa\xB8"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CutConfessionText(c.text), c.pieces) << c.text;
}

TEST_F(ConfessionBoard, AReplyFollowsUnderItsHeaderAndAnEmptyRowShowsNothing) {
  w.Receive(vdtest::ConfessionRankingPayload({{7, 11, "Ann", "hi", "Bob", "yes", "T"}, {1, 0, "x", "", "", "", ""}}));
  ShowConfessionNote(*w.form, 0);
  std::vector<std::string> lines = w.NoteLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[6], "Bob" + GBK(" 的回覆："));
  EXPECT_EQ(lines[7], "yes");
  // A row whose record ends the list: the pop-up emptied, nothing more.
  ShowConfessionNote(*w.form, 1);
  EXPECT_TRUE(w.NoteLines().empty());
  // Outside the list's room the pop-up is hidden.
  ShowConfessionNote(*w.form, 0);
  w.ui.Frame();
  // The pop-up has to be visible here, or the hidden state after the next call would prove
  // nothing. Rows count from 0, so 100 is the first one past the ranking's 100 records.
  ASSERT_TRUE(w.form->FNotePop->Visible);
  ShowConfessionNote(*w.form, 100);
  EXPECT_FALSE(w.form->FNotePop->Visible);
}

TEST_F(ConfessionBoard, PublishingChecksInOrderThenOpensTheMail) {
  const int32_t own = 5000;  // the world's own man
  // 999 entries already count as full here, one fewer than the 1000 the client's list can hold.
  std::vector<ConfessionEntrySpec> list(999, ConfessionEntrySpec{1, "n", "t", 1});
  w.Receive(vdtest::ConfessionEntriesPayload(list));
  Choose(2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("『告白名额已满，请等待有空的名额，再告白。』")});
  list.resize(998);
  // The own id sits in the middle of the list, so the search has to go beyond the first entries to
  // find it.
  list[500].manId = own;
  w.Receive(vdtest::ConfessionEntriesPayload(list));
  Choose(2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("您已经告白过了")}) << "998 go on to the other checks";
  list[500].manId = 1;
  w.Receive(vdtest::ConfessionEntriesPayload(list));
  // The money is set to exactly the needed sum before the item checks, so the next two refusals
  // can come only from the ticket and the published item.
  w.world.role.FMoney = 100000;
  Choose(2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("您的条件不符合，请参考月老的刊登告白教学。")}) << "no ticket";
  Hold(kTicket);
  Hold(kPublished);
  Choose(2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("您的条件不符合，请参考月老的刊登告白教学。")}) << "published";
  ASSERT_EQ(w.world.role.RemoveBagItem(kPublished, 0, 1, 0), 1);
  // One less than the needed sum. With the ticket held and the published item gone, money is the
  // only condition left to fail.
  w.world.role.FMoney = 99999;
  Choose(2);
  EXPECT_EQ(w.Notices().size(), 1u) << "too little money";
  EXPECT_EQ(vr_ConfessMailForm, nullptr);
  w.world.role.FMoney = 100000;
  Choose(2);
  EXPECT_TRUE(w.Notices().empty());
  // An accepted pick sends nothing yet. It only opens the mail form, with an empty receiver and a
  // title the player cannot change.
  EXPECT_TRUE(w.Sent().empty());
  ASSERT_NE(vr_ConfessMailForm, nullptr);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_ConfessMailForm));
  EXPECT_TRUE(vr_ConfessMailForm->FToEdit->Text.empty());
  EXPECT_EQ(vr_ConfessMailForm->FTitleEdit->Text, GBK("情人节告白信")) << "GBK as written, no conversion";
  EXPECT_EQ(vr_ConfessMailForm->FTitleEdit->Editable, 0);
}

TEST_F(ConfessionBoard, CheeringAsksWithTheConfessorsIdAndSendsItWhenAllowed) {
  // Kept last first: line 1 is the record without a man id.
  w.Receive(vdtest::ConfessionEntriesPayload({{0x01020304, "Ann", "Bob", 5}, {0, "Gone", "", 0}}));
  CheerChoose(*w.form, 1);
  EXPECT_FALSE(w.timed.FOpen) << "the record holds no man id";
  CheerChoose(*w.form, 1001);
  EXPECT_FALSE(w.timed.FOpen);
  CheerChoose(*w.form, 2);
  ASSERT_TRUE(w.timed.FOpen);
  // The man id travels in the question's tag and comes back to CheerAnswer, so the answer does not
  // depend on the list still being the same by then.
  EXPECT_EQ(w.timed.FTag, 0x01020304);
  EXPECT_EQ(w.timed.FPrompt, GBK("确定要为") + "Ann" + GBK("加油？") + GBK("需要手续费1万两"));
  EXPECT_EQ(w.timed.FSeconds, 0);
  EXPECT_FALSE(w.form->FShown);

  // The rows share one world, so each row sets the money and the token anew. The sums 9999 and
  // 10000 lie on both sides of the fee, and the cancel row has everything needed so that only the
  // answer stops it.
  struct Row {
    const char* name;
    bool ok, token;
    uint32_t money;
    std::vector<std::string> notices, sent;
  } rows[] = {
      {"cancel", false, true, 20000, {}, {}},
      {"no token", true, false, 20000, {GBK("您今日已经加油过了。")}, {}},
      {"no money", true, true, 9999, {GBK("身上金钱不足")}, {}},
      {"sent", true, true, 10000, {}, {Board({0x31, 0xAA, 5, 4, 3, 2, 1})}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.world.role.FMoney = r.money;
    // Adds the token only when it is missing, so that a single removal is enough for the row that
    // needs none.
    if (r.token && !w.world.role.HasItemCount(kCheerToken, 0, 1)) Hold(kCheerToken);
    if (!r.token && w.world.role.HasItemCount(kCheerToken, 0, 1)) {
      ASSERT_EQ(w.world.role.RemoveBagItem(kCheerToken, 0, 1, 0), 1);
    }
    // The id follows sub-code 5 with its low byte first, so 0x01020304 is sent as 4, 3, 2, 1.
    CheerAnswer(r.ok, 0x01020304);
    EXPECT_EQ(w.Notices(), r.notices);
    EXPECT_EQ(w.Sent(), r.sent);
  }
}

TEST_F(ConfessionBoard, DeletingAsksFirstAndNeedsTheFee) {
  Choose(4);
  ASSERT_TRUE(w.timed.FOpen);
  EXPECT_EQ(w.timed.FPrompt, GBK("确定要删除告白？ 需要手续费1万两。"));
  // Deleting names no entry: the tag is 0, and the request further down ends after sub-code 4
  // without an id.
  EXPECT_EQ(w.timed.FTag, 0);
  w.world.role.FMoney = 9999;
  w.Answer(true);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("身上金钱不足。")});
  EXPECT_TRUE(w.Sent().empty());
  // Declining is tried with too little money and again with enough, so neither sum makes a "no"
  // send the request.
  ConfessionDeleteAnswer(false, 0);
  w.world.role.FMoney = 10000;
  ConfessionDeleteAnswer(false, 0);
  EXPECT_TRUE(w.Sent().empty());
  ConfessionDeleteAnswer(true, 0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Board({0x31, 0xAA, 4})});
}

}  // namespace confession_board_test
