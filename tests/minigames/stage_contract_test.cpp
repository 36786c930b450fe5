// What the stage mini-game host keeps with every game: the play-area clip,
// the routing of each host call to the game's operation with the right kind
// of point, the start and end requests per id and the game-master results.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "features/minigames/big_eagle.h"
#include "features/minigames/bird.h"
#include "features/minigames/c_bee.h"
#include "features/minigames/c_fruit.h"
#include "features/minigames/enemy_fight.h"
#include "features/minigames/fly_stone.h"
#include "features/minigames/hit_light.h"
#include "features/minigames/jigsaw.h"
#include "features/minigames/keld_hos.h"
#include "features/minigames/marn_paper.h"
#include "features/minigames/player_jump.h"
#include "features/minigames/sivo_mj.h"
#include "features/minigames/stage_game.h"
#include "features/minigames/stage_player.h"
#include "features/minigames/vq_catch_fish_handle.h"
#include "features/minigames/vq_catch_man_handle.h"
#include "support/own_value_messages.h"
#include "support/stage_game_fixtures.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Braces pick the initializer-list constructor, so this is a message of two bytes, 138 then 15.
// Parentheses would read the first value as a repeat count instead.
const std::string kContractStart{static_cast<char>(138), 15};
const std::string kContractEnd{static_cast<char>(138), 19};
const std::string kContractFree{36, 5, 1};

// Both ends belong to the range, so 36 to 45 covers ten ids.
bool ContractIdIn(int32_t Id, int32_t First, int32_t Last) {
  return Id >= First && Id <= Last;
}

}  // namespace

