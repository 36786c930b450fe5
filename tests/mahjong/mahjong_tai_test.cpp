// The mahjong win test: hands, declared melds and flags to the tai items and
// their total, in the order the items are counted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"
#include "support/leisure_world.h"

namespace {

// Fields left out at the end of a row keep their defaults, so a row states only what matters to
// it. Leaving codes out is a statement too: the row then expects that no win is offered, and tai
// is not looked at.
struct MjTaiRow {
  const char* name;
  std::vector<int> hand;
  int drawn = 0;                                // the own drawn tile, 0 none
  int discard = 0;                              // another seat's discard that would win, 0 none
  std::vector<std::pair<int, int>> melds = {};  // declared (kind, lowest tile)
  std::vector<int> exposed = {};
  std::vector<std::string> codes = {};  // empty: no win offered
  int tai = 0;
  bool dealer = false;
  int wind = 0;
};

// The form holds hand and exposed tiles as texts but meld tiles and the winning tile as numbers,
// so only the two lists pass through here.
std::vector<std::string> MjTaiTexts(const std::vector<int>& Tiles) {
  std::vector<std::string> out;
  for (int t : Tiles) out.push_back(MjTileText(t));
  return out;
}

class MahjongTai : public ::testing::Test {
 protected:
  MahjongTai() {
    w.PlaceOwn(500, 100, 100);
    w.RunTableGame(38, {500, 601, 602, 603});
    mj = std::make_unique<TSIVO_Mj>();
  }
  // The table as the row holds it, then the win test.
  void Check(const MjTaiRow& r) {
    // One form serves all rows in turn, so defaults are written as well; a dealer or wind from the
    // row before would otherwise change the next total.
    mj->FHands[0] = MjTaiTexts(r.hand);
    mj->FDrawnTile = static_cast<uint8_t>(r.drawn);
    mj->FDiscardWin = r.discard != 0;
    mj->FWinTile = r.discard;
    mj->FLastDiscard = r.discard;
    mj->FMeldCount = static_cast<uint8_t>(r.melds.size());
    for (size_t i = 0; i < r.melds.size(); ++i) {
      mj->FMeldKind[i] = static_cast<uint8_t>(r.melds[i].first);
      mj->FMeldTile[i] = static_cast<uint8_t>(r.melds[i].second);
    }
    mj->FExposed[0] = MjTaiTexts(r.exposed);
    mj->FOwnSeat = 1;
    mj->FDealerSeat = r.dealer ? 1 : 2;
    mj->FWind = static_cast<uint8_t>(r.wind);
    mj->FTurnSeat = 2;  // not the own turn: no heaven or earth hand
    mj->FDrawCount = 5;
    // A winning row leaves FWinReady and FEnabled[1] at 1, and a row without a win expects 0, so
    // the old results are wiped before the test runs.
    mj->FWinReady = 0;
    mj->FTaiTotal = 0;
    mj->FEnabled.fill(0);
    mj->CheckWin();
  }
  // Declared before mj, so the form is destroyed first, while the world still exists.
  vdtest::LeisureWorld w;
  std::unique_ptr<TSIVO_Mj> mj;
};

TEST_F(MahjongTai, HandsToItems) {
  // One each of the suit ends and the seven honours, so the winning tile must double one of them.
  // The row with a second extra has both 1 and 9 twice but no 37, and fails.
  const std::vector<int> orphans = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
  // The discard 36 makes the pair; the rest is 22-23-24 twice and three each of 26 and 28.
  const std::vector<int> greens = {22, 22, 23, 23, 24, 24, 26, 26, 26, 28, 28, 28, 36};
  // Kind 2 is three equal tiles; kind 3, used further down, is a run, so 21 there means 21, 22,
  // 23. Four sets leave a single tile in the hand, and the winning tile must pair with it: 33 on
  // 33 wins, 34 does not.
  const std::vector<std::pair<int, int>> fourPongs = {{2, 5}, {2, 6}, {2, 7}, {2, 8}};
  const std::vector<int> fourPongsShown = {5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8};
  // Hand, three tiles per meld and the winning tile must make 14, flowers aside. The order of
  // codes counts, because whole vectors are compared. Totals are sums: the orphans get 13 for item
  // 29 and 1 each for 01 and 38, so 15, and a dealer adds 1 for item 00. The two rows with three
  // suits hold the same runs, but a declared run at 21 comes before those in the hand and breaks
  // the order. The eight flowers win although their hand does not decompose.
  const std::vector<MjTaiRow> rows = {
      {"nine gates, not the pure straight",
       {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9},
       5,
       0,
       {},
       {},
       {"01", "23", "31", "38"},
       23},
      {"two identical chows twice",
       {1, 1, 2, 2, 3, 3, 11, 11, 12, 12, 13, 13, 21},
       21,
       0,
       {},
       {},
       {"01", "21", "13", "15", "10", "38"},
       12},
      {"dot pairs that decompose are no wheel",
       {22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28},
       28,
       0,
       {},
       {},
       {"01", "07", "23", "13", "15", "10", "38"},
       17},
      {"thirteen orphans, extra 1", orphans, 1, 0, {}, {}, {"01", "29", "38"}, 15},
      {"thirteen orphans, extra 21", orphans, 21, 0, {}, {}, {"01", "29", "38"}, 15},
      {"thirteen orphans, extra 37", orphans, 37, 0, {}, {}, {"01", "29", "38"}, 15},
      {"thirteen orphans as dealer", orphans, 37, 0, {}, {}, {"00", "01", "29", "38"}, 16, true},
      {"thirteen orphans with a second extra", {1, 1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36}, 9},
      {"three dragon sets on a discard",
       {2, 3, 4, 9, 35, 35, 35, 36, 36, 36, 37, 37, 37},
       0,
       9,
       {},
       {},
       {"12", "24", "20", "38"},
       20},
      {"two dragon sets and a dragon pair",
       {2, 3, 4, 5, 6, 7, 35, 35, 35, 36, 36, 36, 37},
       0,
       37,
       {},
       {},
       {"19", "20", "38"},
       9},
      {"three suits out of entry order: no tai",
       {1, 2, 3, 4, 11, 12, 13},
       0,
       4,
       {{3, 21}, {2, 5}},
       {21, 22, 23, 5, 5, 5}},
      {"three suits in entry order", {1, 2, 3, 4, 11, 12, 13, 21, 22, 23}, 0, 4, {{2, 5}}, {5, 5, 5}, {"09"}, 1},
      {"all green with dots", greens, 0, 36, {}, {}, {"20", "30", "08", "38"}, 19},
      {"eight flowers",
       {1, 2, 3, 5, 5, 5, 9, 9, 11, 13, 15, 17, 19},
       21,
       0,
       {},
       {41, 42, 43, 44, 45, 46, 47, 48},
       {"26", "38"},
       14},
      {"single wait on the discard", {33}, 0, 33, fourPongs, fourPongsShown, {"16"}, 2},
      {"single tile that is not the discard", {33}, 0, 34, fourPongs, fourPongsShown},
      {"prevailing wind set in the hand",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 22, 31, 31, 31},
       22,
       0,
       {},
       {},
       {"01", "11", "38", "02"},
       5,
       false,
       1},
      {"too few tiles", {1, 2, 3, 4, 5, 6, 7, 8, 9, 22, 31, 31}, 22},
      {"no decomposition", {1, 2, 4, 5, 7, 8, 11, 12, 14, 15, 17, 18, 22}, 22},
  };
  for (const MjTaiRow& r : rows) {
    SCOPED_TRACE(r.name);
    Check(r);
    // The codes are not compared here, only that neither the ready flag nor its button entry was
    // set.
    if (r.codes.empty()) {
      EXPECT_EQ(mj->FWinReady, 0);
      EXPECT_EQ(mj->FEnabled[1], 0);
      continue;
    }
    EXPECT_EQ(mj->FTaiCodes, r.codes);
    EXPECT_EQ(mj->FTaiTotal, r.tai);
    EXPECT_EQ(mj->FWinReady, 1);
    EXPECT_EQ(mj->FEnabled[1], 1);
  }
}

