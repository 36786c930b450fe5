// Lists the server sends: rows, values and keys per kind, cut payloads,
// sorting, and the picks that answer them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "listwin/list_window_fixture.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/range_error.h"
#include "support/list_payloads.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_scroll_bar.h"
#include "windows/list_window.h"
#include "world/own/role.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;

// Builds the day number that the pregnancy payload carries, so the tests can write dates in the
// form in which the rows show them.
double Date(int y, int mo, int d, int h, int mi, int s) {
  platform::LocalTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return platform::EncodeDateTime(t);
}

class ServerLists : public ListWindowTest {
 protected:
  // The ids lie on both sides of the limits the game master list uses: 100 and 300 are listed, 99
  // and 301 are not. Only alice has a title, which the school lists show beside her name.
  ServerLists() {
    AddPlayer(150, "alice", GBK("长老"));
    AddPlayer(99, "bob");
    AddPlayer(100, "cara");
    AddPlayer(300, "dave");
    AddPlayer(301, "erin");
    // Item kinds count from 1, so place 0 stays empty: kind 1 is "sail" and kind 2 is "hull".
    shipyard.FShipItemNames = {"", "sail", "hull"};
  }
};

// What one message must leave in the window. values is compared with FValues and keys with
// FValueTexts; an empty one means that the kind must store nothing there, so leftovers of the list
// before would be noticed.
struct KindCase {
  std::string name;
  uint8_t code, sub;
  std::string payload;
  Lines lines;
  std::vector<int32_t> values;
  Lines keys;
  uint8_t mode;
  std::string title;
  int32_t left, top;
  std::string picture;
};

