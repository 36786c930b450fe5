// Tool work of the own character: work kinds by tool, the work click on the
// outdoor map, the automatic repetition and its stop, and the crafting-tool
// click on a station.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/work_requests.h"
#include "support/work_world.h"
#include "ui/menu_handler.h"
#include "world/scene/keld_work.h"

using vdtest::MakeKindItem;

namespace {

TEST(ToolKinds, WorkKindAndAutomaticTypeByTool) {
  struct Row {
    uint16_t tool;
    uint8_t kind;
  } rows[] = {{45001, 10}, {45019, 11}, {45020, 4},   {45038, 6},   {45008, 5},   {45022, 3},   {45039, 1}, {45012, 2},
              {45025, 7},  {45040, 9},  {45421, 206}, {45423, 201}, {45425, 210}, {45428, 209}, {45005, 0}, {30000, 0}};
  for (const Row& r : rows) EXPECT_EQ(Tvr_Role::WorkKindOfTool(r.tool), r.kind) << r.tool;
  Tvr_Role role;
  role.SetWorkKindByTool(45012);
  EXPECT_EQ(role.FWorkKind, 2);
  EXPECT_EQ(role.FWorkToolId, 45012);
  role.SetWorkKindByTool(45005);
  EXPECT_EQ(role.FWorkKind, 0);
  EXPECT_EQ(role.FWorkToolId, 0);
  EXPECT_TRUE(IsWorkMaterial(16121));
  EXPECT_TRUE(IsWorkMaterial(59696));
  EXPECT_FALSE(IsWorkMaterial(59631));
}

// The own man on map 1000 next to tree area 1 (7600, 3000), the camera at
// (7000, 2700) and the mouse over the tree: the map point is (7600, 3000).
class ToolWork : public ::testing::Test {
 protected:
  ToolWork()
      : items_({MakeKindItem(45010, 21), MakeKindItem(45001, 21), MakeKindItem(45408, 21), MakeKindItem(45014, 21),
                MakeKindItem(45214, 21), MakeKindItem(16121, 21), MakeKindItem(45012, 21), MakeKindItem(45013, 21)}) {
    w.role.FEssence = w.role.FMaxEssence = 100;
    w.ownMan.NowMap = 1000;
    w.scene.FMapId = 1000;
    w.PlaceOwnMan(7610, 3000);
    w.camera.FViewX = 7000;
    w.camera.FViewY = 2700;
    MouseAt(600, 300);
    w.drawer.HoverWorkKind = 1;
    w.sender.SetSerial(7000);
    vr_HighLevelSkill = &skill_;
    w.Take();
  }
  ~ToolWork() override {
    vr_HighLevelSkill = nullptr;
    delete vr_ComChooseForm1;
    delete vr_ComChooseForm2;
  }
  void MouseAt(int32_t x, int32_t y) {
    ASSERT_NE(MenuHandler, nullptr);
    MenuHandler->FMouseX = x;
    MenuHandler->FMouseY = y;
  }
  // The tool armed from bag 3 (entry 0 in state 4).
  void Arm(uint16_t tool, uint16_t value = 0x0102, uint8_t durability = 9) {
    vdtest::FillRoleBag(w.role, 3, {{tool, value, durability, 4}});
    w.role.ArmTool(tool, value, durability);
  }

