// The mahjong table through its host: seats, the claims the own tiles
// allow, the kong groups and chow picks, the drawing and every press of the
// table, on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/mahjong_fixtures.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The own man's server id. The other three seats in these tests use 5001 to 5003, so a mix-up of
// players shows at once.
constexpr int32_t kMjOwn = 5000;
constexpr int kMjTable = 9;

// Hands, exposed melds and picks are kept as tile texts, while rows and requests use numbers. This
// converts one to the other through MjTileText, so that the tests can compare in the table's own
// form.
std::vector<std::string> MjTexts(const std::vector<int>& Tiles) {
  std::vector<std::string> out;
  for (int t : Tiles) out.push_back(MjTileText(t));
  return out;
}

// A table started by the host with the own man in server seat 3 (the host
// of the table sits in seat 1), 15 seconds a move.
class MahjongTable : public ::testing::Test {
 protected:
  // The archives have to be on disk and the seats filled before the game starts. The closing Take
  // drops whatever the start sent, so a test's first Take holds only the requests of its own
  // presses.
  MahjongTable() {
    vdtest::WriteStageGameArchives(h.w.data);
    vdtest::SeatMahjongTable(h.w.scene, {5001, 5002, kMjOwn, 5003}, kMjTable, 15);
    h.w.scene.StartStageGame(38);
    h.w.Take();
  }
  TSIVO_Mj& mj() { return *vr_SivoMj; }
  // Each frame advances the test clock by 20 ms and then draws, so 50 frames make a second. The
  // loop stops when the game is gone, because mj() dereferences the global pointer.
  void Frames(int Count) {
    for (int i = 0; i < Count && vr_SivoMj; ++i) {
      h.w.ui.Advance(20);
      h.w.scene.DrawStageGame();
    }
  }
  // The pointer is moved to the spot first, then pressed and released there, as a real mouse would
  // do.
  void Press(int32_t X, int32_t Y, int32_t Button = 0) {
    h.w.scene.StageGameMouseMove(0, X, Y);
    h.w.scene.StageGameMouseDown(Button, 0, X, Y);
    h.w.scene.StageGameMouseUp(Button, 0, X, Y);
  }
  // Play with the own hand, the own turn and the given discards in the pool.
  void Play(const std::vector<int>& Hand, const std::vector<int>& Pool = {}, bool OwnTurn = true) {
    // Sets a hand in play with 5001 as dealer and four draws made. It leaves FExposed, FEnabled
    // and the last discarder alone and overwrites only as many discards as Pool holds, so a test
    // that reuses the table must reset those itself.
    mj().FPhase = 0;
    mj().FOwnSeat = 3;
    mj().FDealerId = 5001;
    mj().FDrawCount = 4;
    mj().FHands[0] = MjTexts(Hand);
    mj().FDrawnTile = 0;
    mj().FChowPick.clear();
    mj().FPicked.fill(0);
    // A discard is stored as units then tens: tile 26 becomes {6, 2}.
    for (size_t i = 0; i < Pool.size(); ++i) mj().FDiscards[i] = {Pool[i] % 10, Pool[i] / 10};
    mj().FTurnSeat = OwnTurn ? 3 : 4;
  }
  static std::string Request(int Sub, std::initializer_list<int> Payload = {}) {
    return vdtest::MjRequest(Sub, kMjTable, Payload);
  }
  // The left edge of own hand tile Q (no concealed kong).
  static int32_t TileX(int Q) { return 384 + 21 * Q + 5; }
  vdtest::StageHostWorld h{0};
};

TEST_F(MahjongTable, DisplayPositionsAndPortraits) {
  ASSERT_NE(vr_SivoMj, nullptr);
  EXPECT_EQ(mj().FOwnSeat, 3);
  EXPECT_EQ(mj().FTableNumber, kMjTable);
  EXPECT_EQ(mj().FSecondsLeft, 15);
  EXPECT_EQ(mj().FPhase, 1);
  // Positions count round the table from the own seat, which is position 1: from seat 3, seat 4 is
  // 2, seat 1 is 3 and seat 2 is 4.
  const std::vector<std::pair<int, int>> seatRows = {{3, 1}, {4, 2}, {1, 3}, {2, 4}};
  for (auto [seat, pos] : seatRows) EXPECT_EQ(mj().DisplayPos(seat), pos) << seat;
  // Several figures share a portrait, such as 128 and 138 for 5, while 1, 5 and 133 all give 1.
  const std::vector<std::pair<int, int>> portraitRows = {{2, 3},   {3, 3},   {12, 3},  {4, 4},   {128, 5},
                                                         {138, 5}, {129, 6}, {139, 6}, {130, 7}, {131, 8},
                                                         {132, 9}, {1, 1},   {5, 1},   {133, 1}};
  for (auto [figure, portrait] : portraitRows)
    EXPECT_EQ(TSIVO_Mj::PortraitOf(static_cast<uint8_t>(figure)), portrait) << figure;
}

