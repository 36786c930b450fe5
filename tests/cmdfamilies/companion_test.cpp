// The panel's pet, mercenary, porter and house actions (2015..2037 of tab 2) through the
// dispatcher: their checks in order and what each sends or opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "data/mercenary_kind_table.h"
#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/housing/home_att_form.h"
#include "platform/code_page.h"
#include "support/cmd_family_world.h"
#include "support/gamehall_fixtures.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "windows/items/marn_form.h"
#include "windows/social/qe_mercenary_form.h"

namespace {

using vdtest::CmdFamilyWorld;

std::string CompanionReq(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// The practice window opened as its item opens it (shown), with a practice
// running as an accepted row click leaves it, and its cursor armed.
void StartPractice() {
  vr_DrillWugon = new TMarn_DrillWugon();
  vr_DrillWugon->FillSkillList(0);
  vr_DrillWugon->FIdle = 0;
  vr_Cursor->SetKind(45);
}

// What a practice step answers with (code 112).
std::string PracticeResult() {
  return vdtest::PayloadBuilder().Word(500).Word(90).Word(1201).Word(31).DWord(700);
}

struct CompanionRow {
  const char* name;
  int32_t command;  // panel id
  std::function<void(CmdFamilyWorld&)> state;
  std::string notice;             // the last notice; "" none at all
  std::vector<std::string> sent;  // every request queued
};

TEST(CompanionCommands, ChecksAndRequests) {
  const auto none = [](CmdFamilyWorld&) {};
  const std::vector<CompanionRow> rows = {
      {"book boy at exactly 1000",
       2026,
       [](CmdFamilyWorld& w) { w.role.FMoney = 1000; },
       "",
       {CompanionReq({158, 55, 1})}},
      {"book boy at 999", 2026, [](CmdFamilyWorld& w) { w.role.FMoney = 999; }, GBK("金钱不足 无法雇用书僮"), {}},
      {"book boy twice",
       2026,
       [](CmdFamilyWorld& w) {
         w.role.FMoney = 5000;
         w.role.FBookBoy = 1;
       },
       GBK("已经有雇用书僮了"),
       {}},
      {"2037 without a book boy", 2027, none, "", {}},
      {"2037 with a book boy", 2027, [](CmdFamilyWorld& w) { w.role.FBookBoy = 1; }, "", {CompanionReq({158, 55, 2})}},
      {"a servant's 2034 without a servant",
       2025,
       [](CmdFamilyWorld& w) { w.SetOwn(5000, 12); },
       "",
       {CompanionReq({158, 53})}},
      {"a servant's 2034 with one",
       2025,
       [](CmdFamilyWorld& w) {
         w.SetOwn(5000, 140);
         w.professions.FPorterHired = 1;
       },
       GBK("脚夫功能已取消"),
       {CompanionReq({158, 53})}},
      {"a servant's 2033",
       2024,
       [](CmdFamilyWorld& w) { w.SetOwn(5000, 12); },
       GBK("已经成功雇用仆人了"),
       {CompanionReq({158, 52})}},
      {"a porter's 2034 without one", 2025, none, "", {}},
      {"2033 with a porter hired",
       2024,
       [](CmdFamilyWorld& w) { w.professions.FPorterViaBank = 1; },
       GBK("脚夫雇用中..."),
       {}},
      {"2033 on map 9120", 2024, [](CmdFamilyWorld& w) { w.scene.FMapId = 9120; }, GBK("此处不可使用脚夫指令"), {}},
      {"2033 in a party", 2024, [](CmdFamilyWorld& w) { w.JoinTeam(6009); }, GBK("目前状态无法使用"), {}},
      {"2033 after the party was disbanded",
       2024,
       [](CmdFamilyWorld& w) {
         w.JoinTeam(6009);
         w.DisbandTeam(6009);
       },
       "",
       {CompanionReq({158, 37})}},
      {"2033 sends 158, 37", 2024, none, "", {CompanionReq({158, 37})}},
      {"2023 pays the house tax", 2030, none, "", {CompanionReq({158, 24})}},
      {"2025 the refuse list", 2022, none, "", {CompanionReq({163, 3})}},
      {"2017 without a Q-pet", 2017, none, GBK("目前无Q宝跟随,无法使用此指令"), {}},
      {"2019 without a mercenary", 2019, none, GBK("目前无佣兵跟随,无法使用此指令"), {}},
      {"2015 outside the begging school", 2015, none, GBK("你不是乞讨门派的弟子,无法乞讨"), {}},
      {"2020 with too little 精",
       2020,
       [](CmdFamilyWorld& w) {
         w.SetOwnSchool(10);
         w.role.FEssence = 19;
       },
       GBK("精不足"),
       {}},
      {"2024 in a party", 2021, [](CmdFamilyWorld& w) { w.JoinTeam(6009); }, GBK("组队中 无法进入小游戏"), {}},
      {"2024 aboard a ship", 2021, [](CmdFamilyWorld& w) { w.role.FShip = 3; }, GBK("目前状态无法使用"), {}},
  };
  for (const CompanionRow& row : rows) {
    SCOPED_TRACE(row.name);
    CmdFamilyWorld w;
    row.state(w);
    w.Sent();
    w.Run(row.command);
    if (row.notice.empty())
      EXPECT_TRUE(w.Notices().empty()) << w.LastNotice();
    else
      EXPECT_EQ(w.LastNotice(), row.notice);
    EXPECT_EQ(w.Sent(), row.sent);
  }
}

TEST(CompanionCommands, BookBoyFlagFollowsHireAndDismissal) {
  CmdFamilyWorld w;
  w.role.FMoney = 1000;
  w.Run(2026);
  EXPECT_EQ(w.role.FBookBoy, 1);
  w.Run(2027);
  EXPECT_EQ(w.role.FBookBoy, 0);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{CompanionReq({158, 55, 1}), CompanionReq({158, 55, 2})}));
}