TEST_F(ServerLists, EachKindFillsItsRowsValuesAndKeys) {
  // Shared by sub-codes 46 and 47. Id 999 is no player in this world and gets no row. The last
  // number 0 marks an apprentice, so the apprentice list keeps just alice, while the member list
  // shows her with the mark and cara without it.
  const std::string members = SchoolMembersPayload({{150, "master1", 0}, {999, "x", 1}, {100, "m2", 1}});
  // Some rows pin a rule. The bounty of 2147483648 is one past the largest signed 32-bit number
  // and must not turn negative. School goods arrive as 20, 7 and are shown as 7, 20, with counts
  // and keys moved along. Punishment 0x05 has bits 0 and 2 set and yields two texts joined by a
  // comma. Amnesty code 9 has no text, so blanks fill its column and the minutes stay aligned.
  const std::vector<KindCase> cases = {
      {"bounty",
       115,
       0,
       BountyPayload({{"abc", 1200}, {"big", 2147483648u}}),
       {"abc" + Sp(13) + "  " + "     1200", "big" + Sp(13) + "  " + "2147483648"},
       {},
       {},
       2,
       GBK("悬赏名单"),
       290,
       85,
       "add010"},
      {"game masters",
       121,
       0,
       NamesPayload({"bob", "cara", "dave", "erin", "zed"}),
       {"cara", "dave"},
       {},
       {},
       2,
       GBK("GM上线人员"),
       290,
       85,
       "add010"},
      {"mentors",
       144,
       9,
       NamesPayload({"m1", "m2"}),
       {"m1", "m2"},
       {},
       {},
       2,
       GBK("观看新手导师名单"),
       290,
       85,
       "add010"},
      {"ship for sale",
       181,
       107,
       ShipForSalePayload(2, "Swift", {{1, 90}, {2, 5}}),
       {"sail" + Sp(21) + "  90", "hull" + Sp(21) + "   5"},
       {},
       {},
       2,
       GBK("快艇") + Sp(10) + "Swift",
       350,
       45,
       "seaf06"},
      {"school members",
       185,
       46,
       members,
       {"alice" + Sp(15) + "master1" + Sp(13) + GBK("长老") + GBK("(见习生)"), "cara" + Sp(16) + "m2" + Sp(18)},
       {},
       {},
       2,
       GBK("门派成员名单"),
       150,
       50,
       "lote06"},
      {"school apprentices",
       185,
       47,
       members,
       {"alice" + Sp(15) + "master1" + Sp(13) + GBK("长老")},
       {150},
       {},
       2,
       GBK("门派见习生名单"),
       150,
       50,
       "lote06"},
      {"school roster",
       191,
       8,
       RosterPayload({{"alice", GBK("长老"), 0}, {"ghost", GBK("徒"), 1}}),
       {"alice" + Sp(13) + GBK("长老") + GBK("(※)"), "ghost" + Sp(13) + GBK("徒")},
       {1},
       {},
       2,
       GBK("门派人员清单"),
       285,
       85,
       "cwugon2"},
      {"school goods",
       191,
       17,
       SchoolGoodsPayload({{20, 0, 5, 3}, {7, 0, 5, 9}}),
       {"item7" + Sp(15) + "X 9", "item20" + Sp(14) + "X 3"},
       {9, 3},
       {"7@0@5", "20@0@5"},
       2,
       GBK("按右键可输入数量"),
       340,
       85,
       "get003"},
      {"amnesty",
       191,
       24,
       AmnestyPayload({{5, "abc", 2, 30}, {6, "d", 9, 1}}),
       {"abc" + Sp(17) + GBK("无法学习武功") + Sp(8) + "30  " + GBK("分"), "d" + Sp(19) + Sp(20) + "1   " + GBK("分")},
       {5, 6},
       {},
       2,
       GBK("请选择要特赦的人"),
       175,
       85,
       "sghost01"},
      {"warning blacklist",
       191,
       43,
       BlacklistPayload(12, {{7, "abc", 3, 4, 1}, {8, "zz", 0, 0, 0}}),
       {"abc" + Sp(17) + Sp(7) + "3" + Sp(12) + "     4/12", "zz" + Sp(18) + Sp(7) + "0" + Sp(12) + "     0/12"},
       {7, 8},
       {"1", "0"},
       2,
       GBK("门派警告黑名单"),
       175,
       85,
       "sghost01"},
      {"punishments",
       191,
       49,
       PunishmentPayload({{"abc", 0x05}, {"d", 0}}),
       {"abc" + Sp(15) + GBK("PK 值,不准吃荤"), "d" + Sp(17)},
       {},
       {},
       2,
       GBK("将被处罚的名单"),
       175,
       85,
       "sghost01"},
      {"pregnancy dates",
       191,
       63,
       PregnancyPayload(Date(2024, 3, 5, 8, 9, 10), Date(2024, 12, 1, 0, 0, 0)),
       {GBK("怀孕开始的时间_"), "2024/3/5 , 08:09:10", "", GBK("预产期_"), "2024/12/1 , 00:00:00"},
       {},
       {},
       1,
       "",
       300,
       180,
       "cwugon7"},
      {"guardian",
       191,
       64,
       "",
       {GBK("1.父亲"), GBK("2.母亲"), GBK("3.系统")},
       {},
       {},
       1,
       GBK("设定监护人"),
       290,
       130,
       "cwugon1"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.code, c.sub, c.payload);
    EXPECT_TRUE(form->FShown);
    EXPECT_EQ(form->FMode, c.mode);
    EXPECT_EQ(form->FLines, c.lines);
    EXPECT_EQ(form->FValues, c.values);
    EXPECT_EQ(form->FValueTexts, c.keys);
    EXPECT_EQ(form->FTitle, c.title);
    EXPECT_EQ(form->Left, c.left);
    EXPECT_EQ(form->Top, c.top);
    EXPECT_EQ(form->FPicName, c.picture);
    // Closes the window so that FShown, checked at the top of the loop, is the work of the next
    // message.
    form->CloseChoice();
  }
}

