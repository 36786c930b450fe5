// The stage mini-game host: the start of a game, its results by the scene
// effect that started it, the too-soon rule, the end requests and the mouse
// routing to the game objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_game_board_form.h"
#include "features/minigames/bird.h"
#include "features/minigames/hit_light.h"
#include "features/minigames/jigsaw.h"
#include "features/minigames/keld_drink_wine.h"
#include "features/minigames/marn_paper.h"
#include "features/minigames/player_jump.h"
#include "features/minigames/poison.h"
#include "features/minigames/qe_carve_bee.h"
#include "features/minigames/sivo_mj.h"
#include "features/minigames/vq_catch_fish_handle.h"
#include "features/minigames/vq_catch_man_handle.h"
#include "features/minigames/vq_fire_toad_handle.h"
#include "features/tablegames/vq_dice_handle.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/item_rules_world.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "support/stage_game_fixtures.h"
#include "support/trigger_world.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "world/scene/scene_ctrl.h"

namespace {

const std::string kStart{static_cast<char>(138), 15};
const std::string kEnd{static_cast<char>(138), 19};
const std::string kFree{36, 5, 1};
constexpr uint16_t kJigsawItem = 58464;  // starts game 50 as the player's own

using HostWorld = vdtest::StageHostWorld;

}  // namespace

TEST(StageGameStart, KindRequestsAndHud) {
  HostWorld h;
  for (int32_t id = 1; id <= 64; ++id) {
    SCOPED_TRACE(id);
    h.Rearm(18);
    h.w.Take();
    h.w.noteForm.FDisplayMode = 3;
    h.w.scene.StartStageGame(id);
    EXPECT_EQ(h.w.scene.FStageGame, id);
    EXPECT_EQ(h.w.scene.FSavedSceneKind, 1);
    EXPECT_EQ(h.w.scene.FSceneKind, id == 17 ? 1 : 3) << "17 keeps the kind";
    EXPECT_EQ(h.w.noteForm.FDisplayMode, 1);
    const bool silent = (id >= 36 && id <= 45) || (id >= 49 && id <= 51) || id == 55 || id == 56 || id >= 61;
    std::vector<std::string> expected;
    if (!silent) expected = {kStart};
    if (id == 17) expected.push_back(std::string{static_cast<char>(148), 13});
    EXPECT_EQ(h.w.Take(), expected);
  }
}

TEST(StageGameStart, CreateArguments) {
  HostWorld h;
  h.w.scene.StartStageGame(34);
  ASSERT_NE(vr_Jigsaw, nullptr);
  EXPECT_EQ(vr_Jigsaw->FArgs, std::vector<int32_t>{2});
  EXPECT_EQ(vr_Jigsaw->FCount, 48) << "the host's start sets up the grid of mode 2";
  h.w.scene.EndStageGame();
  EXPECT_EQ(vr_Jigsaw, nullptr);

  // Game 5's birds by the level of art 2503.
  LearnedSkillEntry& art = h.w.role.FSkills[static_cast<size_t>(h.w.role.FSkillCount++)];
  art.SkillId = 2503;
  art.Level = 50;
  h.w.scene.StartStageGame(5);
  ASSERT_NE(vr_Bird, nullptr);
  EXPECT_EQ(vr_Bird->FArgs, std::vector<int32_t>{3});
  EXPECT_EQ(vr_GrabBirds.size(), 27u);
  EXPECT_EQ(vr_Cursor->Shown(), 16);
  Tvr_SceneCtrl::FreeStageGameObjects(5);

  // Game 6's paper by the level of art 3202: below 49 the level mod 40.
  art.SkillId = 3202;
  art.Level = 45;
  h.w.scene.StartStageGame(6);
  ASSERT_NE(vr_Paper, nullptr);
  EXPECT_EQ(vr_Paper->FArgs, std::vector<int32_t>{6});
  Tvr_SceneCtrl::FreeStageGameObjects(6);

  h.w.scene.StartStageGame(47);
  ASSERT_NE(vr_CatchMan, nullptr);
  EXPECT_EQ(vr_CatchMan->FArgs, std::vector<int32_t>{1});
}

