// Server message 184, the mahjong table, over the dispatcher: seats, the
// discard pool, claims, flowers, kongs, results, the table commands and the
// messages that name no seat of the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"
#include "support/leisure_world.h"
#include "support/mahjong_fixtures.h"
#include "support/payload_builder.h"

namespace leisure_mahjong_test {

using vdtest::Bytes;

constexpr int32_t kOwnId = 500;
constexpr uint8_t kTable = 7;

std::vector<std::string> Texts(std::initializer_list<int> tiles) {
  std::vector<std::string> out;
  for (int t : tiles) out.push_back(MjTileText(t));
  return out;
}

class LeisureMahjong : public ::testing::Test {
 protected:
  // The own player sits in server seat 3.
  LeisureMahjong() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.RunTableGame(38, {601, 602, kOwnId, 603}, kTable);
    vdtest::SeatMahjongTable(w.scene, {601, 602, kOwnId, 603}, kTable, 15);
    vr_SivoMj = new TSIVO_Mj();
    w.Requests();
  }
  TSIVO_Mj& mj() { return *vr_SivoMj; }
  bool Deal(int32_t Dealer, const std::vector<int>& Hand) {
    return w.Send(184, vdtest::MjDeal(Dealer, 1, {1000, -1000, 0, 250}, Hand));
  }
  static std::string Request(uint8_t Sub, std::initializer_list<int> Payload) {
    return vdtest::MjRequest(Sub, kTable, Payload);
  }
  vdtest::LeisureWorld w;
};

TEST_F(LeisureMahjong, DealSeatsAndScores) {
  w.AddPlayer(602, GBK("右家")).FFigureCode = 130;
  ASSERT_TRUE(Deal(601, {1, 2, 3}));
  EXPECT_EQ(mj().FOwnSeat, 3);
  EXPECT_EQ(mj().FTableNumber, kTable);
  EXPECT_EQ(mj().FTurnSeconds, 15);
  EXPECT_EQ(mj().FDealerSeat, 1);
  EXPECT_EQ(mj().FTurnSeat, 1);
  EXPECT_EQ(mj().FScoreBefore, (std::array<int32_t, 4>{1000, -1000, 0, 250}));
  // Server seat 2 sits at display position 4 (left) with its record.
  EXPECT_EQ(mj().FSeats[3].ManId, 602);
  EXPECT_EQ(mj().FSeats[3].Name, GBK("右家"));
  EXPECT_EQ(mj().FSeats[3].Portrait, 7);
  EXPECT_EQ(mj().FSeats[3].ScoreBefore, -1000);
  EXPECT_EQ(mj().FSeats[1].ManId, 0) << "an unknown player leaves his record as it was";
  // A dealer who is not seated: no turn seat, the dealer seat unchanged.
  ASSERT_TRUE(Deal(999, {}));
  EXPECT_EQ(mj().FTurnSeat, 0);
  EXPECT_EQ(mj().FDealerSeat, 1);
  EXPECT_FALSE(Deal(-4, {})) << "a negative dealer id";
}

TEST_F(LeisureMahjong, PoolEntriesAndClaimedTiles) {
  ASSERT_TRUE(Deal(601, {}));
  for (int t : {9, 27, 13, 27}) ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(1, t)));
  EXPECT_EQ(mj().FDiscards[0].Number, 9);
  EXPECT_EQ(mj().FDiscards[0].Kind, 0);
  EXPECT_EQ(mj().FDiscards[1].Number, 7);
  EXPECT_EQ(mj().FDiscards[1].Kind, 2);
  EXPECT_EQ(mj().FWinTile, 27);
  // Server seat 2 pongs 27: the newest 27 leaves the pool.
  ASSERT_TRUE(w.Send(184, vdtest::MjPong(2, 27)));
  EXPECT_EQ(mj().FDiscards[3].Number, 0);
  EXPECT_EQ(mj().FDiscards[1].Code(), 27);
  EXPECT_EQ(mj().FLastDiscard, 13);
  EXPECT_EQ(mj().FExposed[3], Texts({27, 27, 27}));
  EXPECT_EQ(mj().FPongCount, 1);
  EXPECT_EQ(mj().FFlash, 1);
  EXPECT_EQ(mj().FFlashX, 410);
  // A refused move (first byte not 1) changes nothing.
  ASSERT_TRUE(w.Send(184, Bytes({57, 0, 2, 13})));
  EXPECT_EQ(mj().FPongCount, 1);
  // A full pool stores nothing more.
  for (auto& e : mj().FDiscards) e = TSIVO_Mj::TDiscardEntry{3, 1};
  ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(1, 5)));
  for (const auto& e : mj().FDiscards) EXPECT_EQ(e.Code(), 13);
}