  vdtest::ScopedItemRecords items_;
  vdtest::WorkWorld w;
  Ttolv_HighLevelSkill skill_;
};

// Automatic work started while the practice window's refill switch is on:
// the refill is the work's, and closing the window leaves it on.
TEST_F(ToolWork, ClosingThePracticeWindowLeavesTheWorksRefill) {
  w.Frame(6000);
  auto* practice = new TMarn_DrillWugon();
  vr_DrillWugon = practice;
  practice->PracticeClick(practice->Left + 20, practice->Top + 30);
  ASSERT_EQ(w.role.FEssenceRefillMode, 1);
  Arm(45010);
  w.cursor().SetKind(21);
  w.role.OnWorkClick();
  ASSERT_EQ(w.role.FEssenceRefillMode, 2);
  practice->Close();
  if (MenuHandler) MenuHandler->ProcessQueues();
  EXPECT_EQ(vr_DrillWugon, nullptr);
  EXPECT_EQ(w.role.FEssenceRefillMode, 2);
}

TEST_F(ToolWork, AClickWithAutomaticWorkStartsACycleAndKeepsItsValues) {
  Arm(45010);
  EXPECT_EQ(w.cursor().Kind, 20);
  EXPECT_TRUE(w.drawer.WorkPick);
  w.cursor().SetKind(21);
  w.role.OnWorkClick();
  const int32_t serial = w.sender.GetSerial();
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::WorkRequest90(serial, 1, 1, 1, 45010, 0x0102, 9)});
  EXPECT_EQ(w.role.FWorkState, 5);
  EXPECT_EQ(w.cursor().Kind, 22);
  EXPECT_EQ(w.role.FAutoWorkState, 4);
  EXPECT_EQ(w.role.FWorkPointX, 7600);
  EXPECT_EQ(w.role.FWorkPointY, 3000);
  EXPECT_EQ(w.role.FWorkTarget, 1);
  EXPECT_EQ(w.role.FEssenceRefillMode, 2);
  EXPECT_EQ(w.stage.ResumeWork.Type, 4);
  EXPECT_EQ(w.stage.ResumeWork.X, 7600);
  EXPECT_EQ(w.stage.ResumeWork.ToolId, 45010);
  EXPECT_EQ(w.Notices().back(), GBK("自动做技能启动"));

  // A second click while the cycle runs does nothing.
  w.cursor().SetKind(21);
  w.role.OnWorkClick();
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ToolWork, TooFarOrNoOutdoorMapReturnsTheTool) {
  Arm(45010);
  w.cursor().SetKind(21);
  w.role.FWorkState = 3;
  MouseAt(10, 10);
  w.role.OnWorkClick();
  EXPECT_EQ(w.Notices().back(), GBK("距离太远，无法工作"));
  EXPECT_EQ(w.role.FWorkState, 0);
  EXPECT_EQ(w.role.FBags[2].Entries[0].State, 0);
  EXPECT_TRUE(w.Take().empty());

  Arm(45010);
  w.scene.FSceneKind = 1;
  w.role.OnWorkClick();
  EXPECT_EQ(w.role.FBags[2].Entries[0].State, 0);

  // With the tool only armed (kind 20) the click returns it.
  Arm(45010);
  w.scene.FSceneKind = 0;
  w.cursor().SetKind(20);
  w.role.FWorkState = 5;
  w.role.OnWorkClick();
  EXPECT_EQ(w.role.FBags[2].Entries[0].State, 0);
  EXPECT_EQ(w.role.FWorkState, 0);
}

TEST_F(ToolWork, HoeRulesOnATakenPlot) {
  struct Row {
    const char* what;
    uint16_t tool;
    uint8_t profession;
    bool refused;
    uint8_t professionAfter;
  } rows[] = {{"45408 at state 3", 45408, 3, true, 1},
              {"45014 at state 3", 45014, 3, true, 3},
              {"45014 at state 2", 45014, 2, true, 2},
              {"45214 at state 2", 45214, 2, false, 2},
              {"45014 idle", 45014, 1, false, 1},
              // Only the hoes the rule names: the high-grade ones go on to the work.
              {"45036 at state 3", 45036, 3, false, 3},
              {"45040 at state 2", 45040, 2, false, 2}};
  for (const Row& r : rows) {
    w.noteForm.FNotices.clear();
    w.ownMan.NowMap = 9501;
    w.scene.FMapId = 9501;
    w.drawer.HoverObject = 3;
    w.work().FPlots[2].State = 2;
    skill_.FWorkState = r.profession;
    Arm(r.tool);
    w.cursor().SetKind(21);
    w.role.OnWorkClick();
    const bool refused = !w.Notices().empty() && w.Notices().front() == GBK("锄头工具不符");
    EXPECT_EQ(refused, r.refused) << r.what;
    EXPECT_EQ(skill_.FWorkState, r.professionAfter) << r.what;
    w.Take();
  }
}