TEST_F(MahjongTable, ClaimRows) {
  // One call of UpdateClaims: mode is its argument, the fields up to lastDiscarderPos are the
  // state before it, and the rest is expected. An addKongTile of 0 means that no add-kong may be
  // ready.
  struct Row {
    const char* name;
    int mode;
    std::vector<int> hand;
    std::vector<int> pool;
    int drawn = 0;
    std::vector<int> exposed = {};
    bool ownTurn = true;
    int ownLastDiscard = 0;
    int lastDiscarderPos = 2;
    std::vector<int> enabled = {};  // of 1, 2, 3, 4, 8
    int addKongTile = 0;
  };
  // Eleven different tiles, none of them from 1 to 9, so they add neither a pair nor a partner for
  // the discarded 5. With a row's two tiles they make the 13 that allow a chow.
  const std::vector<int> filler = {11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 33};
  // Extra brings the count from 13 to 14, which must switch the chow off. The hand is sorted
  // again, since the added tiles belong among the filler.
  auto with = [&](std::vector<int> Tiles, int Extra = 0) {
    Tiles.insert(Tiles.end(), filler.begin(), filler.end());
    if (Extra) Tiles.push_back(Extra);
    std::sort(Tiles.begin(), Tiles.end());
    return Tiles;
  };
  // Three 7s against a discarded 7 enable both pong (3) and kong (8). With the last discarder at
  // position 1, the own one, only the kong goes; the pong is barred by FOwnLastDiscard, which is 0
  // in that row.
  const std::vector<Row> rows = {
      {"chow below the discard, 13 tiles counted", 2, with({3, 4}), {5}, 0, {}, true, 0, 2, {4}},
      {"chow around the discard", 2, with({4, 6}), {5}, 0, {}, true, 0, 2, {4}},
      {"chow above the discard", 2, with({6, 7}), {5}, 0, {}, true, 0, 2, {4}},
      {"no chow with 14 tiles counted", 2, with({3, 4}, 35), {5}, 0, {}, true, 0, 2, {}},
      {"no chow on another seat's turn", 2, with({3, 4}), {5}, 0, {}, false, 0, 2, {}},
      {"no chow of honours", 2, {31, 32}, {33}, 0, {}, true, 0, 2, {}},
      {"pong", 2, {5, 5, 9}, {5}, 0, {}, false, 0, 2, {3}},
      {"no pong on the own last discard", 2, {5, 5, 9}, {5}, 0, {}, false, 5, 2, {}},
      {"kong on the discard", 2, {7, 7, 7}, {7}, 0, {}, false, 0, 2, {3, 8}},
      {"the own discard offers no kong", 2, {7, 7, 7}, {7}, 0, {}, false, 0, 1, {3}},
      {"concealed kong with the drawn tile", 3, {7, 7, 7, 9}, {}, 7, {}, true, 0, 2, {2}},
      {"four in the hand after the deal", 1, {2, 2, 2, 2}, {}, 0, {}, true, 0, 2, {2}},
      {"no concealed kong on a discard", 2, {2, 2, 2, 2}, {9}, 0, {}, true, 0, 2, {}},
      {"add-kong from the hand", 3, {12, 30}, {}, 0, {12, 12, 12}, true, 0, 2, {8}, 12},
      {"add-kong from the drawn tile", 3, {30}, {}, 12, {3, 4, 5, 12, 12, 12}, true, 0, 2, {8}, 12},
      {"no add-kong on another turn", 3, {12, 30}, {}, 0, {12, 12, 12}, false, 0, 2, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Play writes only the first discards, so an earlier row's pool would otherwise remain.
    mj().FDiscards.fill({});
    Play(r.hand, r.pool, r.ownTurn);
    mj().FDrawnTile = static_cast<uint8_t>(r.drawn);
    mj().FExposed[0] = MjTexts(r.exposed);
    mj().FOwnLastDiscard = static_cast<uint8_t>(r.ownLastDiscard);
    mj().FLastDiscarderPos = static_cast<uint8_t>(r.lastDiscarderPos);
    // All buttons start enabled, so a button missing from the result was switched off by
    // UpdateClaims and not merely left off.
    mj().FEnabled.fill(1);
    mj().UpdateClaims(static_cast<uint8_t>(r.mode));
    std::vector<int> enabled;
    // Button 2 is the concealed kong, 3 the pong, 4 the chow and 8 the kong on a discard or an
    // exposed triple. Button 1 must be off in every row.
    for (int b : {1, 2, 3, 4, 8})
      if (mj().FEnabled[static_cast<size_t>(b)]) enabled.push_back(b);
    EXPECT_EQ(enabled, r.enabled);
    EXPECT_EQ(mj().FAddKongReady, r.addKongTile != 0);
    if (r.addKongTile) {
      EXPECT_EQ(mj().FAddKongTile, r.addKongTile);
    }
  }
}

TEST_F(MahjongTable, KongGroupsAndChowChecks) {
  // Groups are inclusive index ranges in the hand. The drawn tile has no index there: three 7s
  // with a drawn 7 give {0, 2}, four in the hand give {0, 3}.
  struct GroupRow {
    std::vector<int> hand;
    int drawn;
    std::vector<std::pair<int, int>> groups;
  };
  const std::vector<GroupRow> groupRows = {
      {{7, 7, 7}, 7, {{0, 2}}},
      {{7, 7, 7, 7}, 0, {{0, 3}}},
      {{1, 1, 1, 1, 5, 5, 5, 5, 9}, 0, {{0, 3}, {4, 7}}},
      {{1, 1, 1, 1, 5, 5, 5}, 5, {{0, 3}, {4, 6}}},
      {{1, 2, 3}, 0, {}},
  };
  for (const GroupRow& r : groupRows) {
    Play(r.hand);
    mj().FDrawnTile = static_cast<uint8_t>(r.drawn);
    std::array<TSIVO_Mj::TKongGroup, 4> groups{};
    const uint8_t n = mj().FindKongGroups(groups);
    std::vector<std::pair<int, int>> found;
    // Only the first n entries are compared, as the array has room for four groups.
    for (uint8_t i = 0; i < n; ++i) found.push_back({groups[i].First, groups[i].Last});
    EXPECT_EQ(found, r.groups) << ::testing::PrintToString(r.hand);
  }
  struct ChowRow {
    int a, b, discard;
    bool valid;
  };
  const std::vector<ChowRow> chowRows = {{3, 4, 5, true}, {4, 3, 5, true},  {4, 6, 5, true},  {6, 7, 5, true},
                                         {7, 6, 5, true}, {3, 7, 5, false}, {5, 6, 5, false}, {28, 29, 27, true}};
  for (const ChowRow& r : chowRows) {
    mj().FDiscards.fill({});
    // The 9 lies before the discard in the pool, so the valid rows pass only if the later tile is
    // the one checked.
    Play({}, {9, r.discard});
    mj().FChowPick = MjTexts({r.a, r.b});
    EXPECT_EQ(mj().IsValidChow(2), r.valid) << r.a << " " << r.b << " " << r.discard;
  }
}

TEST_F(MahjongTable, ChowByButtonAndByPick) {
  // One fitting pair: the button alone sends the chow.
  Play({3, 4, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}, {5});
  // Of the pairs that make a run with 5 (3 4, 4 6, 6 7) this hand holds only the first, so there
  // is nothing to choose.
  mj().UpdateClaims(2);
  ASSERT_EQ(mj().FEnabled[4], 1);
  Press(610, 460);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(50, {5, 3, 4})});
  EXPECT_EQ(mj().FEnabled[4], 0);

  // Three fitting pairs: the player picks two tiles.
  Play({3, 4, 6, 7, 11, 13, 15, 17, 19, 21, 23, 25, 27}, {5});
  // Now all three pairs are in the hand, at indices 0 to 3, so the button can't decide alone.
  mj().UpdateClaims(2);
  // Empties the notices, so that the counts at the end cover only the presses from here on.
  h.w.Notices();
  Press(610, 460);
  const std::string ask = GBK("请先按\"吃牌钮\" ,再选出2张牌");
  Press(TileX(0), 420);  // 3
  EXPECT_EQ(mj().FChowPick, MjTexts({3}));
  EXPECT_EQ(mj().FPicked[0], 1);
  Press(TileX(0), 415);  // 3 again, now raised: dropped
  EXPECT_TRUE(mj().FChowPick.empty());
  EXPECT_EQ(mj().FPicked[0], 0);
  Press(TileX(0), 420);
  Press(TileX(3), 420);  // 3 and 7: no run with 5
  // A pair that makes no run clears both picks and sends nothing, so the next choice starts
  // afresh.
  EXPECT_TRUE(mj().FChowPick.empty());
  EXPECT_TRUE(h.w.Take().empty());
  Press(TileX(1), 420);  // 4
  Press(TileX(2), 420);  // 6
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(50, {5, 4, 6})});
  const std::vector<std::string> notices = h.w.Notices();
  // Seven presses: the button once and tiles six times, the second tile of each pair included.
  EXPECT_EQ(std::count(notices.begin(), notices.end(), ask), 7) << "on every press until two tiles are picked";
  EXPECT_EQ(std::count(notices.begin(), notices.end(), GBK("吃牌方式不合理")), 1);
}