TEST_F(LeisureMahjong, ADiscardNobodyCanClaimIsPassedAtOnce) {
  ASSERT_TRUE(Deal(601, {5, 5, 9}));
  w.Requests();
  ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(1, 7)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Request(52, {3})});
  EXPECT_EQ(mj().FDiscardWin, 1);
  // A pong to make: the player answers himself.
  ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(2, 5)));
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(mj().FEnabled[3], 1);
  // The own discard asks nothing.
  ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(3, 9)));
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(mj().FOwnLastDiscard, 9);
  EXPECT_EQ(mj().FHands[0], Texts({5, 5}));
  // The server's pass request.
  ASSERT_TRUE(w.Send(184, vdtest::MjPassRequest()));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Request(52, {3})});
}

TEST_F(LeisureMahjong, DrawsAndFlowers) {
  ASSERT_TRUE(Deal(601, {11}));
  w.Requests();
  w.TakeNotices();
  ASSERT_TRUE(w.Send(184, vdtest::MjDraw(3, 44)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Request(43, {3, 44})});
  EXPECT_EQ(mj().FDrawnTile, 0) << "a flower is no drawn tile";
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("已摸牌")});
  ASSERT_TRUE(w.Send(184, vdtest::MjDraw(3, 21)));
  EXPECT_EQ(mj().FDrawnTile, 21);
  ASSERT_TRUE(w.Send(184, vdtest::MjDraw(1)));
  EXPECT_EQ(mj().FDrawnTile, 0) << "another seat drew";
  EXPECT_EQ(mj().FDrawCount, 3);
  // Own replacements join the sorted hand; the flowers go to the exposed list.
  ASSERT_TRUE(w.Send(184, vdtest::MjFlowers(3, {6}, {42})));
  ASSERT_TRUE(w.Send(184, vdtest::MjFlowers(1, {25}, {47})));
  EXPECT_EQ(mj().FHands[0], Texts({6, 11}));
  EXPECT_EQ(mj().FExposed[0], Texts({42}));
  EXPECT_EQ(mj().FExposed[2], Texts({47}));
}

TEST_F(LeisureMahjong, Kongs) {
  ASSERT_TRUE(Deal(601, {7, 7, 7, 8, 12, 12, 30}));
  ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(1, 7)));
  ASSERT_TRUE(w.Send(184, vdtest::MjExposedKong(3, 7, 23)));
  EXPECT_EQ(mj().FHands[0], Texts({8, 12, 12, 23, 30}));
  EXPECT_EQ(mj().FExposed[0], Texts({7, 51, 7}));
  EXPECT_EQ(mj().FMeldCount, 1);
  EXPECT_EQ(mj().FMeldKind[0], 4);
  EXPECT_EQ(mj().FDiscards[0].Number, 0) << "the claimed tile left the pool";
  EXPECT_EQ(mj().FFlash, 2);
  EXPECT_EQ(mj().FFlashX, 567);
  // Another seat's kong: its marker carries its display position.
  ASSERT_TRUE(w.Send(184, vdtest::MjExposedKong(4, 19)));
  EXPECT_EQ(mj().FExposed[1], Texts({19, 52, 19}));
  // A pong of 12, then the fourth 12 drawn and added.
  ASSERT_TRUE(w.Send(184, vdtest::MjPong(3, 12)));
  EXPECT_EQ(mj().FExposed[0], Texts({7, 51, 7, 12, 12, 12}));
  ASSERT_TRUE(w.Send(184, vdtest::MjDraw(3, 12)));
  ASSERT_TRUE(w.Send(184, vdtest::MjAddKong(3, 12, 45)));
  EXPECT_EQ(mj().FDrawnTile, 0);
  EXPECT_EQ(mj().FExposed[0], Texts({7, 51, 7, 12, 51, 12}));
  EXPECT_EQ(mj().FHands[0], Texts({8, 23, 30, 45}));
  EXPECT_EQ(w.Requests().back(), Request(43, {3, 45})) << "a flower as replacement";
  // A concealed kong of 30 with the drawn tile.
  mj().FHands[0] = Texts({30, 30, 30});
  mj().FDrawnTile = 30;
  ASSERT_TRUE(w.Send(184, vdtest::MjConcealedKong(3, 30, 14)));
  EXPECT_EQ(mj().FHands[0], Texts({14}));
  EXPECT_EQ(mj().FDrawnTile, 0);
  EXPECT_EQ(mj().FConcealedKongs[0], Texts({30}));
  EXPECT_EQ(mj().FMeldKind[2], 5);
}