// A payload that ends inside its second record keeps the first row; one
// that ends inside its head keeps none. The bounty list, the ship for sale
// and the school members end the message with a range error and stay hidden;
// the other kinds show what they read. Nothing reads past the end.
TEST_F(ServerLists, ACutPayloadEndsTheListWithTheRowsReadSoFar) {
  struct Cut {
    uint8_t code, sub;
    std::string full;
    // Rows the whole payload would give. A payload one byte short must give one less, apart from
    // the pregnancy dates.
    size_t rowsOfFull;
  };
  const std::vector<Cut> cuts = {
      {115, 0, BountyPayload({{"abc", 1}, {"def", 2}}), 2},
      {144, 0, NamesPayload({"m1", "m2"}), 2},
      {181, 107, ShipForSalePayload(1, "S", {{1, 1}, {2, 2}}), 2},
      {185, 46, SchoolMembersPayload({{150, "a", 1}, {100, "b", 1}}), 2},
      {191, 8, RosterPayload({{"a", "t", 1}, {"b", "t", 1}}), 2},
      {191, 17, SchoolGoodsPayload({{7, 0, 1, 1}, {12, 0, 1, 1}}), 2},
      {191, 24, AmnestyPayload({{1, "a", 1, 1}, {2, "b", 1, 1}}), 2},
      {191, 43, BlacklistPayload(3, {{1, "a", 1, 1, 1}, {2, "b", 1, 1, 1}}), 2},
      {191, 49, PunishmentPayload({{"a", 1}, {"b", 2}}), 2},
      {191, 63, PregnancyPayload(Date(2024, 1, 1, 0, 0, 0), Date(2024, 2, 1, 0, 0, 0)), 5},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.sub));
    // The lists read record by record end the message with a range error and
    // are not shown; the others show what they read.
    const bool wholeRecords = c.code == 115 || c.code == 181 || c.code == 185;
    // One byte ends inside the head; one byte less than the whole ends inside the last record,
    // after the first was read.
    for (size_t cut : {size_t{1}, c.full.size() - 1}) {
      // The cut copy lives in its own buffer, so a read past its end is seen.
      const std::string payload = c.full.substr(0, cut);
      if (wholeRecords) {
        // The error must reach the caller. The frame after it is run by hand, so the window is
        // looked at after a frame in this branch as well.
        EXPECT_THROW(FillListWindow(c.code, c.sub, payload), vd::RangeError);
        ui.Frame();
      } else {
        Fill(c.code, c.sub, payload);
      }
      // Hidden does not mean empty: the row count checked next holds for the three throwing kinds
      // too, so their first record is already in FLines when the error comes.
      EXPECT_EQ(form->FShown, !wholeRecords);
      if (cut == 1)
        EXPECT_TRUE(form->FLines.empty());
      else
        EXPECT_EQ(form->FLines.size(), c.code == 191 && c.sub == 63 ? 2u : c.rowsOfFull - 1);
      form->CloseChoice();
    }
  }
}

TEST_F(ServerLists, EmptyPayloadsShowEmptyLists) {
  // The first element names the pair type so that the bare braces after it can convert. Kinds 115
  // and 185 are here as well: no bytes at all is an empty list for them, whereas a single byte is
  // a range error.
  for (auto [code, sub] :
       {std::pair{115, 0}, {121, 0}, {144, 0}, {185, 46}, {191, 8}, {191, 17}, {191, 24}, {191, 43}, {191, 49}}) {
    SCOPED_TRACE(code);
    Fill(static_cast<uint8_t>(code), static_cast<uint8_t>(sub), "");
    EXPECT_TRUE(form->FShown);
    EXPECT_TRUE(form->FLines.empty());
    form->CloseChoice();
  }
  // A count of 0 followed by bytes is an empty list of goods.
  Fill(191, 17, SchoolGoodsPayload({{7, 0, 1, 1}}, 0));
  EXPECT_TRUE(form->FLines.empty());
}

TEST_F(ServerLists, OtherKindsDoNothing) {
  for (auto [code, sub] : {std::pair{181, 106}, {185, 45}, {191, 48}, {191, 9}, {7, 0}, {255, 99}, {255, 104}}) {
    SCOPED_TRACE(code * 1000 + sub);
    // The payload holds a readable name, so a kind wrongly taken for a name list would show a row.
    // Several sub-codes sit right beside real ones, such as 106 next to 107 and 48 next to 49.
    FillListWindow(static_cast<uint8_t>(code), static_cast<uint8_t>(sub), NamesPayload({"m1"}));
    EXPECT_FALSE(form->FShown);
    EXPECT_TRUE(form->FLines.empty());
  }
}

