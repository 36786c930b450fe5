// Server message 184, the mahjong table, over the dispatcher: seats, the
// river, claims, flowers, results, and a scripted game from the deal to the
// result.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"

namespace leisure_mahjong_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 500;
constexpr uint8_t kTable = 7;

std::vector<std::string> Texts(std::initializer_list<int> tiles) {
  std::vector<std::string> out;
  for (int t : tiles) out.push_back(MjTileText(t));
  return out;
}

class LeisureMahjong : public ::testing::Test {
 protected:
  // The own player sits in absolute seat 3.
  LeisureMahjong() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.RunTableGame(38, {601, 602, kOwnId, 603}, kTable);
    vr_SivoMj = new TSIVO_Mj();
    mj().FTableNo = kTable;
    w.Requests();
  }
  TSIVO_Mj& mj() { return *vr_SivoMj; }
  // The deal: dealer, wind 1, game value, four scores (+60000), the own hand.
  static std::string Deal(int32_t dealer, const std::vector<int>& hand) {
    PayloadBuilder b;
    b.Byte(52).Int(dealer).Byte(1).Int(0);
    for (int32_t s : {61000, 59000, 60000, 60250}) b.Int(s);
    for (int t : hand) b.Byte(static_cast<uint8_t>(t));
    return b;
  }
  // Request 152 of a mahjong sub-code: table kind 3, table, then the bytes.
  static std::string MjRequest(uint8_t sub, std::initializer_list<int> bytes) {
    std::string r = Bytes({152, sub, 3, kTable});
    for (int b : bytes) r.push_back(static_cast<char>(b));
    return r;
  }
  vdtest::LeisureWorld w;
};

TEST_F(LeisureMahjong, ScreenSeatsOfOwnSeatThree) {
  ASSERT_TRUE(w.Send(184, Deal(601, {1, 2, 3})));
  EXPECT_EQ(mj().FOwnSeat, 3);
  EXPECT_EQ(mj().FDealerSeat, 1);
  EXPECT_EQ(mj().FTurnSeat, 1);
  EXPECT_EQ(mj().FScores, (std::array<int32_t, 4>{1000, -1000, 0, 250}));
  const std::vector<std::pair<int, int>> rows = {{3, 1}, {4, 2}, {1, 3}, {2, 4}};
  for (auto [absolute, screen] : rows) EXPECT_EQ(mj().ScreenSeat(absolute), screen) << absolute;
  // A dealer outside the table: turn seat 5, the dealer seat unchanged.
  ASSERT_TRUE(w.Send(184, Deal(999, {})));
  EXPECT_EQ(mj().FTurnSeat, 5);
  EXPECT_EQ(mj().FDealerSeat, 1);
  EXPECT_FALSE(w.Send(184, Deal(-4, {}))) << "a negative dealer id";
}

TEST_F(LeisureMahjong, RiverEntriesAndTakingBack) {
  ASSERT_TRUE(w.Send(184, Deal(601, {})));
  for (int t : {9, 27, 13, 27}) ASSERT_TRUE(w.Send(184, Bytes({59, 1, 1, t})));
  EXPECT_EQ(mj().FRiver[0].Rank, 9);
  EXPECT_EQ(mj().FRiver[0].Suit, 0);
  EXPECT_EQ(mj().FRiver[1].Rank, 7);
  EXPECT_EQ(mj().FRiver[1].Suit, 2);
  // Another seat pongs 27: the last 27 leaves the river.
  ASSERT_TRUE(w.Send(184, Bytes({57, 1, 2, 27})));
  EXPECT_EQ(mj().FRiver[3].Rank, 0);
  EXPECT_EQ(mj().FRiver[1].Tile(), 27);
  EXPECT_EQ(mj().FLastRiverTile, 13);
  EXPECT_EQ(mj().FExposed[3], Texts({27, 27, 27})) << "absolute seat 2 sits at screen seat 4";
  EXPECT_EQ(mj().FPongCount, 1);
}