TEST_F(LeisureMahjong, OwnChowRecordsItsLowestTile) {
  ASSERT_TRUE(Deal(601, {3, 5, 9}));
  ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(2, 4)));
  ASSERT_TRUE(w.Send(184, vdtest::MjChow(3, 4, 3, 5)));
  EXPECT_EQ(mj().FHands[0], Texts({9}));
  EXPECT_EQ(mj().FExposed[0], Texts({3, 4, 5}));
  EXPECT_EQ(mj().FMeldTile[0], 3);
  EXPECT_EQ(mj().FMeldKind[0], 3);
  EXPECT_EQ(mj().FFlash, 0);
}

TEST_F(LeisureMahjong, ResultsAndScores) {
  ASSERT_TRUE(Deal(601, {}));
  w.TakeNotices();
  ASSERT_TRUE(w.Send(184, vdtest::MjResult(0, 0, {}, {})));
  EXPECT_EQ(mj().FTaiCodes, std::vector<std::string>{"37"});
  EXPECT_EQ(mj().FPhase, 2);
  EXPECT_EQ(mj().FFlash, 5);
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("流  局")});
  // Over: draws, discards and pass requests are ignored.
  ASSERT_TRUE(w.Send(184, vdtest::MjDiscard(1, 5)));
  ASSERT_TRUE(w.Send(184, vdtest::MjPassRequest()));
  EXPECT_EQ(mj().FDiscards[0].Number, 0);
  EXPECT_TRUE(w.Requests().empty());

  w.AddPlayer(601, GBK("赢家"));
  w.AddManAt(601, 40, 40);
  ASSERT_TRUE(w.Send(184, vdtest::MjResult(1, 8, {3, 15}, {{{{7}, {1}}, {{}, {}}, {{}, {6, 9}}, {{}, {}}}})));
  EXPECT_EQ(mj().FTaiCodes, (std::vector<std::string>{"03", "15"}));
  EXPECT_EQ(mj().FHands[2], Texts({1, 7, 7, 7})) << "server seat 1 at display position 3, sorted";
  EXPECT_EQ(mj().FHands[0], Texts({6, 9}));
  const std::vector<std::string> notices = w.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], GBK("赢家") + GBK("胡牌,合计台数") + "8" + GBK("台"));

  ASSERT_TRUE(w.Send(184, vdtest::MjScores({0, 0, 12, -3})));
  EXPECT_EQ(mj().FScoreHand, (std::array<int32_t, 4>{0, 0, 12, -3}));
  EXPECT_EQ(mj().FSeats[2].HandScore, 0) << "server seat 1's record";
}

// A win without tai codes cannot be read: the result list is emptied first,
// then the message ends before any hand is shown, and the game goes on.
TEST_F(LeisureMahjong, AWinWithoutTaiCodesShowsNoHand) {
  ASSERT_TRUE(Deal(601, {2, 4}));
  const auto hands = mj().FHands;
  w.TakeNotices();
  w.Send(184, vdtest::MjResult(1, 8, {}, {{{{7}, {1}}, {{3}, {}}, {{}, {6, 9}}, {{}, {5}}}}));
  EXPECT_TRUE(mj().FTaiCodes.empty());
  EXPECT_EQ(mj().FHands, hands) << "no hand shown";
  EXPECT_NE(mj().FPhase, 2);
  EXPECT_TRUE(w.TakeNotices().empty());
}

