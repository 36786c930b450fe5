// The message log's history: wrapping of every line kind, item links, the
// message store, the 200-row limit and the view that follows the end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/chat_text.h"
#include "support/ui_recording_canvas.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"

namespace {

using vdtest::ChatText;

std::string HistoryGbk(const std::string& utf8) {
  return platform::Utf8ToGbk(utf8);
}

class NoteHistoryTest : public ::testing::Test {
 protected:
  // Snapshots every row the log holds as GBK bytes, indents of continuation rows included, so one
  // comparison checks both the number of rows and where each was cut.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int32_t i = 0; i < log.FRowCount; ++i) rows.push_back(log.RowText(i));
    return rows;
  }

  vdtest::RecordingCanvas canvas;
  // In GBK each Chinese character takes two bytes and so do the brackets round a name: item 1001
  // shows as 8 bytes, 1002 as 6 and 1003 as 44, which is wider than any row tested here. The table
  // is declared before the log, so it is destroyed after it.
  vdtest::ScopedItems items{{{1001, "长剑"}, {1002, "刀"}, {1003, "一二三四五六七八九十一二三四五六七八九十"}}};
  Tvr_NoteForm log;
};

// Kinds 2 and 13 allow 31 bytes a row, kinds 10, 11 and 15 are tested at 27, and continuation rows
// start with four spaces. A cut that would fall between the two bytes of a character moves back by
// one: 30 letters and a double-byte character make 32 bytes, so the row ends at 30, while 29
// letters and one character fill 31 exactly.
TEST_F(NoteHistoryTest, PlainTextWrapsAtTheKindsWidthWithoutSplittingACharacter) {
  const std::string a30(30, 'a');
  struct Case {
    const char* name;
    int32_t kind;
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {"31 bytes fit", 2, std::string(31, 'a'), {std::string(31, 'a')}},
      {"32 bytes wrap", 2, std::string(32, 'a'), {std::string(31, 'a'), "    a"}},
      {"lead byte at 31", 2, a30 + HistoryGbk("汉"), {a30, "    " + HistoryGbk("汉")}},
      {"double-byte ends at 31", 2, std::string(29, 'a') + HistoryGbk("汉"), {std::string(29, 'a') + HistoryGbk("汉")}},
      {"system kind cuts at 27", 10, std::string(28, 'b'), {std::string(27, 'b'), "    b"}},
      {"system kind cuts at 26", 11, std::string(26, 'b') + HistoryGbk("汉"), {std::string(26, 'b'), "    " + HistoryGbk("汉")}},
      {"auction kind is plain", 15, std::string(27, 'c'), {std::string(27, 'c')}},
      {"friends kind is linked", 13, std::string(31, 'c'), {std::string(31, 'c')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty log, because the checks below address rows from 0.
    log.ClearHistory();
    log.AddLine(c.text, c.kind, 77, true);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(log.RowRecord(0).Tag, 77);
    // Only the first row of a message keeps the writer's tag; continuation rows hold -1. The kind
    // is repeated on every row, as the next check shows.
    for (int32_t r = 1; r < log.FRowCount; ++r) EXPECT_EQ(log.RowRecord(r).Tag, -1);
    for (int32_t r = 0; r < log.FRowCount; ++r) EXPECT_EQ(log.RowRecord(r).Kind, c.kind);
  }
}

TEST_F(NoteHistoryTest, LinkCrossingTheLastColumnMovesWholeToTheNextRow) {
  // 26 letters and the 8-byte name need 34 columns, over the limit of 31. A link is never cut, so
  // it moves as a whole and starts behind the four-space indent: 4 columns of 8 pixels give the
  // offset 32.
  log.AddLine(ChatText().Raw(std::string(26, 'a')).Link(1001, 7, 3).str(), 2, 5, false);
  ASSERT_EQ(Rows(), (std::vector<std::string>{std::string(26, 'a'), "    " + HistoryGbk("【长剑】")}));
  const rItemFocus& l = log.RowLinks(1)[0];
  EXPECT_EQ(l.Text, HistoryGbk("【长剑】"));
  EXPECT_EQ(l.ItemId, 1001);
  EXPECT_EQ(l.Value, 7);
  EXPECT_EQ(l.Durability, 3);
  EXPECT_EQ(l.XOffset, 32);
  // A slot with an empty Text holds no link; the row the link left must not keep a copy of it.
  EXPECT_TRUE(log.RowLinks(0)[0].Text.empty());
}

TEST_F(NoteHistoryTest, TextAfterALinkIsCutAtTheDisplayWidth) {
  log.AddLine(ChatText().Link(1001).Raw(std::string(30, 'b')).str(), 1, 5, false);
  // The width counts what is shown, not the encoded bytes of the link: 8 columns of name leave 23
  // for letters, and the other 7 go to the next row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{HistoryGbk("【长剑】") + std::string(23, 'b'), "    " + std::string(7, 'b')}));
  EXPECT_EQ(log.RowLinks(0)[0].XOffset, 0);
}

TEST_F(NoteHistoryTest, FilterShowsOnlyRegisteredLinks) {
  const std::string text = ChatText().Text("看").Link(1001, 1, 1).Text("和").Link(1002, 2, 2).str();
  ASSERT_NO_THROW({
    std::string links = vdtest::LinkBlock({{1002, 2, 2}});
    log.ReadItemLinks(links);
  });

  // With the filter on, a link that is not registered disappears together with its brackets, and
  // the text around it closes up.
  log.AddLine(text, 2, 5, true);
  EXPECT_EQ(log.RowText(0), HistoryGbk("看和【刀】"));
  EXPECT_EQ(log.RowLinks(0)[0].ItemId, 1002);
  // The offset is counted after the filtering: two characters, 4 columns, stand before the link
  // that is left.
  EXPECT_EQ(log.RowLinks(0)[0].XOffset, 4 * 8);

  log.AddLine(text, 2, 5, false);
  // With the filter off the registered table plays no part, so item 1001 shows as well. The
  // message store keeps the expanded names, not the encoded links.
  EXPECT_EQ(log.RowText(1), HistoryGbk("看【长剑】和【刀】"));
  EXPECT_EQ(log.Message(1), HistoryGbk("看【长剑】和【刀】"));
}

TEST_F(NoteHistoryTest, LinkBlocksRegisterAtMostFiveLinks) {
  std::vector<vdtest::LinkSpec> five = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  std::string text = vdtest::LinkBlock(five) + "hi";
  // ReadItemLinks takes its argument by reference and removes the block from the front, leaving
  // the chat text that followed it. That is why the tests pass named strings.
  log.ReadItemLinks(text);
  EXPECT_EQ(text, "hi");
  EXPECT_EQ(log.FRegLinkCount, 5);
  EXPECT_TRUE(log.HasItemLink({5, 0, 0}));
  // Six links, or fewer bytes than the count says, end the line with the
  // table as it was.
  std::vector<vdtest::LinkSpec> six = five;
  six.push_back({6, 0, 0});
  std::string tooMany = vdtest::LinkBlock(six);
  EXPECT_THROW(log.ReadItemLinks(tooMany), vd::RangeError);
  std::string cut = vdtest::LinkBlock({{9, 1, 2}}, 2);
  EXPECT_THROW(log.ReadItemLinks(cut), vd::RangeError);
  EXPECT_EQ(log.FRegLinkCount, 5);
  EXPECT_FALSE(log.HasItemLink({6, 0, 0}));
  std::string one = vdtest::LinkBlock({{9, 1, 2}});
  log.ReadItemLinks(one);
  // A valid block replaces the table instead of adding to it, so the count drops from 5 to 1.
  EXPECT_EQ(log.FRegLinkCount, 1);
  EXPECT_TRUE(one.empty());
  EXPECT_FALSE(log.HasItemLink({9, 1, 3}));  // the durability byte counts
}

TEST_F(NoteHistoryTest, AMessageThatWouldShowASixthLinkIsNotAdded) {
  ChatText five, six;
  for (int i = 0; i < 5; ++i) five.Link(1002);
  for (int i = 0; i < 6; ++i) six.Link(1002);
  log.AddLine(five.str(), 2, 5, false);
  ASSERT_EQ(log.FMessageCount, 1);
  log.AddLine(six.str(), 2, 5, false);
  EXPECT_EQ(log.FMessageCount, 1);
  // The refused message leaves neither a message nor a row behind.
  EXPECT_EQ(log.FRowCount, 1);
  // Five links of 6 columns fit one row, but a row has room for four links:
  // the fifth name stays plain row text.
  EXPECT_EQ(log.RowText(0), HistoryGbk("【刀】【刀】【刀】【刀】【刀】"));
  // The fourth slot starts after three names of 6 columns: 18 columns of 8 pixels, 144.
  EXPECT_EQ(log.RowLinks(0)[3].XOffset, 3 * 6 * 8);
  // With the filter on, links that are not registered do not count.
  log.AddLine(six.str(), 2, 5, true);
  // None of the six links is registered here, so all are dropped and the message is taken although
  // no name is left to show.
  EXPECT_EQ(log.FMessageCount, 2);
}

TEST_F(NoteHistoryTest, OddBytesAndKindsStayInsideTheText) {
  struct Case {
    const char* name;
    // The cases with a zero byte pass an explicit length, because a plain literal would end the
    // string at that byte.
    std::string text;
    int32_t kind;
    std::string row;
    uint8_t rowKind;
  } cases[] = {
      // Too few bytes after the zero byte for a link: left as it is.
      {"truncated link", std::string("abc\0\x01\x02", 6), 2, std::string("abc\0\x01\x02", 6), 2},
      {"lone zero byte", std::string("x\0", 2), 2, std::string("x\0", 2), 2},
      {"item without a name", ChatText().Text("a").Link(999).str(), 2, HistoryGbk("a【】"), 2},
      {"kind beyond the tables", "hello", 40, "hello", 0},
      {"negative kind", "hello", -3, "hello", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.ClearHistory();
    log.AddLine(c.text, c.kind, 5, false);
    ASSERT_EQ(log.FRowCount, 1);
    EXPECT_EQ(log.RowText(0), c.row);
    // Kinds outside the tables, 40 as well as -3, are stored as kind 0, so later lookups by the
    // row's kind stay in range.
    EXPECT_EQ(log.RowRecord(0).Kind, c.rowKind);
  }
}

TEST_F(NoteHistoryTest, RumourRowsCarryNoWriter) {
  // Kind 9 drops the writer it is given, whereas a kind 2 line keeps its tag on the first row.
  log.AddLine("rumour", 9, 1234, true);
  EXPECT_EQ(log.RowRecord(0).Tag, -1);
}

// The 44-byte name does not fit even on a fresh row. It has to be placed there regardless,
// overrunning the width, since moving it on again would never end. The text behind it then starts
// a row of its own.
TEST_F(NoteHistoryTest, ALinkWiderThanARowStillEnds) {
  log.AddLine(ChatText().Raw("x").Link(1003).Raw("y").str(), 2, 5, false);
  const std::string link = HistoryGbk("【一二三四五六七八九十一二三四五六七八九十】");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"x", "    " + link, "    y"}));
  EXPECT_EQ(log.RowLinks(1)[0].XOffset, 32);
}