TEST_F(MahjongTai, ACompleteHandWithoutTaiIsNoticed) {
  w.TakeNotices();
  // The hand is complete, as 1-2-3, 4-4 and 11-12-13 beside two melds, but earns no item. That
  // sets it apart from the next hand, which cannot be split at all.
  Check({"", {1, 2, 3, 4, 11, 12, 13}, 0, 4, {{3, 21}, {2, 5}}, {21, 22, 23, 5, 5, 5}});
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("无台数")});
  Check({"", {1, 2, 4, 5, 7, 8, 11, 12, 14, 15, 17, 18, 22}, 22});
  EXPECT_TRUE(w.TakeNotices().empty()) << "an incomplete hand says nothing";
}

TEST_F(MahjongTai, HeavenAndEarth) {
  const MjTaiRow hand{"", {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}, 5};
  Check(hand);
  // Set after Check, which puts the turn on seat 2 and the draw count at 5. The steps below build
  // on one another, so their order matters.
  mj->FTurnSeat = 1;
  mj->FDrawCount = 0;
  mj->CheckWin();
  EXPECT_EQ(mj->FTaiCodes.back(), "35") << "nothing drawn or discarded yet";
  mj->FDiscards[0] = {4, 1};
  mj->CheckWin();
  EXPECT_EQ(mj->FTaiCodes.back(), "34") << "fewer than eight discards, no pong";
  mj->FPongCount = 1;
  mj->CheckWin();
  EXPECT_EQ(mj->FTaiCodes.back(), "38");
}

TEST(MahjongTaiNames, TextsByCode) {
  // The texts line up as columns: each of the four named here is 13 bytes in GBK, blanks included.
  // Code 39 is past the last name and gives an empty text.
  EXPECT_EQ(MjTaiName(0), GBK("庄  家    1台"));
  EXPECT_EQ(MjTaiName(29), GBK("国士无双 13台"));
  EXPECT_EQ(MjTaiName(37), GBK("流  局       "));
  EXPECT_EQ(MjTaiName(38), GBK("门  清    1台"));
  EXPECT_EQ(MjTaiName(39), "");
}

}  // namespace