TEST(CompanionCommands, APortersDismissalTellsTwiceAndForgetsHisGoods) {
  CmdFamilyWorld w;
  w.professions.FPorterViaBank = 2;
  w.professions.FPorterTick = 3500;
  w.professions.FPorterItems[1] = {40001, 3, 2};
  w.Run(2025);
  EXPECT_EQ(w.professions.FPorterViaBank, 0);
  EXPECT_EQ(w.professions.FPorterTick, 0u);
  EXPECT_EQ(w.professions.FPorterItems[1].ItemId, 0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{CompanionReq({158, 38})});
  // The request builder's own line, then the command's notice.
  const std::vector<std::string> log = w.LogMessages();
  bool builderLine = false;
  for (const std::string& line : log) builderLine |= line.find(GBK("脚夫功能已取消")) != std::string::npos;
  for (const std::string& n : w.Notices()) builderLine |= n == GBK("脚夫功能已取消");
  EXPECT_TRUE(builderLine);
  EXPECT_EQ(w.LastNotice(), GBK("成功取消雇用脚夫"));
}

TEST(CompanionCommands, PorterMenuOffersBankAndStrongBox) {
  CmdFamilyWorld w;
  w.Run(2024);
  ASSERT_TRUE(w.choice.FShown);
  EXPECT_EQ(w.choice.FPicName, "add009");
  EXPECT_EQ(w.choice.FTitle, GBK("请选择要存放的方式"));
  EXPECT_EQ(w.choice.FLines, (std::vector<std::string>{GBK("1.存放钱庄"), GBK("2.存放保险箱")}));
  EXPECT_EQ(w.choice.FTitleColor, 31);
  EXPECT_EQ(w.choice.FLineColor, 2113);
  EXPECT_EQ(w.choice.FTextTop, 56);
  // Without a strong box the second line is refused and nothing changes.
  w.choice.OnChoose(2);
  EXPECT_EQ(w.LastNotice(), GBK("你没有保险箱"));
  EXPECT_EQ(w.professions.FPorterViaBank, 0);
  w.choice.OnChoose(1);
  EXPECT_EQ(w.professions.FPorterViaBank, 1);
}