TEST_F(ToolWork, ResumeRefusesOtherTypes) {
  w.role.FAutoWorkState = 3;
  w.role.FToolId = 45010;
  EXPECT_FALSE(w.role.ResumeAutoWork(3));
  w.role.FAutoWorkState = 0;
  EXPECT_FALSE(w.role.ResumeAutoWork(2));
  w.role.FAutoWorkState = 5;
  EXPECT_FALSE(w.role.ResumeAutoWork(2));
  EXPECT_EQ(w.role.FToolId, 45010);
  EXPECT_EQ(w.role.FAutoWorkState, 5);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(ToolWork, TheNextCycleStartsAtTheKeptPoint) {
  Arm(45010);
  w.cursor().SetKind(21);
  w.role.OnWorkClick();
  w.Take();
  // The result of the cycle: the tool is still in the bag (state 4 again).
  MouseAt(0, 0);
  w.role.FBags[2].Entries[0].State = 0;
  w.role.FWorkKind = 0;
  w.role.CheckAutoWork(1);
  const int32_t serial = w.sender.GetSerial();
  EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::WorkRequest90(serial, 1, 1, 1, 45010, 0x0102, 9)});
  EXPECT_EQ(w.cursor().Kind, 22);
  EXPECT_EQ(w.role.FWorkState, 5);
  EXPECT_EQ(w.role.FAutoToolId, 45010);
  // The tool was found again in the bag (its value and byte went out above)
  // and armed anew.
  EXPECT_EQ(w.role.FWorkKind, 1);
  EXPECT_EQ(w.role.FAutoWorkState, 4);
}

// A hoe's automatic work started by the player's own clicks (the seed sown,
// then the sown plot tilled) sows again when the cycle's result comes, while
// hoe and seed last.
TEST_F(ToolWork, AHoeCycleStartedByClicksGoesOnWhileHoeAndSeedLast) {
  w.drawer.HoverWorkKind = TKeld_Work::kFarming;
  w.drawer.HoverObject = 5;
  vdtest::FillRoleBag(w.role, 3, {{16121, 1, 1, 4}, {45014, 0x0102, 9, 0}});
  w.role.ArmTool(16121, 1, 1);
  w.cursor().SetKind(21);
  w.role.OnWorkClick();
  ASSERT_EQ(w.role.FMaterialItemId, 16121);
  w.Take();
  ASSERT_NE(Keld_Work, nullptr);
  Keld_Work->FPlots[4].CropId = 16121;  // the server's answer: plot 5 is sown
  w.role.FBags[2].Entries[1].State = 4;
  w.role.ArmTool(45014, 0x0102, 9);
  w.cursor().SetKind(21);
  w.role.OnWorkClick();
  ASSERT_EQ(w.role.FAutoWorkState, 1);
  ASSERT_EQ(w.Notices().back(), GBK("自动做技能启动"));
  w.Take();

  // The cycle's result: the work display ends, the hoe is back in the bag,
  // the seed still held.
  w.role.FBags[2].Entries[1].State = 0;
  w.role.FWorkState = 0;
  w.role.CheckAutoWork(1);
  EXPECT_NE(w.Notices().back(), GBK("取消自动"));
  EXPECT_EQ(w.role.FAutoWorkState, 1);
  EXPECT_EQ(w.role.FToolId, 16121) << "the seed is armed for the next cycle";
  EXPECT_FALSE(w.Take().empty()) << "the next cycle's sowing goes out";
}