// The market's ship for sale (message 186 sub-code 107): a ship kind outside
// the eight hulls ends the message, and neither the list nor its buy button
// shows; the eight kinds show their hull's name.
TEST_F(ServerLists, AShipForSaleOfAnUnknownKindEndsTheMessage) {
  // The byte 0x6B is 107, the sub-code; the rest is the same payload that the list gets when it is
  // filled directly.
  const auto message = [](uint8_t kind, const std::string& name) {
    return std::string(1, '\x6B') + ShipForSalePayload(kind, name, {{1, 90}});
  };
  // Dispatches and then runs a frame. The failing kinds below do not go through it, because the
  // error would leave it before the frame.
  const auto receive = [this, &message](uint8_t kind, const std::string& name) {
    world.stage.DispatchMessage(186, message(kind, name));
    ui.Frame();
  };
  // Just below and just above the valid kinds 1 to 8, and the largest value a byte can hold.
  for (uint8_t kind : {0, 9, 255}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_THROW(world.stage.DispatchMessage(186, message(kind, "Swift")), vd::RangeError);
    ui.Frame();
    EXPECT_FALSE(form->FShown);
    EXPECT_TRUE(form->FLines.empty());
    form->CloseChoice();
  }
  receive(1, "Swift");
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(form->FLines.size(), 1u);
  EXPECT_TRUE(form->FYesButton->Visible);
  form->CloseChoice();
  receive(8, "X");
  // The hull's name is padded to 14 bytes before the ship's name. In GBK a Chinese character takes
  // two bytes, so three characters leave 8 blanks here, and the two of 快艇 in the table above leave
  // 10.
  EXPECT_EQ(form->FTitle, GBK("爆炸船") + Sp(8) + "X");
  form->CloseChoice();
}

TEST_F(ServerLists, OutOfRangeDatesLeaveTheirCellEmpty) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Not a number, a value no integer type can hold, one far below zero and one too far ahead. The
  // second date is valid and must still stand in the fifth line, so a bad cell is left blank and
  // not dropped.
  for (double bad : {nan, 1e300, -1e7, 3e6}) {
    Fill(191, 63, PregnancyPayload(bad, Date(2025, 6, 7, 23, 59, 58)));
    EXPECT_EQ(form->FLines, (Lines{GBK("怀孕开始的时间_"), "", "", GBK("预产期_"), "2025/6/7 , 23:59:58"}));
    form->CloseChoice();
  }
}

TEST_F(ServerLists, LayoutAfterShowing) {
  Fill(191, 63, PregnancyPayload(0, 0));
  EXPECT_EQ(form->FTextTop, 20);
  form->CloseChoice();

  Fill(181, 107, ShipForSalePayload(1, "S", {}));
  EXPECT_FALSE(form->FCloseButton->Visible);
  EXPECT_TRUE(form->FYesButton->Visible);
  EXPECT_EQ(form->FYesButton->Left, 80);
  EXPECT_EQ(form->FNoButton->Left, 200);
  EXPECT_EQ(form->FScrollBar->Left, 297);
  EXPECT_EQ(form->FScrollBar->Height, 309);
  form->CloseChoice();

  // The goods list's scroll bar moves 28 px up, the text with it.
  Fill(191, 17, SchoolGoodsPayload({}));
  EXPECT_EQ(form->FTextTop, 62);
  // The goods list must stay open after a pick with either button, since an officer takes several
  // pieces in a row.
  EXPECT_FALSE(form->FCloseOnChoose);
  EXPECT_FALSE(form->FCloseOnRightChoose);
}

TEST_F(ServerLists, SchoolListsResetThePendingListRequest) {
  commands.FPendingMode = 112;
  // The empty payload is enough: the waiting request is cleared because the list arrived, whatever
  // rows it holds.
  Fill(185, 47, "");
  EXPECT_EQ(commands.FPendingMode, 0);
}

TEST_F(ServerLists, GuardianPickSendsTheChoice) {
  Fill(191, 64);
  EXPECT_FALSE(form->FCloseButton->Visible);
  Pick(3);
  // The last byte is the number of the picked row, so row 3, the system, sends 3.
  EXPECT_EQ(Sent(), std::vector<std::string>{RequestPattern().Byte(164).Byte(4).Byte(3).Build()});
}