// The rows fix the play area at x 74 to 714 and y 4 to 484, with the right and bottom edges
// outside it. A picture 50 wide at x 54 loses its first 20 columns: the source's left goes from 10
// to 30 and x moves to 74. At x 694 it would reach 744, so the source's right drops by 30 and x
// stays.
TEST(StageContractClip, PlayAreaRows) {
  struct Row {
    const char* name;
    int32_t x, y;
    TRect src;
    TRect out;
    int32_t newX, newY;
  };
  const TRect src{10, 20, 60, 60};  // 50 x 40
  const std::vector<Row> rows = {
      {"inside", 100, 100, src, {10, 20, 60, 60}, 100, 100},
      {"crossing the left edge", 54, 100, src, {30, 20, 60, 60}, 74, 100},
      {"crossing the top edge", 100, -16, src, {10, 40, 60, 60}, 100, 4},
      {"crossing the right edge", 694, 100, src, {10, 20, 30, 60}, 694, 100},
      {"crossing the bottom edge", 100, 464, src, {10, 20, 60, 40}, 100, 464},
      {"over a corner", 54, -16, src, {30, 40, 60, 60}, 74, 4},
      {"touching the left edge from outside", 24, 100, src, {0, 0, 0, 0}, 24, 100},
      {"fully below", 100, 484, src, {0, 0, 0, 0}, 100, 484},
      {"fully right", 800, 10, src, {0, 0, 0, 0}, 800, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The clip changes the position through its parameters, so each row works on copies and the
    // table stays as written.
    int32_t x = r.x, y = r.y;
    // Starts with values no row expects, so the empty rectangle of a picture wholly outside has to
    // be written by the clip itself.
    TRect out{1, 2, 3, 4};
    ClipToPlayArea(x, y, r.src, out);
    EXPECT_EQ(out, r.out);
    EXPECT_EQ(x, r.newX);
    EXPECT_EQ(y, r.newY);
  }
}

TEST(StageContractRouting, EachHostCallReachesItsOperation) {
  // The host calls with the mouse at (300, 200) on the screen, (226, 196) on
  // the play area; each row reads what the call changed in the game.
  struct Row {
    const char* what;
    std::vector<int32_t> ids;
    // The call acts through the host and the check reads the game's global afterwards, so one row
    // can serve several ids that run the same game.
    std::function<void(vdtest::StageHostWorld&)> call;
    std::function<void()> check;
  };
  auto tick = [](vdtest::StageHostWorld& h) { h.w.scene.UpdateStageGame(); };
  // The point is captured by value because the returned function runs long after these parameters
  // are gone. The first argument of the host call is the button, 0 for left and 1 for right.
  auto leftDown = [](int32_t X, int32_t Y) {
    return [X, Y](vdtest::StageHostWorld& h) { h.w.scene.StageGameMouseDown(0, 0, X, Y); };
  };
  const std::vector<int32_t> jigsaws{24, 33, 34, 35, 50};
  const std::vector<Row> rows = {
      {"the figure steers for the play-area point, held below its line", {3}, tick,
       [] {
         EXPECT_EQ(vr_StagePlayer->FDirX, 226 - vr_StagePlayer->FPrevX - 54);
         // At x 226 the line lies at 570 - 678 / 4 = 570 - 169 = 401 in whole numbers. The
         // pointer's own y, 196, is above that, so the figure heads for 401.
         EXPECT_EQ(vr_StagePlayer->FDirY, 570 - 3 * 226 / 4 - vr_StagePlayer->FPrevY - 72);
       }},
      {"the jumper walks for the play-area x", {4}, tick,
       [] { EXPECT_EQ(vr_PlayerJump->FOffset, 226 - vr_PlayerJump->FX - 42); }},
      {"the right button asks the jumper for a jump to the right", {4},
       [](vdtest::StageHostWorld& h) { h.w.scene.StageGameMouseDown(1, 0, 300, 200); },
       [] { EXPECT_EQ(vr_PlayerJump->FSecond, 1); }},
      {"a press before the paper's start holds nothing", {6, 26, 51, 63}, leftDown(300, 200),
       [] { EXPECT_EQ(vr_Paper->FHolding, 0); }},
      {"a press after it holds, the release lets go", {6, 26, 51, 63},
       [](vdtest::StageHostWorld& h) {
         // Set by hand so that the press counts at once, without running the game up to its start.
         vr_Paper->FStarted = 1;
         h.w.scene.StageGameMouseDown(0, 0, 300, 200);
         // Checked inside the call because the row's check only sees the state after the last
         // release, which would also pass if the press had never held.
         EXPECT_EQ(vr_Paper->FHolding, 1);
         h.w.scene.StageGameMouseUp(1, 0, 300, 200);
         EXPECT_EQ(vr_Paper->FHolding, 1) << "the right release is not the game's";
         h.w.scene.StageGameMouseUp(0, 0, 300, 200);
       },
       [] { EXPECT_EQ(vr_Paper->FHolding, 0); }},
      {"a press makes the rider leap", {8}, leftDown(300, 200), [] { EXPECT_EQ(vr_BigEagle->FLeaping, 1); }},
      {"the right button takes the needle", {16},
       [](vdtest::StageHostWorld& h) { h.w.scene.StageGameMouseDown(1, 0, 300, 200); },
       [] { EXPECT_EQ(vr_Hos->FTool, TKeld_Hos::kNeedle); }},
      {"a press on the tray's first slot picks its piece, on the screen", jigsaws, leftDown(360, 10),
       [] { EXPECT_EQ(vr_Jigsaw->FSelectedSlot, 0); }},
      {"the release on the board's first cell puts it there", jigsaws,
       [](vdtest::StageHostWorld& h) {
         // The release places whatever slot the press selected, so the two must come in this
         // order. Both points are screen points, without the 74 and 4 taken off.
         h.w.scene.StageGameMouseDown(0, 0, 360, 10);
         h.w.scene.StageGameMouseUp(0, 0, 40, 10);
       },
       [] {
         EXPECT_EQ(vr_Jigsaw->FBoard[0].Present, 1);
         // The piece must be the one the tray order lists first, since slot 0 was pressed.
         EXPECT_EQ(vr_Jigsaw->FBoard[0].Number, vr_Jigsaw->FOrder[0]);
       }},
  };
  vdtest::StageHostWorld h;
  for (const Row& row : rows) {
    for (int32_t id : row.ids) {
      SCOPED_TRACE(std::string(row.what) + ", game " + std::to_string(id));
      // One host world serves all rows, so it is armed again before each start.
      h.Rearm(18);
      h.w.scene.StartStageGame(id);
      // The tick passes no point of its own, so the pointer has to be in place before the row's
      // call.
      MenuHandler->FMouseX = 300;
      MenuHandler->FMouseY = 200;
      row.call(h);
      row.check();
    }
  }
}

TEST(StageContractRouting, FieldsTheHostWrites) {
  // The light and bird games take their points on the play area; the bird's
  // cursor follows the button.
  vdtest::StageHostWorld h;
  for (int32_t id : {2, 18, 46}) {
    h.Rearm(18);
    h.w.scene.StartStageGame(id);
    h.w.scene.StageGameMouseDown(0, 0, 300, 200);
    EXPECT_EQ(vr_HitLight->FAimX, 226) << id;
    EXPECT_EQ(vr_HitLight->FAimY, 196) << id;
  }
  h.Rearm(18);
  h.w.scene.StartStageGame(25);
  EXPECT_EQ(vr_Cursor->Shown(), 16);
  h.w.scene.StageGameMouseDown(0, 0, 300, 200);
  EXPECT_EQ(vr_Cursor->Shown(), 17);
  h.w.scene.StageGameMouseUp(0, 0, 310, 220);
  EXPECT_EQ(vr_Cursor->Shown(), 16);
  // The aim still holds the press point after the release. The release point has its own fields:
  // 310 - 74 = 236 and 220 - 4 = 216.
  EXPECT_EQ(vr_Bird->FAimX, 226);
  EXPECT_EQ(vr_Bird->FAimY, 196);
  EXPECT_EQ(vr_Bird->FReleaseX, 236);
  EXPECT_EQ(vr_Bird->FReleaseY, 216);
}

TEST(StageContractRequests, StartAndEndPerId) {
  vdtest::StageHostWorld h;
  for (int32_t id = 1; id <= 64; ++id) {
    SCOPED_TRACE(id);
    h.Rearm(26);
    // Empties the message list, so that what is taken after the start comes from the start alone.
    h.w.Take();
    h.w.scene.StartStageGame(id);
    const bool noStart = ContractIdIn(id, 36, 45) || ContractIdIn(id, 49, 51) || id == 55 || id == 56 ||
                         ContractIdIn(id, 61, 64);
    const std::vector<std::string> started = h.w.Take();
    // The emptiness test guards front(), as an id without a start request may send nothing at all.
    // Where the request is due, it must be the first message.
    EXPECT_EQ(!started.empty() && started.front() == kContractStart, !noStart);
    vr_GameResult = 0;
    h.w.scene.EndStageGame();
    std::vector<std::string> tail;
    if (ContractIdIn(id, 57, 59)) {
      tail = {kContractEnd};
    } else {
      // Not the same set as for the start: 50 and 51 send no start request but do send the end
      // request.
      const bool noEnd = ContractIdIn(id, 36, 45) || id == 49 || id == 55 || id == 56 || ContractIdIn(id, 61, 64);
      if (!noEnd) tail.push_back(kContractEnd);
      tail.push_back(kContractFree);
    }
    const std::vector<std::string> ended = h.w.Take();
    // Stops here if too few messages came, because the next line steps back from the end by the
    // tail's length.
    ASSERT_GE(ended.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(ended.end() - static_cast<std::ptrdiff_t>(tail.size()), ended.end()), tail);
    // The tail comparison ignores earlier messages, so this count over the whole list catches an
    // end request sent twice, or sent by an id that should send none.
    EXPECT_EQ(std::count(ended.begin(), ended.end(), kContractEnd), std::count(tail.begin(), tail.end(), kContractEnd));
  }
}

TEST(StageContractRequests, GameMasterResults) {
  // A lost game counts as won for a game master on the ids of the table;
  // 26 takes 10 and 46 takes 7, both a win for the effect.
  vdtest::StageHostWorld h;
  for (int32_t id : {3, 14, 16, 17, 22, 23, 25, 26, 27, 28, 30, 31, 32, 46}) {
    for (uint8_t gm : {0, 1}) {
      SCOPED_TRACE("game " + std::to_string(id) + " master " + std::to_string(gm));
      h.Rearm(26);
      // The flag arrives before the game starts and is sent for 0 as well, so a master's flag from
      // the previous pass cannot carry over.
      vdtest::ReceiveGameMasterFlag(gm);
      h.w.scene.StartStageGame(id);
      vr_GameResult = 0;
      h.w.scene.EndStageGame();
      // The whole list is compared, so exactly one result may run per game: 3 for the master, 4
      // for anyone else with the same lost game.
      EXPECT_EQ(h.Ran(), std::vector<int32_t>{gm ? 3 : 4});
    }
  }
}