// The two ways stand 25 pixels in from the window's left edge whatever
// indent the shared window's previous user left; a click on the start of
// the first way, left of where a centred line would begin, takes it.
TEST(CompanionCommands, PorterWaysStartTwentyFivePixelsInAndTakeAClickThere) {
  CmdFamilyWorld w;
  w.choice.FIndent = 72;  // as a list shown before leaves it
  w.Run(2024);
  ASSERT_TRUE(w.choice.FShown);
  w.ui.Frame();
  EXPECT_EQ(w.choice.RowRect(1).Left, 300 + 25);
  w.ui.Click(300 + 28, 200 + 56 + 5);
  EXPECT_FALSE(w.choice.FShown);
  EXPECT_EQ(w.professions.FPorterViaBank, 1);
}

TEST(CompanionCommands, AffectionKeepsAwayFromTheMapEdges) {
  struct Spot {
    int32_t x, y;
    bool sent;
  };
  for (const Spot& s : {Spot{149, 500, false}, Spot{150, 500, true}, Spot{1850, 500, true}, Spot{1851, 500, false},
                        Spot{500, 149, false}, Spot{500, 1850, true}}) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    CmdFamilyWorld w;
    w.role.FGender = 1;
    w.role.FEssence = 50;
    w.PlaceOwnMan(s.x, s.y, 1000);
    w.Sent();
    w.Run(2023);
    if (s.sent) {
      EXPECT_EQ(w.Sent(), std::vector<std::string>{CompanionReq({163, 13})});
    } else {
      EXPECT_TRUE(w.Sent().empty());
      EXPECT_EQ(w.LastNotice(), GBK("此位置不行"));
    }
  }
}

TEST(CompanionCommands, AffectionAboardMeasuresTheShipPosition) {
  CmdFamilyWorld w;
  w.role.FGender = 2;
  w.role.FSpirit = 50;
  w.role.FShip = 7;
  w.PlaceOwnMan(1000, 1000, 1000);
  w.ownMan.FSeaX = 100;
  w.ownMan.FSeaY = 1000;
  w.Sent();
  w.Run(2023);
  EXPECT_EQ(w.LastNotice(), GBK("此位置不行"));
  w.ownMan.FSeaX = 300;
  w.Run(2023);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{CompanionReq({163, 13})});
}

TEST(CompanionCommands, AffectionNeedsFiftyOfTheSexesValue) {
  CmdFamilyWorld w;
  w.role.FGender = 2;
  w.role.FSpirit = 49;
  w.Run(2023);
  EXPECT_EQ(w.LastNotice(), GBK("神不足,无法使用"));
  w.role.FSpirit = 50;
  w.role.FStatusCounters[9] = 31;
  w.Run(2023);
  EXPECT_EQ(w.LastNotice(), GBK("昏迷中......"));
  EXPECT_TRUE(w.Sent().empty());
}

TEST(CompanionCommands, HouseWindowOnlyInsideTheHouseMaps) {
  for (int32_t map : {23946, 23947, 24001}) {
    SCOPED_TRACE(map);
    CmdFamilyWorld w;
    w.homes.FHouseOwnerId = 5000;
    w.PlaceOwnMan(320, 240, static_cast<uint16_t>(map));
    w.Run(2029);
    if (map == 23947) {
      EXPECT_EQ(w.LastNotice(), GBK("目前你不在家里面或没有任何房子 无法使用此指令"));
      EXPECT_EQ(vr_HomeAttForm, nullptr);
    } else {
      ASSERT_NE(vr_HomeAttForm, nullptr);
      EXPECT_EQ(vr_HomeAttForm->Visible, 1);
    }
  }
}