TEST_F(LeisureMahjong, ADiscardNobodyCanClaimIsPassedAtOnce) {
  ASSERT_TRUE(w.Send(184, Deal(601, {})));
  w.Requests();
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 1, 5})));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{MjRequest(52, {3})});
  EXPECT_EQ(mj().FClaimPending, 1);
  EXPECT_EQ(mj().FTileOnOffer, 5);
  // With a claim to make, the player answers himself.
  mj().FButtons[3] = 1;
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 2, 6})));
  EXPECT_TRUE(w.Requests().empty());
  // The own discard is no claim for the own seat.
  mj().FButtons.fill(0);
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 3, 7})));
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(LeisureMahjong, DrawingAFlowerReportsIt) {
  ASSERT_TRUE(w.Send(184, Deal(601, {11})));
  mj().FDrawnTile = 0;
  w.Requests();
  ASSERT_TRUE(w.Send(184, Bytes({58, 1, 3, 45})));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{MjRequest(43, {3, 45})});
  EXPECT_EQ(mj().FDrawnTile, 0) << "a flower is no drawn tile";
  EXPECT_EQ(mj().FHasDrawn, 1);
  ASSERT_TRUE(w.Send(184, Bytes({58, 1, 3, 21})));
  EXPECT_EQ(mj().FDrawnTile, 21);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(mj().FDrawCount, 2);
}

TEST_F(LeisureMahjong, DrawnGameAndResults) {
  ASSERT_TRUE(w.Send(184, Deal(601, {})));
  w.TakeNotices();
  ASSERT_TRUE(w.Send(184, Bytes({54, 0})));
  EXPECT_EQ(mj().FResults, std::vector<std::string>{"37"});
  EXPECT_EQ(mj().FGameState, 2);
  EXPECT_EQ(mj().FActionPicture, 5);
  ASSERT_EQ(w.noteForm.FNotices.size(), 1u);
  EXPECT_EQ(w.noteForm.FNotices[0].Text, GBK("流  局"));
  EXPECT_EQ(w.noteForm.FNotices[0].ColourIndex, 2);
  // Over: draws and discards are ignored.
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 1, 5})));
  EXPECT_EQ(mj().FRiver[0].Rank, 0);
  // A tai count of 0 is a range error after the list was emptied.
  EXPECT_FALSE(w.Send(184, Bytes({54, 2, 5, 0})));
  EXPECT_TRUE(mj().FResults.empty());
}

TEST_F(LeisureMahjong, OwnKongOfADiscard) {
  ASSERT_TRUE(w.Send(184, Deal(601, {4, 4, 4, 8})));
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 1, 4})));
  ASSERT_TRUE(w.Send(184, Bytes({55, 1, 3, 4, 16})));
  EXPECT_EQ(mj().FHands[0], Texts({8, 16}));
  EXPECT_EQ(mj().FExposed[0], Texts({4, 51, 4}));
  EXPECT_EQ(mj().FMeldCount, 1);
  EXPECT_EQ(mj().FMelds[0].Kind, 4);
  EXPECT_EQ(mj().FRiver[0].Rank, 0) << "the claimed tile left the river";
  EXPECT_EQ(mj().FActionPicture, 2);
  EXPECT_EQ(mj().FActionX, 567);
}

TEST_F(LeisureMahjong, AFullRiverStoresNothingMore) {
  ASSERT_TRUE(w.Send(184, Deal(601, {1, 2})));
  for (auto& e : mj().FRiver) e = TSIVO_Mj::TRiverEntry{3, 1};
  mj().FDrawnTile = 9;
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 3, 2})));
  EXPECT_EQ(mj().FHands[0], Texts({1, 9}));
  EXPECT_EQ(mj().FTileOnOffer, 2);
  for (const auto& e : mj().FRiver) EXPECT_EQ(e.Tile(), 13);
}

TEST_F(LeisureMahjong, NothingWithoutATable) {
  delete vr_SivoMj;
  vr_SivoMj = nullptr;
  ASSERT_TRUE(w.Send(184, Deal(601, {1})));
  ASSERT_TRUE(w.Send(184, Bytes({65})));
  EXPECT_TRUE(w.Requests().empty());
}