TEST_F(MahjongTable, PongKongsAndDiscards) {
  // Pong: the button and the pair of the discard.
  Play({5, 5, 9}, {5}, false);
  // The turn is seat 4's here: a pong, unlike a chow, needs no own turn.
  mj().UpdateClaims(2);
  Press(560, 460);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(47, {5})});

  // Kong of the discard, armed by the kong button.
  Play({7, 7, 7, 9}, {7}, false);
  mj().UpdateClaims(2);
  Press(510, 460);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(45, {7})});
  // Before anybody drew only the dealer may kong.
  Play({7, 7, 7, 9}, {7}, false);
  // Play made 5001 the dealer, so with no draw counted the same hand that just sent a kong must
  // now send nothing.
  mj().FDrawCount = 0;
  mj().UpdateClaims(2);
  Press(510, 460);
  EXPECT_TRUE(h.w.Take().empty());

  // Add-kong.
  Play({12, 30});
  // Set after Play, which doesn't touch the exposed tiles; for the same reason it is cleared by
  // hand below.
  mj().FExposed[0] = MjTexts({12, 12, 12});
  mj().UpdateClaims(3);
  Press(510, 460);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(53, {3, 12})});
  mj().FExposed[0].clear();

  // Two concealed kong groups: a tile of neither does nothing, then a
  // tile of the second sends it.
  Play({1, 1, 1, 1, 5, 5, 5, 5, 9, 11, 13, 15, 17, 19});
  mj().UpdateClaims(3);
  ASSERT_EQ(mj().FEnabled[2], 1);
  // With groups at 0 to 3 and 4 to 7 the button only arms the choice. Index 8 is the 9, outside
  // both; index 5 is a 5 of the second group.
  Press(510, 460);
  Press(TileX(8), 420);
  EXPECT_TRUE(h.w.Take().empty()) << "neither a kong nor a discard";
  Press(TileX(5), 420);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(46, {5})});

  // Discards: the drawn tile, then a hand tile.
  Play({2, 3, 4, 6, 7, 8, 11, 12, 13, 21, 22, 23, 29});
  mj().FDrawnTile = 35;
  // The drawn tile stands 10 pixels apart after the 13 hand tiles, so the 12 lands 2 pixels inside
  // it.
  Press(384 + 21 * 13 + 12, 420);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(49, {35})});
  // Sending a discard doesn't end the turn locally, so a second press still sends.
  Press(TileX(12), 420);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(49, {29})});
  // Not the own turn: no discard.
  mj().FTurnSeat = 1;
  Press(TileX(12), 420);
  EXPECT_TRUE(h.w.Take().empty());
  // Leave.
  Press(740, 460);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(51, {3, 3})});
}

