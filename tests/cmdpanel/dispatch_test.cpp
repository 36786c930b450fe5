// The command dispatcher as one table: a command id in a given state ends in
// a notice, in silence, or in the action it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/marn_use_force.h"
#include "features/events/famous_fight.h"
#include "features/events/sivo_inquire_qa.h"
#include "features/events/sivo_stitch_qa.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/cart_riding.h"
#include "support/command_panel_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/items/choice_master.h"

namespace {

using vdtest::CommandPanelWorld;

// One case of the table: state prepares a fresh world, the ids run through DoCommand, then the
// notices, FLastAction and the effect are compared in that order.
struct DispatchRow {
  const char* name;
  std::vector<int32_t> ids;  // run in order; the row looks at the last
  std::function<void(CommandPanelWorld&)> state;
  std::string notice;  // empty: none; "*": the action's own business
  int32_t action;      // the action the last id ran; 0: none ran
  // The mark the family's action left (null: none to look at).
  std::function<bool(CommandPanelWorld&)> effect;
};

// The kind is compared as well as the visibility, because another menu shown in the same window
// would not prove that the game hall ran.
bool GameHallShown(CommandPanelWorld&) {
  return vr_CasinoMenu && vr_CasinoMenu->Visible && vr_CasinoMenu->FKind == 1;
}

bool PrizesOpened(CommandPanelWorld&) {
  return vr_SivoInquireQA && MenuHandler && MenuHandler->IsRegistered(vr_SivoInquireQA);
}

// Frees what the families opened, emptying their globals.
void CloseFamilyWindows() {
  delete vr_CasinoMenu;
  vr_CasinoMenu = nullptr;
  // Unregistered before the delete, so that the menu handler keeps no pointer to a freed window.
  // Rows that opened nothing pass through here too: the guard skips them, and deleting null does
  // nothing.
  if (vr_SivoInquireQA && MenuHandler) MenuHandler->UnregisterForm(vr_SivoInquireQA);
  delete vr_SivoInquireQA;
  delete vr_UseForce;
}

TEST(CommandDispatch, Table) {
  const auto none = [](CommandPanelWorld&) {};
  // Face 12 lies inside 11 to 18, the first of the two merchant ranges tested further down.
  const auto merchant = [](CommandPanelWorld& w) { w.world.ownMan.SetFaceCode(12); };
  // Ferry and cart board through the same helper; only the vehicle number differs, and with it the
  // notice a refused command gives.
  const auto ferry = [](CommandPanelWorld&) { vdtest::BoardPublicVehicle(512); };
  const auto cart = [](CommandPanelWorld&) { vdtest::BoardPublicVehicle(301); };
  const auto prison = [](CommandPanelWorld& w) { w.world.PlaceOwnMan(10, 10, 1802); };
  const auto jail = [](CommandPanelWorld& w) { w.world.PlaceOwnMan(10, 10, 3207); };
  const auto modal = [](CommandPanelWorld& w) { w.ui.menus().SetModal(true, nullptr); };
  const auto practice = [](CommandPanelWorld&) { vr_DrillWugon = new TMarn_DrillWugon(); };
  const auto coma = [](CommandPanelWorld& w) { w.world.role.FStatusCounters[9] = 71; };
  const auto battle = [](CommandPanelWorld& w) { w.world.scene.FSceneKind = 2; };
  const auto lobby = [](CommandPanelWorld&) { vr_Commute->FSecondServer = true; };
  // The ids are cell positions, while the action column holds the number the position maps to:
  // 2021 ends as 2024 and 2030 as 2023. Some row names use the action number. An id past the end
  // of its tab, such as 3020, leaves 0, but 6001, whose thousand has no tab, is still recorded as
  // 6001.
  const std::vector<DispatchRow> rows = {
      {"2021 runs the game hall", {2021}, none, "", 2024, GameHallShown},
      {"8019 runs the points for prizes", {8019}, none, "", 8021, PrizesOpened},
      {"3005 runs itself", {3005}, none, "", 3005, nullptr},
      {"1324 runs as 3003",
       {1324},
       [](CommandPanelWorld& w) {
         // Exactly the 20 points that the refusal notice asks for, so the lower edge is accepted.
         // The merchant row after this one sets no force and gets that notice, which shows it came
         // past the merchant rule to the action's own check.
         w.world.role.FInnerForce = 20;
         vdtest::ReceiveArtSlot(5, 1);
       },
       "",
       3003,
       [](CommandPanelWorld&) { return vr_UseForce && vr_UseForce->Visible; }},
      {"1324 passes the merchant rule", {1324}, merchant, GBK("内力需20点以上"), 3003, nullptr},
      {"a position beyond tab 3", {3020}, none, "", 0, nullptr},
      {"a position beyond tab 2", {2031}, none, "", 0, nullptr},
      {"a position beyond tab 6", {8025}, none, "", 0, nullptr},
      {"a thousand without a tab", {6001}, none, "", 6001, nullptr},
      {"4023 passes and does nothing", {4023}, none, "", 4023, nullptr},
      {"modal: 1000 silent", {1000}, modal, "", 0, nullptr},
      {"modal: 1010 works", {1010}, modal, "", 1010, nullptr},
      {"practice window: 1010 works", {1010}, practice, "", 1010, nullptr},
      {"practice window: 2024 works", {2021}, practice, "", 2024, GameHallShown},
      {"practice window: 2000 silent", {2000}, practice, "", 0, nullptr},
      {"prison: 2023 passes",
       {2030},
       prison,
       "",
       2023,
       [](CommandPanelWorld& w) { return w.world.Take() == std::vector<std::string>{std::string("\x9e\x18", 2)}; }},
      {"prison: 8011 passes",
       {8008},
       prison,
       "",
       8011,
       [](CommandPanelWorld& w) { return !w.world.LogMessages().empty(); }},
      {"prison: 1000 refused", {1000}, prison, GBK("狱中不能使用任何指令"), 0, nullptr},
      {"jail: 2000 refused", {2000}, jail, GBK("被关在监狱内的玩家，不可使用战斗指令"), 0, nullptr},
      {"jail: 8004 refused", {8004}, jail, GBK("被关在监狱内的玩家，不可使用安全交易指令"), 0, nullptr},
      {"ferry 512: 2000 refused", {2000}, ferry, GBK("在渡轮上，不得执行本指令"), 0, nullptr},
      {"ferry 512: 2011 passes", {2011}, ferry, "*", 2011, nullptr},
      {"cart 301: 5001 refused", {5001}, cart, GBK("在马车上，不得执行本指令"), 0, nullptr},
      {"cart 301: 5000 passes", {5000}, cart, GBK("名声要20以上才能推举"), 5000, nullptr},
      {"coma: 1011 refused", {1011}, coma, GBK("昏迷中......"), 0, nullptr},
      {"coma: 8000 refused", {8000}, coma, GBK("昏迷中......"), 0, nullptr},
      {"coma: 1010 passes", {1010}, coma, "", 1010, nullptr},
      {"battle: 2002 passes", {2002}, battle, "*", 2002, nullptr},
      {"battle: 2001 refused", {2001}, battle, GBK("战斗中，不得执行本指令"), 0, nullptr},
      {"second server: 5000 silent", {5000}, lobby, "", 0, nullptr},
      {"second server: 2008 silent off map 15049", {2008}, lobby, "", 0, nullptr},
      {"second server: 2008 on map 15049",
       {2008},
       [](CommandPanelWorld& w) {
         // Both settings are needed: with the flag alone, the row above ends in silence and action
         // 0.
         vr_Commute->FSecondServer = true;
         w.world.PlaceOwnMan(10, 10, 15049);
       },
       "*",
       2008,
       nullptr},
      {"special scene map 6457",
       {1000},
       [](CommandPanelWorld& w) { w.world.scene.FMapId = 6457; },
       GBK("特殊场景不能使用此指令"),
       0,
       nullptr},
      {"map 17050 silent", {1000}, [](CommandPanelWorld& w) { w.world.scene.FMapId = 17050; }, "", 0, nullptr},
      {"light-foot jump",
       {1000},
       [](CommandPanelWorld& w) { w.world.ownMan.FAction = 4; },
       GBK("轻功跳跃中,不得使用此指令"),
       0,
       nullptr},
      {"quiz event",
       {1000},
       [](CommandPanelWorld& w) { w.world.role.FQuizEvent = 1; },
       GBK("「智力大挑战活动尚未结束」"),
       0,
       nullptr},
      {"quiz window",
       {1000},
       [](CommandPanelWorld&) { vr_SivoStitchQA = new Tsivo_StitchQA(); },
       GBK("「智力大挑战活动尚未结束」"),
       0,
       nullptr},
      {"faction battle window",
       {1000},
       [](CommandPanelWorld&) { vr_FamousFight = new Tsivo_FamousFight(); },
       "",
       0,
       nullptr},
      {"six commands in one second",
       {2021, 2021, 2021, 2021, 2021, 8019},
       none,
       "",
       2024,
       [](CommandPanelWorld& w) { return GameHallShown(w) && !vr_SivoInquireQA; }},
  };
  for (const DispatchRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new world for each row starts the notices, the last action and the rate limit afresh. It
    // also outlives the clean-up at the end of the loop body, so the windows go before the world
    // does.
    CommandPanelWorld w;
    row.state(w);
    // The clock is not advanced between the ids, so a row with six of them puts all six into the
    // same second.
    for (int32_t id : row.ids) w.panel().DoCommand(id);
    const auto notices = w.Notices();
    // "*": the fight family speaks for itself once the checks let it through.
    if (row.notice.empty()) {
      // The message is only built when the check fails, so front() is never called on an empty
      // list.
      EXPECT_TRUE(notices.empty()) << notices.front();
    } else if (row.notice != "*") {
      // The whole list is compared, so a second notice fails the row as well as a wrong text.
      EXPECT_EQ(notices, std::vector<std::string>{row.notice});
    }
    // Tells a refusal by the dispatcher from one by the action: the cart row for 5000 gives a
    // notice and still records 5000, while 5001 is stopped earlier and leaves 0.
    EXPECT_EQ(w.panel().FLastAction, row.action);
    if (row.effect) {
      // Looked at before the clean-up, since most effects read the windows that it frees.
      EXPECT_TRUE(row.effect(w));
    }
    // The windows the rows opened go with them, and empty their globals.
    CloseFamilyWindows();
    // These globals outlive the row's world, so one left set would carry its state into the next
    // row.
    EXPECT_EQ(vr_SivoInquireQA, nullptr);
    EXPECT_EQ(vr_UseForce, nullptr);
    CloseDrillWugon();
    delete vr_SivoStitchQA;
    delete vr_FamousFight;
    EXPECT_EQ(vr_SivoStitchQA, nullptr);
    EXPECT_EQ(vr_FamousFight, nullptr);
  }
}

TEST(CommandDispatch, TheRateLimitIsSharedAndOpensAfterASecond) {
  CommandPanelWorld w;
  // Another user of the throttle took four of the five.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(w.world.role.ActionRateOk());
  // Four uses above and this one make five, so 8019 on the next line is the sixth within the
  // second and opens nothing.
  w.panel().DoCommand(2021);
  w.panel().DoCommand(8019);
  EXPECT_TRUE(GameHallShown(w));
  EXPECT_EQ(vr_SivoInquireQA, nullptr);
  // The game list is modal: it goes before the next command.
  vr_CasinoMenu->Close();
  w.ui.Advance(1001);
  w.panel().DoCommand(8019);
  EXPECT_TRUE(PrizesOpened(w));
  CloseFamilyWindows();
}

TEST(CommandDispatch, TheMasterViewsEndOnlyPastThePlaceChecks) {
  CommandPanelWorld w;
  // A master looked up by name, and a master's offer (185/17).
  w.world.AddPlayer(77, "master");
  QueryNameAnswer(true, "master");
  // The offer carries 77, the id of the player added above. The name answer and this message raise
  // the two view marks, and both must be up before the test can show when they fall.
  w.world.stage.DispatchMessage(185, vdtest::PayloadBuilder().Byte(17).Int(77).Bytes());
  ASSERT_EQ(w.panel().FMasterView1, 1);
  ASSERT_EQ(w.panel().FMasterView2, 1);
  // Map 1802 refuses the command at the place checks, before the marks are touched, so both stay
  // 1.
  w.world.PlaceOwnMan(10, 10, 1802);
  w.panel().DoCommand(1000);
  EXPECT_EQ(w.panel().FMasterView1, 1);
  EXPECT_EQ(w.panel().FMasterView2, 1);
  w.world.PlaceOwnMan(10, 10, 1000);
  // Face 140 is in the second merchant range, so 2000 passes the place checks on map 1000 and is
  // refused only later. Together the two commands pin the clearing of the marks between those two
  // checks.
  w.world.ownMan.SetFaceCode(140);
  w.panel().DoCommand(2000);
  // Refused to the merchant after the views were ended.
  EXPECT_EQ(w.panel().FMasterView1, 0);
  EXPECT_EQ(w.panel().FMasterView2, 0);
  // Only the last notice is compared, because the prison refusal has already left one.
  EXPECT_EQ(w.Notices().back(), GBK("商人,不能使用此指令"));
}

TEST(CommandDispatch, TheMerchantRefusalReadsTheFaceCodeToTheEdgesOfBothRanges) {
  // Each range is tried at its first and last value and one step outside: 10 and 19 around 11 to
  // 18, 137 and 146 around 138 to 145.
  for (uint8_t face : {10, 11, 18, 19, 137, 138, 145, 146}) {
    // A world per face also keeps the eight commands clear of the five-per-second limit.
    CommandPanelWorld w;
    w.world.PlaceOwnMan(10, 10, 1000);
    w.world.ownMan.SetFaceCode(face);
    w.world.ownMan.SetFigureCode(12);  // a merchant's figure: this rule reads the face
    w.panel().DoCommand(2000);
    const std::vector<std::string> notices = w.Notices();
    const bool refused = !notices.empty() && notices.back() == GBK("商人,不能使用此指令");
    // The cast prints the face as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(refused, (face >= 11 && face <= 18) || (face >= 138 && face <= 145)) << int(face);
  }
}

TEST(CommandDispatch, ActionNumbersOfEveryCell) {
  // Every cell of every tab has one action, and no two cells share one.
  std::vector<int32_t> seen;
  for (int32_t tab = 1; tab <= Tvr_CommandForm::kTabCount; ++tab)
    for (int32_t i = 0; i < Tvr_CommandForm::kCommandCounts[static_cast<size_t>(tab - 1)]; ++i) {
      const int32_t id = Tvr_CommandForm::kTabThousands[static_cast<size_t>(tab - 1)] + i;
      const int32_t a = Tvr_CommandForm::ActionOfCommand(id);
      // Stops at once on -1, the answer for an id without an action, since the checks after it
      // would mean nothing.
      ASSERT_NE(a, -1) << id;
      // A command may move within its thousand but not out of it, as 2029 does when it becomes
      // 2022.
      EXPECT_EQ(a / 1000, id / 1000) << id;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), a), 0) << id;
      seen.push_back(a);
    }
  // The six tabs hold 13, 31, 12, 26, 29 and 25 commands, 136 together. A cell added to a tab
  // changes this total.
  EXPECT_EQ(seen.size(), 136u);
  EXPECT_EQ(Tvr_CommandForm::ActionOfCommand(2029), 2022);
  EXPECT_EQ(Tvr_CommandForm::ActionOfCommand(8024), 8037);
  EXPECT_EQ(Tvr_CommandForm::ActionOfCommand(8007), 8008);
}