// Deal, flowers, draws, discards, a pong claim, a pong turned into a kong,
// scores and the result, as the server sends them.
TEST_F(LeisureMahjong, ScriptedGame) {
  // The own player asked for the next game before this deal.
  mj().FHands[0] = Texts({1, 1});
  ASSERT_TRUE(w.Send(184, Bytes({62, 1})));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{MjRequest(51, {1, 1})}) << "own seat unknown yet: 1";
  ASSERT_TRUE(w.Send(184, Bytes({51, 3, 4, 5})));
  ASSERT_TRUE(w.Send(184, Deal(kOwnId, {23, 5, 42, 5, 17, 31, 9})));
  EXPECT_EQ(mj().FReady, 0);
  EXPECT_EQ(mj().FOwnSeat, 3);
  EXPECT_EQ(mj().FHands[0], Texts({5, 5, 9, 17, 23, 31, 42})) << "the reset emptied the old hand";
  EXPECT_EQ(mj().FDice, (std::array<uint8_t, 3>{3, 4, 5}));

  // The own flower 42 is replaced by 6; seat 1 shows flower 47.
  ASSERT_TRUE(w.Send(184, Bytes({53, 3, 1, 6, 42})));
  ASSERT_TRUE(w.Send(184, Bytes({53, 1, 1, 25, 47})));
  EXPECT_EQ(mj().FHands[0], Texts({5, 5, 6, 9, 17, 23, 31, 42}));
  EXPECT_EQ(mj().FExposed[0], Texts({42}));
  EXPECT_EQ(mj().FExposed[2], Texts({47}));

  // The own player discards 31 (his drawn tile was none), seat 4 draws and
  // discards 5, which the own player pongs.
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 3, 31})));
  ASSERT_TRUE(w.Send(184, Bytes({61, 4, 60})));
  EXPECT_EQ(mj().FOwnTurn, (std::array<uint8_t, 2>{0, 0}));
  ASSERT_TRUE(w.Send(184, Bytes({58, 1, 4})));
  mj().FButtons[3] = 1;  // the table offers the pong
  ASSERT_TRUE(w.Send(184, Bytes({59, 1, 4, 5})));
  EXPECT_TRUE(w.Requests().empty());
  ASSERT_TRUE(w.Send(184, Bytes({57, 1, 3, 5})));
  EXPECT_EQ(mj().FHands[0], Texts({6, 9, 17, 23, 42}));
  EXPECT_EQ(mj().FExposed[0], Texts({42, 5, 5, 5}));
  EXPECT_EQ(mj().FRiver[0].Tile(), 31);
  EXPECT_EQ(mj().FRiver[1].Rank, 0) << "the claimed 5 left the river";
  EXPECT_EQ(mj().FButtons[3], 0);

  // The own turn: he draws 5 and turns the pong into a kong, replacement 19.
  ASSERT_TRUE(w.Send(184, Bytes({61, 3, 58})));
  ASSERT_TRUE(w.Send(184, Bytes({58, 1, 3, 5})));
  ASSERT_TRUE(w.Send(184, Bytes({63, 3, 5, 19})));
  EXPECT_EQ(mj().FDrawnTile, 0);
  EXPECT_EQ(mj().FHands[0], Texts({6, 9, 17, 19, 23, 42}));
  EXPECT_EQ(mj().FExposed[0], Texts({42, 5, 51, 5, 5}));

  // Seat 2 wins with 2 codes; every seat's hand is shown.
  ASSERT_TRUE(w.Send(184, Bytes({64, 0x60, 0xEA, 0, 0, 0x60, 0xEA, 0, 0, 0x60, 0xEA, 0, 0, 0x61, 0xEA, 0, 0})));
  EXPECT_EQ(mj().FGameScores, (std::array<int32_t, 4>{0, 0, 0, 1}));
  w.AddPlayer(602, GBK("赢家"));
  w.AddManAt(602, 40, 40);
  w.TakeNotices();
  ASSERT_TRUE(w.Send(184, Bytes({54, 2, 8, 2, 3, 15, 1, 7, 1, 1, 0, 0, 0, 2, 6, 9, 0, 0})));
  EXPECT_EQ(mj().FResults, (std::vector<std::string>{"03", "15"}));
  EXPECT_EQ(mj().FHands[2], Texts({1, 7, 7, 7})) << "absolute seat 1 at screen seat 3, sorted";
  EXPECT_TRUE(mj().FHands[1].empty());
  EXPECT_EQ(mj().FHands[0], Texts({6, 9}));
  EXPECT_EQ(mj().FGameState, 2);
  const std::vector<std::string> notices = w.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(GBK("胡牌,合计台数") + "8" + GBK("台")), std::string::npos);
}

}  // namespace leisure_mahjong_test