TEST_F(ToolWork, StoppingClearsEveryKeptValue) {
  struct Row {
    const char* what;
    uint8_t type;
    int32_t goOn;
    bool material, tool;
    std::vector<std::string> notices;
  } rows[] = {{"go on false", 4, 0, true, true, {GBK("取消自动")}},
              {"type 1 material gone", 1, 1, false, true, {}},
              {"type 1 tool gone", 1, 1, true, false, {GBK("取消自动")}},
              {"type 4 tool gone", 4, 1, true, false, {}},
              {"type 0", 0, 1, true, true, {}}};
  for (const Row& r : rows) {
    w.noteForm.FNotices.clear();
    std::vector<vdtest::BagItem> bag;
    if (r.material) bag.push_back({16121, 1, 1, 0});
    if (r.tool) bag.push_back({45014, 1, 9, 0});
    vdtest::FillRoleBag(w.role, 3, bag);
    w.role.FAutoWorkState = r.type;
    w.role.FMaterialItemId = 16121;
    w.role.FAutoToolId = 45014;
    w.role.FToolId = 45014;
    w.role.FWorkPointX = 5;
    w.role.FAutoWorkSlot = 4;
    w.role.FEssenceRefillMode = 2;
    w.role.FWorkKind = 9;
    w.stage.ResumeWork.Type = 1;
    w.role.CheckAutoWork(r.goOn);
    EXPECT_EQ(w.Notices(), r.notices) << r.what;
    EXPECT_EQ(w.role.FAutoWorkState, 0) << r.what;
    EXPECT_EQ(w.role.FMaterialItemId, 0) << r.what;
    EXPECT_EQ(w.role.FAutoToolId, 0) << r.what;
    EXPECT_EQ(w.role.FWorkPointX, 0) << r.what;
    EXPECT_EQ(w.role.FAutoWorkSlot, 0) << r.what;
    EXPECT_EQ(w.role.FEssenceRefillMode, 0) << r.what;
    EXPECT_EQ(w.role.FWorkKind, 0) << r.what;
    EXPECT_EQ(w.stage.ResumeWork.Type, 0) << r.what;
    // No advanced work mode is ever set, so no stop of it goes out.
    EXPECT_TRUE(w.Take().empty()) << r.what;
  }
}

TEST_F(ToolWork, CraftingToolsOpenTheSynthesisWindows) {
  int32_t station = 41005;
  w.cursor().World.HoverNpcKind = [&] { return station; };
  MouseAt(610, 300);  // on the own man
  vdtest::FillRoleBag(w.role, 3, {{45012, 1, 9, 4}});
  w.role.BeginItemTarget(45012, 1, 9);
  EXPECT_EQ(w.cursor().Kind, 23);
  w.cursor().SetKind(24);
  w.role.OnItemTargetClick();
  ASSERT_NE(vr_ComChooseForm2, nullptr);
  EXPECT_EQ(vr_ComChooseForm2->FCategory, 41037);
  EXPECT_TRUE(MenuHandler ? MenuHandler->IsRegistered(vr_ComChooseForm2) : vr_ComChooseForm2->Visible == 1);

  vdtest::FillRoleBag(w.role, 3, {{45013, 1, 9, 4}});
  w.role.BeginItemTarget(45013, 1, 9);
  w.cursor().SetKind(24);
  station = 41008;
  w.role.OnItemTargetClick();
  ASSERT_NE(vr_ComChooseForm1, nullptr);
  EXPECT_EQ(vr_ComChooseForm1->Category, 11) << "the weapon kinds of the forge";

  // Too far: the tool's entry comes back.
  MouseAt(10, 10);
  w.role.OnItemTargetClick();
  EXPECT_EQ(w.Notices().back(), GBK("距离太远，无法合成物品"));
  EXPECT_EQ(w.role.FBags[2].Entries[0].State, 0);

  // Another cursor kind: the entry comes back too.
  w.role.FBags[2].Entries[0].State = 4;
  w.cursor().SetKind(23);
  w.role.OnItemTargetClick();
  EXPECT_EQ(w.role.FBags[2].Entries[0].State, 0);
}

}  // namespace