TEST(CommandDispatch, MapListsAndStaffTests) {
  EXPECT_TRUE(IsClosedMap(6461));
  EXPECT_TRUE(IsClosedMap(17108));
  EXPECT_FALSE(IsClosedMap(1802));
  EXPECT_TRUE(Tvr_CommandForm::IsHeadquartersMap(9713));
  EXPECT_FALSE(Tvr_CommandForm::IsHeadquartersMap(9706));
  EXPECT_FALSE(Tvr_CommandForm::IsHeadquartersMap(2885));
  // The same map as the line before: 2885 counts as a headquarters only when the second argument
  // asks for it.
  EXPECT_TRUE(Tvr_CommandForm::IsHeadquartersMap(2885, true));
  EXPECT_TRUE(Tvr_CommandForm::IsHomeMap(24500));
  EXPECT_FALSE(Tvr_CommandForm::IsHomeMap(23000));
  EXPECT_TRUE(Tvr_CommandForm::IsNoPrivateFightMap(1721));
  EXPECT_TRUE(Tvr_CommandForm::IsTournamentMap(1755));
  // The map tests above need no world; the staff tests below read the own man and the role, so one
  // is built here.
  CommandPanelWorld w;
  // The ids 400 and 301 satisfy only the man's test, and 70 and 100 only the role's, so neither
  // test can replace the other.
  w.world.ownMan.FId = 400;
  w.world.role.FMyId = 301;
  EXPECT_TRUE(Tvr_CommandForm::IsStaffMan());
  EXPECT_FALSE(Tvr_CommandForm::IsStaffRole());
  w.world.ownMan.FId = 70;
  w.world.role.FMyId = 100;
  EXPECT_FALSE(Tvr_CommandForm::IsStaffMan());
  EXPECT_TRUE(Tvr_CommandForm::IsStaffRole());
}

}  // namespace