TEST_F(MahjongTable, HuSendsTheHand) {
  // A concealed kong of east, a self-drawn 7 completing the straight.
  Play({1, 1, 1, 2, 3, 4, 5, 6, 8, 9});
  // The kong is kept outside the hand. The ten hand tiles and the drawn 7 then make the pair 1 1
  // and the runs 1 2 3, 4 5 6 and 7 8 9.
  mj().FConcealedKongs[0] = MjTexts({31});
  mj().FMeldCount = 1;
  mj().FMeldKind[0] = 5;
  mj().FMeldTile[0] = 31;
  mj().FDrawnTile = 7;
  mj().CheckWin();
  ASSERT_EQ(mj().FWinReady, 1);
  ASSERT_EQ(mj().FTaiCodes, (std::vector<std::string>{"01", "20", "11", "38"}));
  Press(460, 460);
  // After the leading 8 come the count 11, the hand with the drawn 7 last and not sorted in, 1 and
  // 31 for the concealed kong, and the codes as numbers, "01" becoming 1.
  EXPECT_EQ(h.w.Take(),
            std::vector<std::string>{Request(44, {8, 11, 1, 1, 1, 2, 3, 4, 5, 6, 8, 9, 7, 1, 31, 1, 20, 11, 38})});
  EXPECT_EQ(mj().FWinReady, 0);
  Press(460, 460);
  EXPECT_TRUE(h.w.Take().empty()) << "once";
}

