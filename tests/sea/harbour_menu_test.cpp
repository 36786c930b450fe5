// The shipyard and harbour menus: their rows by layout and entry kind, and
// what each entry opens or asks the server for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/sea/do_new_boat.h"
#include "features/sea/marn_main_sel_form.h"
#include "features/sea/sea_supply.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/keld_effect.h"
#include "world/scene/scene_ctrl.h"

namespace harbour_menu_test {

class HarbourMenu : public ::testing::Test {
 protected:
  TMarn_MainSelForm& Open(int32_t layout, int32_t kind) {
    vr_MainSelForm = new TMarn_MainSelForm(layout, kind);
    w.menus.RegisterForm(vr_MainSelForm);
    vr_MainSelForm->ShowMenu();
    w.Sent();
    return *vr_MainSelForm;
  }
  ~HarbourMenu() override {
    if (vr_DoNewBoat) vr_DoNewBoat->Close();
    if (vr_SeaSupply) vr_SeaSupply->Close();
    if (vr_MainSelForm) vr_MainSelForm->Close();
  }
  vdtest::ShipPanelWorld w;
};

TEST_F(HarbourMenu, EntriesByLayout) {
  EXPECT_EQ(Open(2, 5).FRows.size(), 5u);
  vr_MainSelForm->ChooseEntry(2);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{vdtest::Bytes({0x9C, 27})});
  EXPECT_EQ(vr_MainSelForm, nullptr);

  Open(1, 2).ChooseEntry(0);
  EXPECT_EQ(vr_MainSelForm, nullptr);
  ASSERT_NE(vr_DoNewBoat, nullptr);
  EXPECT_EQ(vr_DoNewBoat->FLines[3], HullKindNames()[3]);

  // Supplies from the harbour: the open panel's supplies, else the server's list.
  w.PutToSea(w.kOwnId, 3, vdtest::StandardHull());
  Open(2, 4).ChooseEntry(0);
  ASSERT_NE(vr_SeaSupply, nullptr);
  EXPECT_EQ(vr_SeaSupply->FMode, 4);
}

TEST_F(HarbourMenu, BuyingNeedsMoneyAndFishing) {
  w.role.FMoney = 199999;
  w.role.FWorkSkillsA[9].Level = 5;
  Open(2, 3).ChooseEntry(1);
  EXPECT_EQ(w.Notices().back(), GBK("钱不够"));
  EXPECT_NE(vr_MainSelForm, nullptr) << "the menu stays";
  w.role.FMoney = 200000;
  w.role.FWorkSkillsA[9].Level = 4;
  vr_MainSelForm->ChooseEntry(1);
  EXPECT_EQ(w.Notices().back(), GBK("捕鱼技能不足"));
  w.role.FWorkSkillsA[9].Level = 5;
  vr_MainSelForm->ChooseEntry(1);
  EXPECT_EQ(w.prompt.Prompt, GBK("请输入船名"));
}

// Taking a ship to sea from the harbour NPC's menu (command 64) refuses what
// follows the own character as his record has it: the Q-pet bought or the
// mercenary taken out (code 183, no companion drawn beside him yet), the
// horse; with nothing along the sailing list is asked for.
TEST(HarbourMenuSailing, RefusesWhatFollowsTheOwnCharacter) {
  struct Row {
    const char* name;
    std::function<void(vdtest::ShipPanelWorld&)> setUp;
    std::string notice;  // empty: the request goes
  };
  const std::vector<Row> rows = {
      {"a Q-pet bought",
       [](vdtest::ShipPanelWorld& w) {
         ASSERT_TRUE(w.Send(183, vdtest::PayloadBuilder().Byte(10).Byte(0).Byte(1).Int(300000)));
       },
       GBK("宠物不能带上船")},
      {"a mercenary out",
       [](vdtest::ShipPanelWorld& w) { ASSERT_TRUE(w.Send(183, vdtest::PayloadBuilder().Byte(4).Byte(2))); },
       GBK("佣兵不能带上船")},
      {"nothing along", [](vdtest::ShipPanelWorld&) {}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vdtest::ShipPanelWorld w;
    w.scene.FMapId = 1000;
    w.RouteInputThroughTheGame();
    r.setUp(w);
    w.Sent();
    TKeld_Effect& command = w.scene.AddPendingEffect({});
    command.Kind = 19;
    command.Number = 64;
    w.scene.RunEffect();
    ASSERT_NE(vr_MainSelForm, nullptr) << "the harbour menu is open";
    const size_t seen = w.Notices().size();

    // The player clicks the first row, "领船出海".
    const int32_t x = vr_MainSelForm->Left + 150, y = vr_MainSelForm->Top + 135 + 8;
    w.menus.MouseMove(0, x, y);
    w.menus.ProcessQueues();
    w.menus.PaintAll();
    w.menus.MouseDown(platform::MouseButton::Left, 0, x, y);
    w.menus.MouseUp(platform::MouseButton::Left, 0, x, y);

    EXPECT_EQ(vr_MainSelForm, nullptr) << "the menu closes";
    const std::vector<std::string> notices = w.Notices();
    if (r.notice.empty()) {
      EXPECT_EQ(notices.size(), seen);
      EXPECT_EQ(w.Sent(), std::vector<std::string>{vdtest::Bytes({0x9C, 11})});
    } else {
      ASSERT_GT(notices.size(), seen);
      EXPECT_EQ(notices.back(), r.notice);
      EXPECT_TRUE(w.Sent().empty()) << "no sailing list is asked for";
    }
    w.menus.World = nullptr;
  }
}

}  // namespace harbour_menu_test