// Random chat lines: rows put back together give the whole message, no row
// is wider than its kind allows and none ends inside a character.
TEST_F(NoteHistoryTest, RandomLinesSplitOnlyBetweenCharactersAndLinks) {
  // The fixed seed makes a failing round, named by its trace, repeatable.
  std::mt19937 rng(18);
  const std::string chinese[] = {HistoryGbk("汉"), HistoryGbk("字"), HistoryGbk("剑")};
  ASSERT_NO_THROW({
    std::string links = vdtest::LinkBlock({{1001, 0, 0}});
    log.ReadItemLinks(links);
  });
  for (int round = 0; round < 300; ++round) {
    ChatText t;
    int parts = 1 + static_cast<int>(rng() % 30);
    for (int p = 0; p < parts; ++p) {
      switch (rng() % 5) {
        case 0:
          t.Link(rng() % 2 ? 1001 : 1002);
          break;
        case 1:
        case 2:
          t.Raw(chinese[rng() % 3]);
          break;
        default:
          t.Raw(std::string(1 + rng() % 4, static_cast<char>('a' + rng() % 26)));
      }
    }
    const int32_t kind = rng() % 2 ? 2 : 11;
    const int32_t width = kind == 2 ? 31 : 27;
    const bool filter = rng() % 2;
    SCOPED_TRACE(round);
    log.ClearHistory();
    log.AddLine(t.str(), kind, 5, filter);
    // The expected text comes from the same expansion with the same filter, so this test checks
    // the splitting and not the expansion itself.
    std::string whole = log.ExpandItemLinks(t.str(), filter);
    if (log.FMessageCount == 0) continue;  // a sixth link
    std::string joined;
    for (int32_t r = 0; r < log.FRowCount; ++r) {
      const std::string& row = log.RowText(r);
      // This holds because the widest link used is 8 bytes, 12 with the indent; item 1003 would
      // break it.
      EXPECT_LE(static_cast<int32_t>(row.size()), width);
      // Walks the GBK text by characters: a byte from 0x80 up starts a pair. A row cut after a
      // lead byte makes the walk overshoot, so a row of 2 bytes would give 3.
      size_t i = 0;
      while (i < row.size()) i += static_cast<uint8_t>(row[i]) >= 0x80 ? 2 : 1;
      EXPECT_EQ(i, row.size()) << "row ends inside a character";
      if (r == 0) {
        joined = row;
      } else {
        // Asserted rather than expected, since the substr(4) below would throw on a row shorter
        // than the indent.
        ASSERT_EQ(row.substr(0, 4), "    ");
        joined += row.substr(4);
      }
    }
    EXPECT_EQ(joined, whole);
  }
}