TEST(CompanionCommands, HouseOfAnotherOwnerOrLetToAnother) {
  CmdFamilyWorld w;
  w.PlaceOwnMan(320, 240, 23100);
  w.homes.FHouseOwnerId = 6000;
  w.Run(2029);
  EXPECT_EQ(w.LastNotice(), GBK("你不是屋主 无法使用此指令"));
  w.homes.FHouseOwnerId = 5000;
  w.homes.FHouseTenantId = 6001;
  w.Run(2029);
  EXPECT_EQ(w.LastNotice(), GBK("此屋已出租...你不是租贷人 无法使用此指令"));
  // The tenant himself may look, whoever owns it.
  w.homes.FHouseOwnerId = 6000;
  w.homes.FHouseTenantId = 5000;
  w.Run(2029);
  ASSERT_NE(vr_HomeAttForm, nullptr);
  EXPECT_EQ(vr_HomeAttForm->Visible, 1);
}

TEST(CompanionCommands, HouseTaxMarksThePanelsQuestion) {
  CmdFamilyWorld w;
  w.Run(2030);
  EXPECT_EQ(w.homes.FWantOwnPlots, 1);
}

TEST(CompanionCommands, GameHallWithThePracticeWindowOpenResetsTheCursor) {
  CmdFamilyWorld w;
  vr_DrillWugon = new TMarn_DrillWugon();
  vr_Cursor->SetKind(45);
  w.Run(2021);
  EXPECT_EQ(vr_Cursor->Kind, 0);
  EXPECT_EQ(vr_Cursor->SuspendMode, 1);
  ASSERT_NE(vr_CasinoMenu, nullptr);
  EXPECT_EQ(vr_CasinoMenu->FKind, 1);
  EXPECT_TRUE(vr_CasinoMenu->Visible);
}

// A practice result (code 112) while the hall holds the practice aside
// leaves the cursor as the hall left it; once the hall is closed, the next
// result arms the practice cursor again.
TEST(CompanionCommands, APracticeResultInTheGameHallLeavesTheCursorAlone) {
  CmdFamilyWorld w;
  StartPractice();
  const std::string result = PracticeResult();
  w.Run(2021);
  ASSERT_EQ(vr_Cursor->SuspendMode, 1);
  w.stage.DispatchMessage(112, result);
  EXPECT_EQ(vr_Cursor->Kind, 0) << "the hall's arrow stays";
  EXPECT_EQ(vr_Cursor->ActionMode, 0);
  // Closing the hall gives the practice cursor back; a result after a reset
  // of the cursor arms it again.
  vr_CasinoMenu->Close();
  ASSERT_EQ(vr_Cursor->SuspendMode, 0);
  ASSERT_EQ(vr_Cursor->Kind, 45);
  vr_Cursor->Reset();
  ASSERT_EQ(vr_Cursor->Kind, 0);
  w.stage.DispatchMessage(112, result);
  EXPECT_EQ(vr_Cursor->Kind, 45);
  EXPECT_EQ(vr_Cursor->ActionMode, 1);
}

// The game list puts the practice aside only while it is open: a game chosen
// gives the practice its cursor back until the server's table list opens the
// lobby, so a table list that never comes leaves the practice running.
TEST(CompanionCommands, AGameChosenWithoutATableListKeepsThePracticeRunning) {
  CmdFamilyWorld w;
  StartPractice();
  const std::string result = PracticeResult();
  w.Run(2021);
  ASSERT_NE(vr_CasinoMenu, nullptr);
  const TMarn_CasinoMenu& hall = *vr_CasinoMenu;
  w.ui.Click(hall.Left + 150, hall.Top + 97);  // the first game of the list
  ASSERT_EQ(vr_CasinoMenu, nullptr) << "the list took the click";
  ASSERT_FALSE(w.Sent().empty());
  // No table list: the next practice result finds the practice cursor.
  w.stage.DispatchMessage(112, result);
  EXPECT_EQ(vr_Cursor->SuspendMode, 0);
  EXPECT_EQ(vr_Cursor->Kind, 45);
  EXPECT_EQ(vr_Cursor->ActionMode, 1);
  // The table list opens the lobby: the practice goes aside until it closes.
  w.stage.DispatchMessage(184, vdtest::HallTableList(1, {}));
  ASSERT_NE(vr_Casino, nullptr);
  EXPECT_EQ(vr_Cursor->SuspendMode, 1);
  EXPECT_EQ(vr_Cursor->Kind, 0);
  w.stage.DispatchMessage(112, result);
  EXPECT_EQ(vr_Cursor->Kind, 0) << "the lobby's arrow stays";
  vr_Casino->Close();
  EXPECT_EQ(vr_Cursor->SuspendMode, 0);
  EXPECT_EQ(vr_Cursor->Kind, 45);
}

