// The own character's timed updates, an armed tool and the pet shark in the
// running client over the loopback gateway, in the demo world: the server's
// recovery and wear ticks change what the control bar shows and the bag, a
// right click on the map puts an armed tool back, and the shark record of
// code 172 is the one the shark commands read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "support/data_writers.h"
#include "support/item_use_world.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/cursor.h"
#include "windows/control/control_form.h"
#include "windows/items/item_use_context.h"
#include "windows/items/item_use_dispatch.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace own_values_gateway {

using vdtest::PayloadBuilder;

constexpr uint16_t kAxe = 45001;

class OwnValuesGateway : public vdtest::ShellFixture {
 protected:
  // Code 123: attribute code and flagged value pairs.
  static std::string Attributes(const std::vector<std::pair<uint8_t, int32_t>>& Values) {
    PayloadBuilder b;
    for (const auto& [code, value] : Values) b.Byte(code).Byte(0).Int(value);
    return b.Bytes();
  }
  // The bag-3 entry of the axe, or nullptr.
  static const BagEntry* AxeEntry() {
    for (const BagEntry& e : vr_Role1->FBags[2].Entries)
      if (e.ItemId == kAxe) return &e;
    return nullptr;
  }
  // Runs NPC command Number as a scene effect of the own scene.
  static void RunNpcCommand(int32_t Number) {
    vr_SceneCtrl->AddPendingEffect({}).Kind = 19;
    vr_SceneCtrl->FEffects.front()->Number = Number;
    vr_SceneCtrl->RunEffect();
  }
};

TEST_F(OwnValuesGateway, TimedTicksAnArmedToolAndTheSharkRecord) {
  // The first stored record fills slot 0, which stands for "no record".
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({vdtest::MakeUseItem(1, 0), vdtest::MakeUseItem(kAxe, 21)}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_Role1, nullptr);
  ASSERT_NE(vr_ControlForm, nullptr);
  gw.TakeReceived();

  // -- A recovery tick (138/2): food and water drop by 4, 精 and 气 regain
  //    three tenths of their maxima, 内力 at least one.
  gw.SendMessage(123, Attributes({{52, 50},
                                  {54, 60},
                                  {43, 1000},
                                  {21, 1000},
                                  {22, 500},
                                  {23, 2000},
                                  {24, 1000},
                                  {25, 100},
                                  {26, 100},
                                  {28, 3},
                                  {27, 0}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FMaxQi == 2000; }));
  gw.SendMessage(138, std::string(1, '\x02'));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FSatiety != 50; }));
  EXPECT_EQ(vr_Role1->FSatiety, 46);
  EXPECT_EQ(vr_Role1->FThirst, 56);
  EXPECT_EQ(vr_Role1->FEssence, 800);
  EXPECT_EQ(vr_Role1->FQi, 1600);
  EXPECT_EQ(vr_Role1->FSpirit, 100);
  EXPECT_EQ(vr_Role1->FInnerForce, 1);
  const auto gauges = vr_ControlForm->GaugeValues();
  EXPECT_EQ(gauges[0].Current, 800);
  EXPECT_EQ(gauges[0].Maximum, 1000);
  EXPECT_EQ(gauges[1].Current, 1600);
  EXPECT_EQ(gauges[3].Current, 1);

  // -- A wear tick (138/1): the carried tool loses a point of durability.
  ASSERT_EQ(vr_Role1->AddBagItem(kAxe, 7, 30, 0), 1);
  gw.SendMessage(138, std::string(1, '\x01'));
  ASSERT_TRUE(FramesUntil([] { return AxeEntry() && AxeEntry()->Durability != 30; }));
  EXPECT_EQ(AxeEntry()->Durability, 29);

  // -- The axe used from the bag arms it; a right click on the map puts it
  //    back: its bag entry is no longer held and the cursor is plain again.
  const int32_t index = static_cast<int32_t>(AxeEntry() - vr_Role1->FBags[2].Entries.data());
  TItemUseCtx use;
  ASSERT_TRUE(use.ReadEntry(3, index));
  RunItemUse(use);
  ASSERT_EQ(vr_Cursor->Kind, 20) << "the axe is armed";
  EXPECT_EQ(entry_state::Of(AxeEntry()->State), entry_state::kBag3Free);
  Input(platform::InputKind::MouseMove, 400, 260);
  Frame();
  platform::InputEvent right;
  right.kind = platform::InputKind::MouseDown;
  right.button = platform::MouseButton::Right;
  right.x = 400;
  right.y = 260;
  host->PushInput(right);
  right.kind = platform::InputKind::MouseUp;
  host->PushInput(right);
  Frame();
  EXPECT_EQ(vr_Cursor->Kind, 0);
  EXPECT_EQ(entry_state::Of(AxeEntry()->State), entry_state::kFree) << "the cancelled tool is unarmed";
  EXPECT_EQ(vr_Role1->FWorkKind, 0);

  // -- The shark race command: refused without a shark; once code 172/14
  //    brought the record (id 77, satiety 40) it asks the server.
  gw.TakeReceived();
  RunNpcCommand(148);
  Frame(true);
  EXPECT_TRUE(gw.TakeReceived().empty()) << "no shark yet";
  std::string record(74, '\0');
  record[0] = 4;
  record.replace(1, 4, "Fins");
  record[Tvr_StageCtrl::kPetSharkIdAt] = 77;
  record[Tvr_StageCtrl::kPetSharkSatietyAt] = 40;
  gw.SendMessage(172, PayloadBuilder().Byte(14).Raw(record));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->PetSharkId() == 77; }));
  RunNpcCommand(148);
  EXPECT_EQ(AwaitRequests(gw, 159), (std::vector<std::string>{vdtest::Bytes({159, 19})}));
}

}  // namespace own_values_gateway