// Rows and messages are counted separately, so their numbers need not agree.
TEST_F(NoteHistoryTest, EmptyTextTakesAMessageButNoRow) {
  log.AddLine("", 2, 5, true);
  EXPECT_EQ(log.FRowCount, 0);
  EXPECT_EQ(log.FMessageCount, 1);
}

TEST_F(NoteHistoryTest, HistoryKeeps200RowsAnd200Messages) {
  for (int i = 0; i < 205; ++i) log.AddLine("line " + std::to_string(i), 2, i, true);
  EXPECT_EQ(log.FRowCount, 200);
  EXPECT_EQ(log.FMessageCount, 200);
  EXPECT_EQ(log.RowText(0), "line 5");
  EXPECT_EQ(log.RowText(199), "line 204");
  EXPECT_EQ(log.Message(0), "line 5");
  // Dropping old messages shifts the store, so the indexes kept in the rows must shift too:
  // without that, row 0 would still point at 5.
  for (int32_t r = 0; r < 200; ++r) ASSERT_EQ(log.RowRecord(r).MessageIndex, r);
  // The end is in view with 20 visible rows: 200 - 20.
  EXPECT_EQ(log.FTopRow, 180);
}

TEST_F(NoteHistoryTest, MessageStoreKeeps90BytesWithoutSplittingACharacter) {
  std::string text = std::string(89, 'a') + HistoryGbk("汉汉");
  log.AddLine(text, 2, 5, true);
  // The text is 93 bytes long; a cut at 90 would keep half of the first Chinese character, so only
  // 89 bytes remain.
  EXPECT_EQ(log.Message(0), std::string(89, 'a'));
}