// A table game of the hall starts a stage game with the practice window
// hidden; its end shows the window again and resumes the practice the hall
// command set aside.
TEST(CompanionCommands, AStageGameFromTheHallResumesThePracticeItInterrupted) {
  CmdFamilyWorld w;
  StartPractice();
  ASSERT_TRUE(vr_DrillWugon->Visible);
  w.Run(2021);
  ASSERT_EQ(vr_Cursor->SuspendMode, 1);
  ASSERT_NE(vr_CasinoMenu, nullptr);
  w.ui.Click(vr_CasinoMenu->Left + 150, vr_CasinoMenu->Top + 97);  // the first game of the list
  w.stage.DispatchMessage(184, vdtest::HallTableList(1, {}));
  ASSERT_NE(vr_Casino, nullptr);
  // The player's own table is opened, then the server starts its game.
  const int32_t own = vr_Mans->MyRole->FId;
  w.stage.DispatchMessage(184, vdtest::HallTableUpdate(1, 1, 2, 1, 30, own));
  w.stage.DispatchMessage(184, vdtest::HallStart(1, 2));
  ASSERT_EQ(vr_Casino, nullptr) << "the lobby ends as the game starts";
  const int32_t game = w.scene.FStageGame;
  w.ui.Frame();
  EXPECT_FALSE(vr_DrillWugon->Visible) << "the game hides the practice window";
  w.scene.EndStageGame();
  EXPECT_TRUE(vr_DrillWugon->Visible);
  EXPECT_EQ(vr_Cursor->Kind, 45);
  EXPECT_EQ(vr_Cursor->SuspendMode, 0) << "resumed once";
  Tvr_SceneCtrl::FreeStageGameObjects(game);
  Tvr_SceneCtrl::ReleaseEndedStageGames();
}

TEST(CompanionCommands, GameHallTidiesADragThenAThrow) {
  CmdFamilyWorld w;
  vr_Cursor->Kind = 22;
  w.Run(2021);
  EXPECT_EQ(vr_Cursor->SuspendMode, 2);
  // The game list is modal: it goes before the next command.
  vr_CasinoMenu->Close();
  vr_Cursor->Kind = 47;
  w.Run(2021);
  EXPECT_EQ(vr_Cursor->SuspendMode, 3);
}

// A running study of kind 65 is put aside by the game hall like the timed
// work: the hall's list takes clicks, and closing the hall shows the study's
// cursor again. A dragged icon is no study.
TEST(CompanionCommands, AStudyIsSetAsideByTheGameHallAndShownAgainWhenItCloses) {
  CmdFamilyWorld w;
  // The ultimate art's book arms the study cursor; the server starts the study.
  vr_Cursor->LoadCursorFile(1, 65, "cursor\\cur50_02.ani");
  w.stage.DispatchMessage(184, std::string{7});
  ASSERT_EQ(vr_Cursor->StudyState, 2);
  w.Run(2021);
  EXPECT_EQ(vr_Cursor->SuspendMode, 3);
  ASSERT_NE(vr_CasinoMenu, nullptr);
  TMarn_CasinoMenu& hall = *vr_CasinoMenu;
  w.Sent();
  w.ui.Click(hall.Left + 150, hall.Top + 97);  // the first game of the list
  EXPECT_EQ(vr_CasinoMenu, nullptr) << "the hall took the click";
  EXPECT_FALSE(w.Sent().empty());
  EXPECT_EQ(vr_Cursor->ActionMode, 1) << "the study was not cancelled";

  // Closed without a choice, the hall shows the study's cursor again.
  w.Run(2021);
  ASSERT_NE(vr_CasinoMenu, nullptr);
  vr_CasinoMenu->Close();
  EXPECT_EQ(vr_Cursor->Shown(), 65);
  EXPECT_EQ(vr_Cursor->SuspendMode, 0);
}