TEST_F(ServerLists, SchoolGoodsTakenByAnOfficer) {
  // Gives the own man the right to take goods out; without an office the same pick does nothing,
  // as the ordinary member's test shows.
  factions.FactionAt(factions.IndexOfFaction(3))->FOfficers[7] = 5000;  // rank 4, second place
  Fill(191, 17, SchoolGoodsPayload({{7, 2, 5, 9}, {12, 0, 1, 1}}));
  Pick(1);
  EXPECT_TRUE(form->FShown);  // the list stays open
  // The count goes down at once, without waiting for an answer. The exact text matters: a filled
  // row reads "X 9", a left pick leaves "x 8" and a typed quantity leaves "X5".
  EXPECT_EQ(form->FLines[0], "item7" + Sp(15) + "x 8");
  EXPECT_EQ(form->FValues[0], 8);
  Pick(2);  // the last piece takes the row away
  EXPECT_EQ(form->FLines.size(), 1u);
  // The request repeats the item's id, value and durability from the row and ends with the
  // quantity taken, 1 for a left click. The count that was left is not sent.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{RequestPattern().Byte(161).Byte(18).Word(7).Word(2).Byte(5).Word(1).Build(),
                                      RequestPattern().Byte(161).Byte(18).Word(12).Word(0).Byte(1).Word(1).Build()}));

  // A right click asks the quantity; more than the count takes all of it.
  Pick(1, platform::MouseButton::Right);
  EXPECT_EQ(prompt->FPrompt, GBK("请输入要提领「") + "item7" + GBK("」的数量") + "(1..8)");
  prompt->Confirm("3");
  EXPECT_EQ(form->FLines[0], "item7" + Sp(15) + "X5");
  Pick(1, platform::MouseButton::Right);
  // 8 pieces less the 3 just taken leave 5, so 99 is cut to 5. That is the quantity in the second
  // request, and the emptied row goes away.
  prompt->Confirm("99");
  EXPECT_TRUE(form->FLines.empty());
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{RequestPattern().Byte(161).Byte(18).Word(7).Word(2).Byte(5).Word(3).Build(),
                                      RequestPattern().Byte(161).Byte(18).Word(7).Word(2).Byte(5).Word(5).Build()}));
}

TEST_F(ServerLists, SchoolGoodsOnlyShownToAnOrdinaryMember) {
  Fill(191, 17, SchoolGoodsPayload({{7, 2, 5, 9}}));
  Pick(1);
  // No request and an unchanged row: the count may drop only when a request really goes out.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(form->FLines[0], "item7" + Sp(15) + "X 9");
  // The tooltip still follows the mouse.
  const TRect r = form->RowRect(0);
  // One pixel inside the row's corner, so that the hit does not depend on how the edge is counted.
  // The row's key then fills the tooltip with id 7, value 2 and durability 5.
  ui.Hover(r.Left + 1, r.Top + 1);
  EXPECT_EQ(tooltip.FItemId, 7);
  EXPECT_EQ(tooltip.FValue, 2);
  EXPECT_EQ(tooltip.FDurability, 5);
  EXPECT_EQ(tooltip.FPrice, -1);
  // Once placed it is not placed again on the same row, unless it was hidden.
  const int32_t shown = tooltip.FShowCount;
  ui.Frame();
  EXPECT_EQ(tooltip.FShowCount, shown);
  tooltip.SetVisible(false);
  ui.Frame();
  EXPECT_EQ(tooltip.FShowCount, shown + 1);
}

