// A hand of mahjong in the running client over the loopback gateway: the
// dice, the deal with a flower, another seat's discard passed at once, a
// pong, the own discard, a win on a discard, the result, continue and the
// next deal, then leaving; the player acts with the mouse and every request
// reaches the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/sivo_mj.h"
#include "support/mahjong_fixtures.h"
#include "support/shell_fixture.h"
#include "support/stage_game_fixtures.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace mahjong_gateway {

constexpr int kTable = 9;

class MahjongGateway : public vdtest::ShellFixture {
 protected:
  std::vector<std::string> TableRequests(vdtest::TestGateway& gw, size_t Count) {
    return AwaitRequests(gw, 152, Count);
  }
  static std::string Request(int Sub, std::initializer_list<int> Payload) {
    return vdtest::MjRequest(Sub, kTable, Payload);
  }
  static std::vector<std::string> Texts(const std::vector<int>& Tiles) {
    std::vector<std::string> out;
    for (int t : Tiles) out.push_back(MjTileText(t));
    return out;
  }
};

TEST_F(MahjongGateway, AHandFromTheDiceToTheNextDeal) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(vr_SceneCtrl && vr_Mans && vr_Mans->MyRole);
  vdtest::WriteStageGameArchives(dir);
  const int32_t own = vr_Mans->MyRole->FId;
  // The hall seated the own player third; the first seat deals.
  vdtest::SeatMahjongTable(*vr_SceneCtrl, {own + 1, own + 2, own, own + 3}, kTable, 15);
  vr_SceneCtrl->StartStageGame(38);
  ASSERT_NE(vr_SivoMj, nullptr);
  Frame();
  gw.TakeReceived();

  gw.SendMessage(184, vdtest::MjDice(2, 3, 4));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj && vr_SivoMj->FPhase == 0; }));

  // The deal holds flower 42: the table hands it in and gets 35 for it.
  gw.SendMessage(184, vdtest::MjDeal(own + 1, 1, {0, 0, 0, 0}, {2, 3, 4, 6, 6, 11, 12, 13, 21, 22, 29, 35, 42}));
  EXPECT_EQ(TableRequests(gw, 1), std::vector<std::string>{Request(43, {3, 42})});
  gw.SendMessage(184, vdtest::MjFlowers(3, {35}, {42}));

  // Seat 1 discards a 9 the own player can't use: passed at once.
  gw.SendMessage(184, vdtest::MjTurn(1, 60));
  gw.SendMessage(184, vdtest::MjDraw(1));
  gw.SendMessage(184, vdtest::MjDiscard(1, 9));
  EXPECT_EQ(TableRequests(gw, 1), std::vector<std::string>{Request(52, {3})});

  // Seat 2 discards a red dragon: the own player pongs it.
  gw.SendMessage(184, vdtest::MjTurn(2, 59));
  gw.SendMessage(184, vdtest::MjDraw(2));
  gw.SendMessage(184, vdtest::MjDiscard(2, 35));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj->FEnabled[3] == 1; }));
  ClickAt(570, 465);
  EXPECT_EQ(TableRequests(gw, 1), std::vector<std::string>{Request(47, {35})});
  gw.SendMessage(184, vdtest::MjPong(3, 35));
  gw.SendMessage(184, vdtest::MjTurn(3, 58));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj->FTurnSeat == 3; }));
  EXPECT_EQ(vr_SivoMj->FHands[0], Texts({2, 3, 4, 6, 6, 11, 12, 13, 21, 22, 29}));
  EXPECT_EQ(vr_SivoMj->FExposed[0], Texts({42, 35, 35, 35}));

  // The own discard: the 29, the last hand tile.
  ClickAt(384 + 21 * 10 + 8, 420);
  EXPECT_EQ(TableRequests(gw, 1), std::vector<std::string>{Request(49, {29})});
  gw.SendMessage(184, vdtest::MjDiscard(3, 29));

  // Seat 4 discards the 23 the hand waits for: hu.
  gw.SendMessage(184, vdtest::MjTurn(4, 57));
  gw.SendMessage(184, vdtest::MjDraw(4));
  gw.SendMessage(184, vdtest::MjDiscard(4, 23));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj->FWinReady == 1; }));
  ClickAt(470, 465);
  EXPECT_EQ(TableRequests(gw, 1),
            std::vector<std::string>{Request(44, {1, 10, 2, 3, 4, 6, 6, 11, 12, 13, 21, 22, 0, 4})});

  // The server's result and scores; the player continues.
  gw.SendMessage(184, vdtest::MjResult(3, 1, {4}, {{{{}, {1, 2, 3}}, {{7}, {8}}, {{35}, {2, 3, 4, 6, 6}}, {}}}));
  gw.SendMessage(184, vdtest::MjScores({-1, 0, 1, 0}));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj->FPhase == 2 && vr_SivoMj->FScoreHand[2] == 1; }));
  EXPECT_EQ(vr_SivoMj->FTaiCodes, std::vector<std::string>{"04"});
  EXPECT_EQ(vr_SivoMj->FSeats[0].HandScore, 1);
  ClickAt(665, 345);
  EXPECT_EQ(TableRequests(gw, 1), std::vector<std::string>{Request(51, {3, 1})});

  // The next deal clears the table first.
  gw.SendMessage(184, vdtest::MjDeal(own + 2, 1, {-1, 0, 1, 0}, {1, 1, 5, 9, 14, 17, 19, 24, 26, 28, 31, 33, 34}));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj->FPhase == 0; }));
  EXPECT_EQ(vr_SivoMj->FHands[0], Texts({1, 1, 5, 9, 14, 17, 19, 24, 26, 28, 31, 33, 34}));
  EXPECT_TRUE(vr_SivoMj->FExposed[0].empty());
  EXPECT_EQ(vr_SivoMj->FDealerSeat, 2);

  // Leaving: the request, then the server's command ends the game.
  ClickAt(740, 465);
  EXPECT_EQ(TableRequests(gw, 1), std::vector<std::string>{Request(51, {3, 3})});
  gw.SendMessage(184, vdtest::MjTableCommand(3));
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj == nullptr; }));
  EXPECT_NE(vr_SceneCtrl->FSceneKind, 3);
}

}  // namespace mahjong_gateway