TEST_F(MahjongTable, PreGameStartAndResultButtons) {
  // Only the host's press on the dice box starts the table.
  Press(510, 270);
  EXPECT_TRUE(h.w.Take().empty());
  // The first table seat is the host's, and the press looks at the scene's seats as they are now.
  h.w.scene.FTableSeats = {kMjOwn, 5001, 5002, 5003};
  Press(510, 270);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(41)});
  Press(510, 270);
  EXPECT_TRUE(h.w.Take().empty());
  EXPECT_EQ(mj().FCountdownTicks, 5);

  mj().FPhase = 2;
  mj().FOwnSeat = 1;
  Press(660, 300, 1);  // the right button acts as the left one
  Press(660, 300);
  Press(660, 300);
  EXPECT_EQ(mj().FResultPage, 2);
  Press(660, 180);
  EXPECT_EQ(mj().FResultPage, 1);
  Press(600, 340);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(51, {1, 2})});
  Press(660, 340);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(51, {1, 1})});
  EXPECT_EQ(mj().FContinueSent, 1);
}

TEST_F(MahjongTable, TheHostsCountdownStartsTheTable) {
  h.w.scene.FTableSeats = {kMjOwn, 5001, 5002, 5003};
  // 200 frames are 4 seconds, too short for the five ticks; the 60 after them reach 5.2 seconds
  // and send the start.
  Frames(200);
  EXPECT_LT(mj().FCountdownTicks, 5);
  EXPECT_TRUE(h.w.Take().empty());
  Frames(60);
  EXPECT_EQ(mj().FCountdownTicks, 5);
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{Request(41)});
  // The counter is back at 5, but two more seconds must not send a second start.
  Frames(100);
  EXPECT_TRUE(h.w.Take().empty());
  // The dice, shown for 600 ms, then play.
  mj().OnDice(2, 5, 6);
  // 40 frames are 800 ms, past the time the dice are shown.
  Frames(40);
  EXPECT_EQ(mj().FPhase, 0);
  EXPECT_EQ(mj().FDice, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(MahjongTable, DrawsTheTilesAndButtons) {
  Play({3, 14, 27, 31});
  mj().FDrawnTile = 45;
  // Index 1 is display position 2, the right seat. The 52 in the middle is painted as the
  // face-down marker.
  mj().FExposed[1] = MjTexts({19, 52, 19});
  mj().FDiscards[0] = {6, 2};
  mj().FEnabled[3] = 1;
  Frames(1);
  const auto at = [](int32_t X, int32_t Y) { return BackBuffer.PixelAt(X, Y); };
  using vdtest::MjTileColour;
  // Samples lie 2 pixels inside each tile's left edge; the fourth hand tile starts at 384 + 63.
  EXPECT_EQ(at(386, 410), MjTileColour(1, 3));
  EXPECT_EQ(at(384 + 21 + 2, 410), MjTileColour(1, 14));
  EXPECT_EQ(at(384 + 63 + 2, 410), MjTileColour(1, 31));
  EXPECT_EQ(at(384 + 84 + 10 + 2, 410), MjTileColour(1, 45)) << "the drawn tile apart";
  EXPECT_EQ(at(386, 140), MjTileColour(1, 26)) << "the pool";
  EXPECT_EQ(at(730, 366), MjTileColour(2, 19)) << "the right seat's kong";
  EXPECT_EQ(at(730, 342), vdtest::MjSpriteColour("7mj")) << "its face-down marker";
  // The disabled picture of a button has the enabled one's colour plus 1.
  EXPECT_EQ(at(455, 455), vdtest::MjSpriteColour("hu") + 1) << "hu disabled";
  EXPECT_EQ(at(555, 455), vdtest::MjSpriteColour("pen")) << "pong enabled";
}

}  // namespace