TEST_F(NoteHistoryTest, TheViewFollowsTheEndOnlyWhenItShowedTheEnd) {
  for (int i = 0; i < 25; ++i) log.AddLine("l", 2, 5, true);
  EXPECT_EQ(log.FTopRow, 5);
  log.ScrollUp();
  log.ScrollUp();
  log.AddLine("l", 2, 5, true);
  // Two steps up took the top row from 5 to 3, away from the end, so the new row does not move the
  // view.
  EXPECT_EQ(log.FTopRow, 3);
  for (int i = 0; i < 10; ++i) log.ScrollDown();
  EXPECT_EQ(log.FTopRow, 6);  // stops at the last full page
  EXPECT_EQ(log.FThumb->Top, log.FThumb->MaxPos);
  log.AddLine(std::string(40, 'x'), 2, 5, true);  // two rows
  // 40 letters make two rows, 28 in all; the view stood at the end and follows to 28 - 20.
  EXPECT_EQ(log.FTopRow, 8);
}

TEST_F(NoteHistoryTest, ShortHistoriesDoNotScroll) {
  log.ScrollUp();
  log.ScrollDown();
  EXPECT_EQ(log.FTopRow, 0);
  // Exactly one full page, the largest history without any travel.
  for (int i = 0; i < 20; ++i) log.AddLine("l", 2, 5, true);
  log.ScrollDown();
  EXPECT_EQ(log.FTopRow, 0);
  EXPECT_EQ(log.FThumb->Top, log.FThumb->MinPos);
}