TEST_F(LeisureMahjong, ContinueThenTheNextDealClearsTheTable) {
  ASSERT_TRUE(Deal(601, {1, 1}));
  ASSERT_TRUE(w.Send(184, vdtest::MjResult(0, 0, {}, {})));
  w.Requests();
  ASSERT_TRUE(w.Send(184, vdtest::MjTableCommand(1)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Request(51, {3, 1})});
  ASSERT_TRUE(w.Send(184, vdtest::MjDeal(kOwnId, 2, {0, 0, 0, 0}, {23, 5, 5})));
  EXPECT_EQ(mj().FContinueSent, 0);
  EXPECT_EQ(mj().FPhase, 0);
  EXPECT_EQ(mj().FWind, 2);
  EXPECT_EQ(mj().FHands[0], Texts({5, 5, 23})) << "the old hand went first";
  EXPECT_TRUE(mj().FTaiCodes.empty());
  // Leave: the stage game ends and the host frees the table.
  ASSERT_TRUE(w.Send(184, vdtest::MjTableCommand(3)));
  EXPECT_EQ(vr_SivoMj, nullptr);
}

TEST_F(LeisureMahjong, MovesOutsideTheTableAreIgnored) {
  ASSERT_TRUE(Deal(601, {}));
  const std::vector<std::string> moves = {vdtest::MjDiscard(5, 3), vdtest::MjPong(0, 3), vdtest::MjTurn(9, 40),
                                          vdtest::MjFlowers(6, {4}, {41}), vdtest::MjAddKong(7, 3, 4)};
  for (const std::string& m : moves) ASSERT_TRUE(w.Send(184, m));
  EXPECT_EQ(mj().FDiscards[0].Number, 0);
  EXPECT_EQ(mj().FPongCount, 0);
  EXPECT_EQ(mj().FWallLeft, 70);
  for (const auto& list : mj().FExposed) EXPECT_TRUE(list.empty());
  ASSERT_TRUE(w.Send(184, vdtest::MjResult(5, 3, {1}, {})));
  EXPECT_NE(mj().FPhase, 2) << "a winner above seat 4";
  // A deal beyond the 30 scratch places keeps 30 tiles.
  std::vector<int> many(34, 9);
  ASSERT_TRUE(w.Send(184, vdtest::MjDeal(601, 1, {}, many)));
  EXPECT_EQ(mj().FHands[0].size(), 30u);
  // The meld record stops at its eight entries.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(w.Send(184, vdtest::MjPong(3, 9)));
  EXPECT_EQ(mj().FMeldCount, 8);
}

TEST_F(LeisureMahjong, NothingWithoutATable) {
  delete vr_SivoMj;
  vr_SivoMj = nullptr;
  ASSERT_TRUE(Deal(601, {1}));
  ASSERT_TRUE(w.Send(184, vdtest::MjPassRequest()));
  ASSERT_TRUE(w.Send(184, vdtest::MjTableCommand(1)));
  EXPECT_TRUE(w.Requests().empty());
}

// The table end's leave values end the stage game also when no table object
// exists (a table freed early, or never made); only in scene kind 3.
TEST_F(LeisureMahjong, TheTableEndEndsTheStageGameWithoutATable) {
  delete vr_SivoMj;
  vr_SivoMj = nullptr;
  struct Row {
    int command;
    uint8_t kindBefore;
    bool ends;
  };
  for (const Row r : {Row{2, 3, true}, Row{3, 3, true}, Row{1, 3, false}, Row{2, 1, false}}) {
    SCOPED_TRACE(r.command);
    w.RunTableGame(38, {601, 602, kOwnId, 603}, kTable);
    w.scene.FSavedSceneKind = 1;
    w.scene.FSceneKind = r.kindBefore;
    ASSERT_TRUE(w.Send(184, vdtest::MjTableCommand(r.command)));
    EXPECT_EQ(w.scene.FSceneKind, r.ends ? 1 : r.kindBefore);
  }
}

}  // namespace leisure_mahjong_test