TEST(CompanionCommands, ADraggedIconIsNoStudyForTheGameHall) {
  CmdFamilyWorld w;
  vr_Cursor->SetDragging(1);
  w.Run(2021);
  EXPECT_EQ(vr_Cursor->SuspendMode, 0);
  vr_Cursor->SetDragging(0);
}

TEST(CompanionCommands, MercenaryWindowTakesTheCurrentMercenary) {
  CmdFamilyWorld w;
  // The server's list (kept without showing) and the slot that follows: the
  // name's tenth byte is the lead byte of a character, so its cut keeps nine.
  w.stage.DispatchMessage(183, vdtest::MercenaryList(7, {{2, "abcdefghi" + GBK("佣兵"), 12, 345, 60, 80, 3}}));
  w.stage.DispatchMessage(183, vdtest::PayloadBuilder().Byte(4).Byte(1).Bytes());
  w.Sent();
  w.Run(2019);
  const auto& window = Tqe_MercenaryForm::Ensure();
  ASSERT_EQ(window.FList.size(), 1u);
  const MercenaryListEntry& e = window.FList[0];
  EXPECT_EQ(e.Id, MercenaryKindTable()[1].Id);
  EXPECT_EQ(e.Name, "abcdefghi");
  EXPECT_EQ(std::tie(e.Level, e.Exp, e.Qi, e.QiMax, e.Mode), std::make_tuple(12, 345, 60, 80, 3));
  EXPECT_EQ(window.FMode, 0);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{CompanionReq({151, 26})});
}

// The command asks for a mercenary only while one follows: the current slot
// the server names is one of the four.
TEST(CompanionCommands, TheMercenaryCommandWantsAFollowingSlot) {
  struct Row {
    uint8_t current;
    bool opens;
  };
  for (const Row& r : {Row{0, false}, Row{1, true}, Row{4, true}, Row{5, false}, Row{255, false}}) {
    SCOPED_TRACE(static_cast<int>(r.current));
    CmdFamilyWorld w;
    w.stage.DispatchMessage(
        183,
        vdtest::MercenaryList(
            7, {{2, "a", 1, 2, 3, 4, 0}, {3, "b", 1, 2, 3, 4, 0}, {4, "c", 1, 2, 3, 4, 0}, {5, "d", 1, 2, 3, 4, 0}}));
    w.stage.DispatchMessage(183, vdtest::PayloadBuilder().Byte(4).Byte(r.current).Bytes());
    w.Sent();
    w.Run(2019);
    if (r.opens) {
      EXPECT_EQ(w.Sent(), std::vector<std::string>{CompanionReq({151, 26})});
      ASSERT_EQ(Tqe_MercenaryForm::Ensure().FList.size(), 1u);
    } else {
      EXPECT_EQ(w.LastNotice(), GBK("目前无佣兵跟随,无法使用此指令"));
      EXPECT_TRUE(w.Sent().empty()) << "nothing is asked";
    }
  }
}

TEST(CompanionCommands, InlayMenuOpensTheInlayWindowByLine) {
  CmdFamilyWorld w;
  w.Run(2028);
  ASSERT_TRUE(w.choice.FShown);
  EXPECT_EQ(w.choice.FLines, (std::vector<std::string>{GBK("武防镶嵌"), GBK("石头强化")}));
  EXPECT_EQ(w.choice.FTitleX, 30);
  EXPECT_EQ(w.choice.FTextTop, 75);
  w.choice.OnChoose(2);
  ASSERT_NE(vr_PellInlay, nullptr);
  EXPECT_EQ(vr_PellInlay->FMode, 4);
}

}  // namespace