TEST_F(ServerLists, BlacklistVoteRaisesTheCountOnce) {
  Fill(191, 43, BlacklistPayload(12, {{7, "abc", 3, 4, 1}, {8, "zz", 0, 0, 0}}));
  // The last number of a record is the right to vote. It is 0 for this row, so the pick gives the
  // notice and sends nothing.
  Pick(2);
  EXPECT_EQ(Notices(), Lines{GBK("此人已投过或无权投票")});
  Pick(1);
  confirm->OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{RequestPattern().Byte(161).Byte(35).DWord(7).Build()});
  // The vote is counted on the spot, 4/12 becoming 5/12, and the right to vote is used up with it.
  // That is why the second pick of the same row gets the notice.
  EXPECT_EQ(form->FLines[0], "abc" + Sp(17) + Sp(7) + "3" + Sp(12) + "     5/12");
  Pick(1);
  EXPECT_EQ(Notices(), Lines{GBK("此人已投过或无权投票")});
  EXPECT_TRUE(form->FShown);
}

TEST_F(ServerLists, ExpulsionRemovesTheConfirmedRow) {
  Fill(185, 47, SchoolMembersPayload({{150, "m", 0}, {100, "m", 0}}));
  Pick(2);
  confirm->OkClick();
  // The request carries the id stored for the row, 100, and not the row number. Afterwards the
  // value leaves the list together with its row, so later picks still match their ids.
  EXPECT_EQ(Sent(), std::vector<std::string>{RequestPattern().Byte(153).Byte('*').DWord(100).Build()});
  EXPECT_EQ(form->FValues, std::vector<int32_t>{150});
}

TEST_F(ServerLists, PunishmentListConfirmedByItsOkButton) {
  Fill(191, 49, PunishmentPayload({{"abc", 1}}));
  EXPECT_FALSE(form->FCloseButton->Visible);
  // Stops here if the button has no handler, because the next line calls it.
  ASSERT_TRUE(form->FNoButton->OnClick);
  form->FNoButton->OnClick();
  EXPECT_FALSE(form->FShown);
  EXPECT_TRUE(Sent().empty());
  // The refusal closed the window, so the list must arrive again before the other button can be
  // tried.
  Fill(191, 49, PunishmentPayload({{"abc", 1}}));
  form->FYesButton->OnClick();
  EXPECT_FALSE(form->FShown);
  EXPECT_EQ(Sent(), std::vector<std::string>{RequestPattern().Byte(161).Byte(5).Build()});
}

}  // namespace
}  // namespace vdtest

namespace vdtest {
namespace {

TEST_F(ServerLists, AListArrivingWhileTheWindowIsShownReplacesItsRows) {
  Fill(144, 0, NamesPayload({"alice", "bob", "cara"}));
  ASSERT_TRUE(form->FShown);
  // The window is deliberately not closed in between: three rows and not six show that the second
  // list replaced the first.
  Fill(144, 0, NamesPayload({"alice", "bob", "cara"}));
  EXPECT_EQ(form->FLines, (std::vector<std::string>{"alice", "bob", "cara"}));
  EXPECT_EQ(form->FScrollBar->ItemCount, 3);
  // A shorter list shows only its own rows, from the top.
  Fill(115, 0, BountyPayload({{"dave", 9}}));
  // Must stop the test on failure, since the next line reads row 0.
  ASSERT_EQ(form->FLines.size(), 1u);
  EXPECT_EQ(form->FLines[0].substr(0, 4), "dave");
  EXPECT_EQ(form->FScrollBar->ItemCount, 1);
  EXPECT_EQ(form->FScrollBar->TopRow, 0);
}

TEST_F(ServerLists, RowsStopAtWhatTheWindowHoldsAndNamelessRowsAreSkipped) {
  // With the first name emptied, kLineSlots + 49 named rows remain, still more than the window
  // holds, so the limit and not the payload decides the count.
  std::vector<std::string> names(TMarn_Form::kLineSlots + 50, "m");
  names[0].clear();
  Fill(144, 0, NamesPayload(names));
  EXPECT_EQ(form->FLines.size(), TMarn_Form::kLineSlots);
  // Filling again without closing must not let rows pile up past the limit.
  for (int i = 0; i < 3; ++i) Fill(144, 0, NamesPayload(names));
  EXPECT_EQ(form->FLines.size(), TMarn_Form::kLineSlots);
  EXPECT_EQ(form->FScrollBar->ItemCount, static_cast<int32_t>(TMarn_Form::kLineSlots));
}

}  // namespace
}  // namespace vdtest