TEST(StageGameEnd, ResultRows) {
  struct Row {
    const char* name;
    int32_t game;
    uint8_t kind;
    int32_t result;
    std::vector<int> report;  // the two bytes of request 110, empty: none
    std::vector<std::string> notices;
    std::vector<int32_t> ran;
    bool endRequest;
  };
  const std::vector<Row> rows = {
      {"7 with 200 reports 127", 7, 18, 200, {5, 127}, {GBK("毒术熟练度加") + "127"}, {}, false},
      {"7 with 3 shows 5", 7, 18, 3, {5, 3}, {GBK("毒术熟练度加") + "5"}, {}, false},
      {"2 with 4", 2, 18, 4, {1, 0}, {GBK("能力太差尚待加强")}, {}, false},
      {"2 with 9", 2, 18, 9, {1, 4}, {}, {}, false},
      {"1 won by a drill", 1, 18, 1, {4, 1}, {GBK("基本内功熟练度加10，酒醉度加最大的一半")}, {}, false},
      {"1 lost by an event", 1, 26, 0, {}, {}, {4}, true},
      {"6 by an event runs R + 2", 6, 26, 1, {}, {GBK("门派技能熟练度加10")}, {}, true},
      {"7 lost", 7, 18, 0, {}, {GBK("毒术比试落败，用毒一派的弟子都替你惋惜")}, {}, false},
      {"5 missed: no consolation of the client's own", 5, 18, 4, {6, 0}, {}, {}, false},
      {"5 with 18", 5, 18, 18, {6, 20}, {GBK("门派技能熟练度加20")}, {}, false},
      {"8 by an event", 8, 26, 9, {}, {}, {3}, true},
      {"26 with 10", 26, 26, 10, {}, {}, {3}, true},
      {"46 with 7", 46, 26, 7, {}, {}, {3}, true},
      {"49 with 24", 49, 26, 24, {}, {}, {4}, false},
      {"50 ends with the end request", 50, 26, 1, {}, {}, {}, true},
      {"51 ends with the end request", 51, 26, 1, {}, {}, {}, true},
      {"50 by a drill sends no end request", 50, 18, 1, {}, {}, {}, false},
      {"37 frees only", 37, 26, 1, {}, {}, {}, false},
      {"12", 12, 18, 6, {11, 6}, {GBK("基本身法熟练度加") + "6", GBK("门派技能熟练度加50")}, {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HostWorld h(r.kind);
    h.w.scene.StartStageGame(r.game);
    h.w.Take();
    vr_GameResult = r.result;
    h.w.scene.EndStageGame();
    std::vector<std::string> expected;
    if (!r.report.empty()) expected.push_back(h.Report(r.report[0], r.report[1]));
    if (r.endRequest) expected.push_back(kEnd);
    expected.push_back(kFree);
    EXPECT_EQ(h.w.Take(), expected);
    EXPECT_EQ(h.w.Notices(), r.notices);
    EXPECT_EQ(h.Ran(), r.ran);
    EXPECT_EQ(h.w.scene.FSceneKind, 1);
    EXPECT_EQ(h.w.scene.FGameEndTime, vr_NowTime);
    // The head effect is gone; a result event queued its own effect behind.
    EXPECT_EQ(h.w.scene.FEffectCount, static_cast<int32_t>(r.ran.size()));
  }
}

// The movement arts of the schools have no names here: the notice names
// the art's kind. The school is the one the server gives the own character.
TEST(StageGameEnd, SchoolArtsWithoutANameAreNamedByTheirKind) {
  struct Row {
    const char* name;
    uint16_t school;
    int32_t game, result;
    std::vector<std::string> notices;
  };
  const Row rows[] = {
      {"2 with 9 in school 19", 19, 2, 9, {GBK("门派轻功熟练度加17")}},
      {"2 with 9 in school 25", 25, 2, 9, {GBK("基本暗器熟练度加17")}},
      {"4 won in school 12", 12, 4, 1, {GBK("门派轻功熟练度加12")}},
      {"4 lost in school 19", 19, 4, 0, {GBK("基本轻功熟练度加3")}},
      {"8 in school 23", 23, 8, 4, {GBK("门派技能熟练度加40")}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HostWorld h(18);
    vdtest::ReceiveAttribute(65, r.school);
    h.w.scene.StartStageGame(r.game);
    h.w.Take();
    h.w.Notices();
    vr_GameResult = r.result;
    h.w.scene.EndStageGame();
    EXPECT_EQ(h.w.Notices(), r.notices);
  }
}

TEST(StageGameEnd, TwoGamesWithinTenSeconds) {
  HostWorld h(26);
  h.w.scene.StartStageGame(2);
  vr_GameResult = 11;
  h.w.scene.EndStageGame();
  EXPECT_EQ(h.w.Take(), (std::vector<std::string>{kStart, h.Report(1, 5), kEnd, kFree}));

  // The second game's end, 9,980 ms later: no result, the object freed, the
  // end request still sent.
  h.w.scene.AddPendingEffect(&h.w.AddNpc(39010, 2, "npc")).Kind = 26;
  h.w.scene.StartStageGame(7);
  vr_NowTime += 9980;
  vr_GameResult = 50;
  h.w.scene.EndStageGame();
  EXPECT_EQ(h.w.Take(), (std::vector<std::string>{kStart, kEnd, kFree}));
  EXPECT_EQ(vr_Poison, nullptr);
  EXPECT_EQ(vr_Cursor->Hidden, 0);
}

TEST(StageGameEnd, GameMasterResultsAndSharkGames) {
  HostWorld h(26);
  vdtest::ReceiveGameMasterFlag(1);
  h.w.scene.StartStageGame(49);
  vr_GameResult = 0;
  h.w.scene.EndStageGame();
  EXPECT_EQ(h.Ran(), std::vector<int32_t>{4}) << "forced 20 is below 25";
  // The forced result replaces the score the master made, a winning one too.
  HostWorld won(26);
  won.w.scene.StartStageGame(49);
  vr_GameResult = 30;
  won.w.scene.EndStageGame();
  EXPECT_EQ(won.Ran(), std::vector<int32_t>{4});

  // The shark games only send the end request: the effect stays.
  HostWorld s(26);
  s.w.scene.StartStageGame(58);
  s.w.Take();
  s.w.scene.EndStageGame();
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{kEnd});
  EXPECT_EQ(s.w.scene.FEffectCount, 1);
  EXPECT_EQ(s.w.scene.FGameEndTime, vr_NowTime - 20000);
}

TEST(StageGameEnd, BoardAndSceneGameSteps) {
  // The start and end request sets differ on 50 and 51; the board games only
  // free the player; a game master wins the scene games 23, 30 and 31.
  struct Row {
    int32_t id;
    bool gm;
    std::vector<std::string> start, end;
    std::vector<int32_t> ran;
  };
  const std::vector<Row> rows = {
      {23, true, {kStart}, {kEnd, kFree}, {3}},
      {23, false, {kStart}, {kEnd, kFree}, {4}},
      {30, true, {kStart}, {kEnd, kFree}, {3}},
      {31, true, {kStart}, {kEnd, kFree}, {3}},
      {36, true, {}, {kFree}, {}},
      {50, false, {}, {kEnd, kFree}, {}},
      {51, false, {}, {kEnd, kFree}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    HostWorld h(26);
    vdtest::ReceiveGameMasterFlag(row.gm ? 1 : 0);
    h.w.scene.StartStageGame(row.id);
    EXPECT_EQ(h.w.Take(), row.start);
    vr_GameResult = 0;
    h.w.scene.EndStageGame();
    EXPECT_EQ(h.w.Take(), row.end);
    EXPECT_EQ(h.Ran(), row.ran);
    EXPECT_EQ(h.w.scene.FSceneKind, 1);
  }
}

TEST(StageGameEnd, WithoutAHeadEffect) {
  // The queue was emptied meanwhile: no result of the rows that read the
  // effect, nothing popped, the objects still freed.
  HostWorld h(0);
  h.w.scene.StartStageGame(1);
  h.w.Take();
  vr_GameResult = 1;
  h.w.scene.EndStageGame();
  EXPECT_EQ(h.w.Take(), (std::vector<std::string>{kEnd, kFree}));
  EXPECT_TRUE(h.w.Notices().empty());
  EXPECT_EQ(vr_DrinkWine, nullptr);
}

TEST(StageGameEnd, PlayerStartedGameAborts) {
  HostWorld h;
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  // The jigsaw item: the player starts game 50 himself.
  vdtest::ScopedItemRecords items({vdtest::MakeRuleItem(kJigsawItem, 20, 0, 0, 0)});
  vdtest::UseItemFromBag(kJigsawItem);
  ASSERT_EQ(h.w.scene.FStageGame, 50);
  ASSERT_EQ(panel.FOwnStart, 1);
  ASSERT_NE(vr_Jigsaw, nullptr);
  h.w.Take();
  vr_GameResult = 50;
  h.w.scene.EndStageGame();
  // Aborted: no result, the free report (the game hall's flag, which would
  // hold it back, has no writer and stays 0).
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{kFree});
  EXPECT_EQ(vr_Jigsaw, nullptr);
  EXPECT_EQ(h.w.scene.FSceneKind, 1);
  EXPECT_EQ(h.w.scene.FEffectCount, 1) << "not a scene effect's game";
  EXPECT_EQ(panel.FOwnStart, 0);
  EXPECT_EQ(panel.FGameHall, 0);
  vr_CommandForm = nullptr;
}

TEST(StageGameEnd, AGameChosenOnTheHouseBoardTakesTheShortEnd) {
  HostWorld h;
  Ttolv_homeHandle home;
  vr_HomeHandle = &home;
  OpenGameBoard();
  ASSERT_NE(vr_GameBoardForm, nullptr);
  EXPECT_EQ(home.FGameBoardOpen, 1);
  // Line 2 of the board at (100, 50): " 2. 点穴".
  vr_GameBoardForm->LeftButtonDown(0, 100 + 40, 50 + 88 + 20 + 4);
  EXPECT_EQ(vr_GameBoardForm, nullptr) << "the choice closes the board";
  EXPECT_EQ(h.w.scene.FStageGame, 2);
  h.w.Take();
  vr_GameResult = 1;
  h.w.scene.EndStageGame();
  EXPECT_EQ(h.w.Take(), std::vector<std::string>{kFree}) << "no reward, no end request";
  EXPECT_EQ(home.FGameBoardOpen, 0);
  EXPECT_EQ(h.w.scene.FSceneKind, 1);
  if (MenuHandler) MenuHandler->ProcessQueues();
  vr_HomeHandle = nullptr;
}

// The house game board closed by its cancel button chose no game: the next
// game, one a scene effect starts, takes its full end (its result, the end
// request, the effect it held dropped) and the scene runs effects again.
TEST(StageGameEnd, ACancelledHouseBoardLeavesTheNextSceneGameItsFullEnd) {
  HostWorld h(26);
  Ttolv_homeHandle home;
  vr_HomeHandle = &home;
  // The cancel button's picture, both frames opaque, in either glyph set.
  h.w.ui.canvas().AddPicture("flw003", 96, 20);
  h.w.ui.canvas().AddPicture("flw003s", 96, 20);
  OpenGameBoard();
  ASSERT_NE(vr_GameBoardForm, nullptr);
  h.w.ui.Frame();
  // The cancel button at (220, 350) of the board at (100, 50), 48 x 20.
  h.w.ui.Click(100 + 220 + 10, 50 + 350 + 10);
  h.w.ui.Frame();
  EXPECT_EQ(vr_GameBoardForm, nullptr) << "the cancel closes the board";

  // The head effect (kind 26, number 23) starts game 23 in the next frame.
  h.w.scene.FEffects.front()->Number = 23;
  h.w.scene.RunEffect();
  ASSERT_EQ(h.w.scene.FStageGame, 23);
  ASSERT_EQ(h.w.scene.FSceneKind, 3);
  h.w.Take();
  vr_GameResult = 0;
  h.w.scene.EndStageGame();
  EXPECT_EQ(h.w.Take(), (std::vector<std::string>{kEnd, kFree}));
  EXPECT_EQ(h.Ran(), std::vector<int32_t>{4}) << "the result event of a lost game";
  // The result event queued effects of its own behind; the game's is gone.
  EXPECT_TRUE(h.w.scene.FEffects.empty() || h.w.scene.FEffects.front()->Kind != 26)
      << "the effect that started the game is dropped";
  EXPECT_EQ(h.w.scene.FEffectRunning, 0) << "the scene takes the next effect";
  vr_HomeHandle = nullptr;
}

// A stage game not started from the game hall finds no saved background
// mode, so the work is not taken up again when it ends.
TEST(StageGameEnd, WithoutAResumeCodeTheWorkStaysStopped) {
  HostWorld h;
  vdtest::ScopedItemKinds items({{45010, 21}});
  vdtest::FillRoleBag(h.w.role, 3, {{45010, 0x0102, 9, 0}});
  h.w.role.FWorkState = 5;
  h.w.role.FAutoWorkState = 2;
  h.w.role.FToolId = 45010;
  const int32_t shown = vr_Cursor->Shown();
  h.w.scene.StartStageGame(2);
  h.w.scene.EndStageGame();
  EXPECT_EQ(h.w.role.FAutoToolId, 0);
  EXPECT_EQ(vr_Cursor->Shown(), shown);
  EXPECT_EQ(vr_Cursor->SuspendMode, 0);
}

TEST(StageGameMouse, RoutingPerGame) {
  HostWorld h;
  // (100, 200) on the screen is (26, 196) in the play area.
  h.w.scene.StartStageGame(1);
  h.w.scene.StageGameMouseDown(0, 0, 100, 200);
  EXPECT_EQ(vr_DrinkWine->FPressed, 1);
  h.w.scene.StageGameMouseUp(0, 0, 100, 200);
  EXPECT_EQ(vr_DrinkWine->FReleased, 1);
  EXPECT_EQ(vr_DrinkWine->FPressed, 0);
  Tvr_SceneCtrl::FreeStageGameObjects(1);

  h.w.scene.StartStageGame(7);
  h.w.scene.StageGameMouseDown(0, 0, 100, 200);
  h.w.scene.StageGameMouseUp(0, 0, 110, 210);
  EXPECT_EQ(vr_Poison->FPressX, 26);
  EXPECT_EQ(vr_Poison->FPressY, 196);
  EXPECT_EQ(vr_Poison->FReleaseX, 36);
  EXPECT_EQ(vr_Poison->FReleaseY, 206);
  EXPECT_EQ(vr_Poison->FPressed, 0);
  Tvr_SceneCtrl::FreeStageGameObjects(7);

  h.w.scene.StartStageGame(4);
  h.w.scene.StageGameMouseDown(0, 0, 100, 200);
  h.w.scene.StageGameMouseDown(1, 0, 100, 200);
  EXPECT_EQ(vr_PlayerJump->FJump, 1);
  EXPECT_EQ(vr_PlayerJump->FSecond, 1);
  vr_PlayerJump->FJump = vr_PlayerJump->FSecond = 0;  // no jump to move the jumper
  MenuHandler->FMouseX = 300;
  h.w.scene.UpdateStageGame();
  EXPECT_EQ(vr_PlayerJump->FOffset, 226 - vr_PlayerJump->FX - 42) << "the mouse x on the play area";
  Tvr_SceneCtrl::FreeStageGameObjects(4);

  h.w.scene.StartStageGame(9);
  vr_Needle->FGrabRect = TRect{90, 180, 130, 220};
  h.w.scene.StageGameMouseDown(0, 0, 100, 200);
  EXPECT_EQ(vr_CarveBee->FGrabbed, 1);
  EXPECT_EQ(vr_CarveBee->FGrabOffsetX, 110 - 100 - 55);
  EXPECT_EQ(vr_CarveBee->FGrabOffsetY, 200 - 200 - 41);
  h.w.scene.StageGameMouseUp(0, 0, 100, 200);
  EXPECT_EQ(vr_CarveBee->FGrabbed, 0);
  Tvr_SceneCtrl::FreeStageGameObjects(9);

  h.w.scene.StartStageGame(11);
  h.w.scene.StageGameMouseDown(0, 4, 100, 200);
  h.w.scene.StageGameMouseMove(0, 101, 201);
  EXPECT_EQ(vr_CatchFish->FHolding, 1);
  h.w.scene.StageGameMouseUp(0, 0, 102, 202);
  EXPECT_EQ(vr_CatchFish->FHolding, 0);
  Tvr_SceneCtrl::FreeStageGameObjects(11);

  h.w.scene.StartStageGame(15);
  h.w.scene.StageGameMouseDown(1, 0, 100, 200);
  EXPECT_EQ(vr_FireToad->FPose, 0) << "right presses do not reach the fire toad";
  h.w.scene.StageGameMouseDown(0, 0, 100, 200);
  EXPECT_EQ(vr_FireToad->FPose, 1);
  h.w.scene.StageGameMouseMove(0, 101, 201);
  h.w.scene.StageGameMouseUp(0, 0, 102, 202);
  EXPECT_EQ(vr_FireToad->FPose, 0);
  Tvr_SceneCtrl::FreeStageGameObjects(15);

  // The mahjong table takes the right button as the left one (its result
  // page arrows), and only the left release.
  h.w.scene.StartStageGame(38);
  vr_SivoMj->FPhase = 2;
  vr_SivoMj->FOwnSeat = 1;
  h.w.scene.StageGameMouseMove(0, 660, 300);
  h.w.scene.StageGameMouseDown(1, 0, 100, 200);
  EXPECT_EQ(vr_SivoMj->FDownPressed, 1);
  EXPECT_EQ(vr_SivoMj->FResultPage, 1);
  h.w.scene.StageGameMouseUp(1, 1, 102, 202);
  EXPECT_EQ(vr_SivoMj->FDownPressed, 1);
  h.w.scene.StageGameMouseUp(0, 1, 102, 202);
  EXPECT_EQ(vr_SivoMj->FDownPressed, 0);
  Tvr_SceneCtrl::FreeStageGameObjects(38);

  h.w.scene.StartStageGame(33);
  h.w.scene.StageGameMouseDown(0, 0, 440, 10);
  EXPECT_EQ(vr_Jigsaw->FSelectedSlot, 1) << "the tray's second slot, on the screen";

  // Outside scene kind 3 the hooks do nothing.
  h.w.scene.FSceneKind = 1;
  h.w.scene.StageGameMouseUp(0, 0, 40, 10);
  EXPECT_EQ(vr_Jigsaw->FSelectedSlot, 1);
}

TEST(StageGameMouse, ChatLineClickFocusesTheEditor) {
  HostWorld h;
  h.w.controlBar.Visible = 1;
  h.w.scene.StartStageGame(21);
  MenuHandler->FFocus = nullptr;
  h.w.scene.StageGameMouseDown(0, 0, 300, 585);
  EXPECT_EQ(MenuHandler->FFocus, &h.w.controlBar.ChatEdit);
  MenuHandler->FFocus = nullptr;
  h.w.scene.StageGameMouseDown(0, 4, 300, 585);
  EXPECT_EQ(MenuHandler->FFocus, nullptr) << "Ctrl held: the windows take the click";
}

TEST(DiceTable, HandlerByDiceKind) {
  HostWorld h;
  TVQ_DiceHandle single;
  TVQ_MultiDiceHandle team;
  vr_DiceHandle = &single;
  vr_MultiDiceHandle = &team;
  single.FThrowButton.Pressed = team.FThrowButton.Pressed = 1;
  h.w.scene.FDiceKind = 1;
  h.w.scene.DiceMouseUp(0, 0, 7, 8);
  EXPECT_EQ(team.FThrowButton.Pressed, 0);
  EXPECT_EQ(single.FThrowButton.Pressed, 1);
  h.w.scene.FDiceKind = 0;
  h.w.scene.DiceMouseMove(0, 9, 9);
  EXPECT_EQ(single.FMouseX, 9);
  h.w.scene.FDiceKind = 2;
  h.w.scene.DiceMouseMove(0, 5, 5);
  EXPECT_EQ(single.FMouseX, 9);
  vr_DiceHandle = nullptr;
  vr_MultiDiceHandle = nullptr;
}
