// Message 169's best organisation and team tournament: the
// ranking window's lines, the event notices, the team records (cut ones
// reading as zeros) and the prize list's capacity handed to the prize box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/events/zr_king_box.h"
#include "features/events/zr_king_form.h"
#include "platform/code_page.h"
#include "support/champion_fixtures.h"
#include "support/payload_builder.h"
#include "support/talk_msgs_world.h"
#include "world/people/man.h"

namespace talkmsgs_tournament {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using Lines = std::vector<std::string>;

// Widths are counted in bytes, and a GBK character takes two: the four characters of the own
// line's label fill 8 of 10 bytes and get 2 blanks. Text that reaches the width is returned uncut,
// without a blank after it.
std::string Pad(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Builds the expected line: 3 blanks, the rank in 10 bytes and the value in 8, so the name starts
// at byte 21 as long as neither column overflows.
std::string RankLine(const std::string& rank, int value, const std::string& name) {
  return "   " + Pad(rank, 10) + Pad(std::to_string(value), 8) + name;
}

std::string TeamRecord(const std::string& name, const std::vector<std::string>& members) {
  return vdtest::ChampionTeamRecord(name, members);
}

class Tournament : public ::testing::Test {
 protected:
  // The organisation is set on the player record of the own man, so PlaceOwn has to come first:
  // PlayerOfId(500) is used without a null check. Organisation 12 is the own one, 40 another whose
  // name can be looked up.
  void SetUp() override {
    own = &w.PlaceOwn(500, 100, 100);
    w.players.PlayerOfId(500)->FOrgId = 12;
    w.AddOrg(12, GBK("青龙帮"));
    w.AddOrg(40, GBK("白虎帮"));
  }
  vdtest::TalkMsgsWorld w;
  Tvr_Man* own = nullptr;
};

// The three values are the camp scores the control bar shows in battle kinds
// 23 and 31.
TEST_F(Tournament, RankingValuesAreTakenOnlyDuringABattle) {
  const std::string values = PayloadBuilder().Int(5).Int(6).Int(7).Bytes();
  // The sub-code alone is kind 0, which needs a battle.
  EXPECT_TRUE(w.Send169(149));
  // Without a battle the result is true with or without the values, and the scores stay at zero.
  EXPECT_TRUE(w.Send169(149, Bytes({0}) + values));
  EXPECT_EQ(w.qm.FCampScores, (std::array<int32_t, 3>{}));
  auto fight = std::make_unique<TQM_Fight>();
  QMFight = fight.get();
  // The same bare message that passed before now fails, because kind 0 in a battle goes on to read
  // three values.
  EXPECT_FALSE(w.Send169(149));
  EXPECT_TRUE(w.Send169(215, Bytes({0}) + values));
  EXPECT_EQ(w.qm.FCampScores, (std::array<int32_t, 3>{5, 6, 7}));
  // The -1 in the middle refuses all three: the 1 before it is not stored either.
  EXPECT_FALSE(w.Send169(149, Bytes({0}) + PayloadBuilder().Int(1).Int(-1).Int(1).Bytes()));
  EXPECT_EQ(w.qm.FCampScores, (std::array<int32_t, 3>{5, 6, 7}));
  // The battle is destroyed at the end of the test, and the global must not outlive it.
  QMFight = nullptr;
}

TEST_F(Tournament, TheRankingWindowShowsRanksValuesAndNames) {
  // After the kind byte comes the own organisation's value, 77, then entries of rank, value and
  // name. The own value is first in the message but last in the window.
  const std::string kind1 = PayloadBuilder()
                                .Byte(1)
                                .Int(77)
                                .Byte(1)
                                .Int(900)
                                .ShortText(GBK("白虎帮"))
                                .Byte(2)
                                .Int(800)
                                .ShortText("")
                                .Byte(5)
                                .Int(10)
                                .ShortText("X")
                                .Bytes();
  EXPECT_TRUE(w.Send169(149, kind1));
  EXPECT_EQ(w.choice.FTitle, GBK("天下第一帮 - 举荐值排名"));
  EXPECT_EQ(w.choice.FPicName, "amuse21");
  // Ranks are shown as sent, so 5 follows 2 without a gap being filled; an empty name becomes "-",
  // and the list opens with an empty line.
  EXPECT_EQ(w.choice.FLines, (Lines{"", RankLine("1", 900, GBK("白虎帮")), RankLine("2", 800, "-"),
                                    RankLine("5", 10, "X"), RankLine(GBK("所属组织"), 77, GBK("青龙帮"))}));

  // Kind 1 of 215: ids named from the organisation table, ranks 1 to 3; the
  // own man without an organisation shows "-".
  w.players.PlayerOfId(500)->FOrgId = 0;
  // Here the entries are pairs of id and value and the own value comes last. Id 40 is in the
  // table; 0 and 99 are not and show "-" while keeping their ranks 2 and 3.
  const std::string kind215 = PayloadBuilder().Byte(1).Int(40).Int(30).Int(0).Int(20).Int(99).Int(10).Int(5).Bytes();
  EXPECT_TRUE(w.Send169(215, kind215));
  EXPECT_EQ(w.choice.FLines, (Lines{"", RankLine("1", 30, GBK("白虎帮")), RankLine("2", 20, "-"),
                                    RankLine("3", 10, "-"), RankLine(GBK("所属组织"), 5, "-")}));
  // The lenient reader gives 0 past the end.
  EXPECT_TRUE(w.Send169(215, Bytes({1})));
  // With nothing after the kind byte, the own value is read as 0 and its line is still written.
  EXPECT_EQ(w.choice.FLines.back(), RankLine(GBK("所属组织"), 0, "-"));
}

TEST_F(Tournament, EventNoticesKeepToTheirTables) {
  // A null text means that the message is accepted but writes no notice. The third byte shows up
  // in the text for kind 2 with result 1, as 42.
  const struct {
    uint8_t kind, result, extra;
    const char* text;
  } rows[] = {{2, 0, 0, "没有组织不能使用"},
              {2, 1, 42, "使用成功，当前组织举荐值为：42"},
              {2, 3, 0, nullptr},
              {3, 0, 0, "不是排名前三的组织"},
              {3, 10, 0, "参战失败！"},
              {3, 11, 0, nullptr},
              {4, 2, 0, "战斗结束，接下来发送获胜组织的奖励"},
              {4, 3, 0, nullptr},
              {5, 0, 0, nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.kind) + "/" + std::to_string(row.result));
    w.ClearNotices();
    EXPECT_TRUE(w.Send169(215, Bytes({row.kind, row.result, row.extra})));
    // The table holds UTF-8 and the notices are GBK, so the text is converted before the
    // comparison.
    EXPECT_EQ(w.Notices(), row.text ? Lines{platform::Utf8ToGbk(row.text)} : Lines{});
  }
}

TEST_F(Tournament, TeamsAreReadWholeOrAsZerosAndNumberedOneToTwenty) {
  // Teams are sent in order without numbers, so the place in the list gives the index: "dragons"
  // lands at 0 and "t19" at 18.
  std::string list = TeamRecord("dragons", {"ann", "bob"});
  for (int k = 2; k <= 19; ++k) list += TeamRecord("t" + std::to_string(k), {});
  // The twentieth record is cut: its missing bytes read as zeros.
  list += TeamRecord("last", {"zed"}).substr(0, 11);
  EXPECT_TRUE(w.Send169(170, list));
  ASSERT_NE(vr_ZRKingForm, nullptr);
  EXPECT_TRUE(vr_ZRKingForm->Visible);
  // Hidden by hand, so that the next check of Visible proves that message 171 shows the window
  // again.
  vr_ZRKingForm->SetVisible(false);
  EXPECT_EQ(w.stage.TournamentTeams[0].Name, "dragons");
  EXPECT_EQ(w.stage.TournamentTeams[0].Members[1], "bob");
  EXPECT_EQ(w.stage.TournamentTeams[18].Name, "t19");
  EXPECT_EQ(w.stage.TournamentTeams[19].Name, "last");
  // Eleven bytes hold the 9-byte name field, the first member's length byte 3 and its "z"; the
  // other two letters read as zeros. The length is given to the constructor because a plain
  // literal would end at the first zero.
  EXPECT_EQ(w.stage.TournamentTeams[19].Members[0], std::string("z\0\0", 3));

  // A length byte above the field's room is cut to it.
  std::string team = TeamRecord("abcdefgh", {});
  team[0] = 30;
  // Messages number the teams from 1, the array from 0, so 20 is index 19. The length byte 30 is
  // cut to the 8 bytes of the name field.
  EXPECT_TRUE(w.Send169(171, Bytes({20}) + team));
  EXPECT_EQ(w.stage.TournamentTeams[19].Name, "abcdefgh");
  EXPECT_TRUE(vr_ZRKingForm->Visible);
  vr_ZRKingForm->SetVisible(false);
  EXPECT_TRUE(w.Send169(172, Bytes({1})));
  EXPECT_TRUE(w.stage.TournamentTeams[0].Name.empty());
  EXPECT_TRUE(w.stage.TournamentTeams[0].Members[1].empty());
  // 21 and, below, 0 are the first numbers outside the range on either side.
  EXPECT_FALSE(w.Send169(172, Bytes({21})));
  EXPECT_FALSE(w.Send169(171, Bytes({0}) + team));
  // The window was hidden before team 1 was emptied, so it has been shown again since.
  EXPECT_TRUE(vr_ZRKingForm->Visible);
}

TEST_F(Tournament, ThePrizeListHoldsSixHundredAndTheBoxReadsNoMore) {
  // The prizes carry item ids; this table lets id 500 be turned into the name checked below.
  w.UseNamedItems({{500, "奖品", 0}});
  // An empty list is accepted but opens no box.
  EXPECT_TRUE(w.Send169(175));
  EXPECT_EQ(vr_ZRKingBox, nullptr);
  // The 601st entry is dropped silently: the result stays true, unlike that of an entry cut in the
  // middle.
  const struct { int entries, stored, boxCount; } rows[] = {{1, 1, 1}, {600, 600, 600}, {601, 600, 600}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.entries);
    std::string prizes;
    for (int i = 0; i < row.entries; ++i) prizes += PayloadBuilder().Word(500).Word(static_cast<uint16_t>(i)).Bytes();
    EXPECT_TRUE(w.Send169(175, prizes));
    EXPECT_EQ(w.stage.TournamentPrizes.size(), static_cast<size_t>(row.stored));
    ASSERT_NE(vr_ZRKingBox, nullptr);
    EXPECT_EQ(vr_ZRKingBox->FCount, row.boxCount);
    EXPECT_EQ(w.stage.TournamentPrizes.back().Name, GBK("奖品"));
  }
  // An entry is 4 bytes, so the fifth byte starts one that cannot be completed.
  EXPECT_FALSE(w.Send169(175, PayloadBuilder().Word(500).Word(1).Byte(1).Bytes()));
  EXPECT_TRUE(w.Send169(176));
  // Message 176 has to clear the global as well as close the box.
  EXPECT_EQ(vr_ZRKingBox, nullptr);
}

}  // namespace talkmsgs_tournament