TEST_F(NoteHistoryTest, TheThumbChoosesTheTopRow) {
  for (int i = 0; i < 60; ++i) log.AddLine("l", 2, 5, true);
  // 40 rows of travel over thumb positions 36..322.
  log.FThumb->Top = 36 + 143;
  // The thumb stands at 143 of its 286 pixels of travel, half way, which gives row 20 of 40.
  // UpdateThumb does the reverse and must land on the same pixel, or the thumb would jump after a
  // drag.
  log.ThumbMoved();
  EXPECT_EQ(log.FTopRow, 20);
  log.UpdateThumb();
  EXPECT_EQ(log.FThumb->Top, 36 + 143);
}

TEST_F(NoteHistoryTest, ClearEmptiesHistoryAndStoreButNotTheTicker) {
  ASSERT_NO_THROW({
    std::string links = vdtest::LinkBlock({{1001, 0, 0}});
    log.ReadItemLinks(links);
  });
  // Thirty rows move the top row and the thumb off their start, so the checks after clearing mean
  // something.
  for (int i = 0; i < 30; ++i) log.AddLine(ChatText().Link(1001).str(), 2, 5, true);
  log.ShowNotice("kept", 0);
  log.ClearClick();
  EXPECT_EQ(log.FRowCount, 0);
  EXPECT_EQ(log.FMessageCount, 0);
  EXPECT_EQ(log.FTopRow, 0);
  EXPECT_EQ(log.FThumb->Top, log.FThumb->MinPos);
  // The link slots can be read even with no rows, and nothing of the cleared links may be left in
  // them.
  EXPECT_TRUE(log.RowLinks(0)[0].Text.empty());
  ASSERT_EQ(log.FNotices.size(), 2u);
  EXPECT_EQ(log.FNotices[1].Text, HistoryGbk("荧幕对话清除"));
  // Registered links belong to the incoming chat, not to the history.
  EXPECT_TRUE(log.HasItemLink({1001, 0, 0}));
}

TEST(NoteFormHelpersTest, CutToWidthAndPracticeItems) {
  const std::string t = "ab" + platform::Utf8ToGbk("汉字");
  // Width 3 would end on a lead byte, so the cut falls back to 2. Widths past the end return the
  // whole text.
  EXPECT_EQ(Tvr_NoteForm::CutToWidth(t, 3), "ab");
  EXPECT_EQ(Tvr_NoteForm::CutToWidth(t, 4), "ab" + platform::Utf8ToGbk("汉"));
  EXPECT_EQ(Tvr_NoteForm::CutToWidth(t, 0), "");
  EXPECT_EQ(Tvr_NoteForm::CutToWidth(t, 99), t);
  struct {
    uint16_t code;
    uint8_t profession;
  } items[] = {{63181, 0}, {63182, 5}, {63191, 5}, {63192, 6}, {63291, 10}, {63292, 5}, {63511, 10}, {63512, 0}};
  // The codes from 63182 to 63511 form three blocks of 110, each made of runs of ten that share a
  // profession: 63182 and 63191 give 5, 63192 gives 6, and 63292 begins the next block with 5
  // again. Codes just outside give 0.
  for (auto c : items) EXPECT_EQ(Tvr_NoteForm::PracticeItemProfession(c.code), c.profession) << c.code;
}

}  // namespace
