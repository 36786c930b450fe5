// The assistant in the real client over TCP: in a battle with HP below its
// thresholds it sends the rest command and uses the HP potion; a
// double-clicked place asks the server for the move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "battle/engine/qm_fight.h"
#include "data/plug_in_common.h"
#include "net/protocol_profile.h"
#include "platform/files.h"
#include "support/battle_roster_world.h"
#include "support/data_writers.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Set-up writes a place file under the data root and creates the two forms, and the test then logs
// in to a test gateway that plays the server. State and battle messages go from the gateway to the
// client, frames run until the client has taken them in, and the client's requests are read back
// from the gateway. The place file has to exist before the assistant form is made, because
// creating the form fills the tree.
class AssistantGatewayTest : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    savedEnabled_ = PlugInEnabled;
    MoveMapRecord heading, place;
    heading.GroupFlag = 1;
    heading.Name.assign("town");
    place.Name.assign("well");
    place.MapId = 1000;
    place.X = 120;
    place.Y = 340;
    ASSERT_TRUE(platform::CreateDirectory(DataRoot + "dat"));
    ASSERT_TRUE(platform::WriteFileAtomic(DataRoot + "dat\\PlugIn_MoveMap.dat", vdtest::MoveMapFile({heading, place})));
    batch = std::make_unique<TForm4>();
    assistant = std::make_unique<TForm3>();
    Form4 = batch.get();
    Form3 = assistant.get();
  }
  void TearDown() override {
    // The global pointers are cleared before the forms are freed, so nothing can reach a destroyed
    // form through them. The item records go while the shell still stands.
    Form3 = nullptr;
    Form4 = nullptr;
    assistant.reset();
    batch.reset();
    items.reset();
    PlugInEnabled = savedEnabled_;
    ShellFixture::TearDown();
  }

  std::unique_ptr<TForm4> batch;
  std::unique_ptr<TForm3> assistant;
  std::unique_ptr<vdtest::ScopedItemRecords> items;
  int32_t savedEnabled_ = 0;
};

TEST_F(AssistantGatewayTest, RestAndPotionInABattleAndAPlaceMove) {
  vdtest::TestGateway gw;
  vdtest::FullStateTail tail;
  // This value in the login state is what turns the assistant on; PlugInEnabled is checked for it
  // after the entry.
  tail.assistantValue = 1;
  EnterWorldOnMap1000(gw, tail);
  ASSERT_EQ(PlugInEnabled, 1);
  gw.SendMessage(49, "");
  // The client counts as waiting for the world until it has handled message 49.
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  TForm3& a = *assistant;
  ASSERT_EQ(a[a.TreeView1].Items, (std::vector<std::string>{"town", "well"}));

  // A double-clicked place goes to the server.
  gw.TakeReceived();
  a[a.TreeView1].ItemIndex = 1;
  a.TreeView1DblClick();
  const std::string move = vdtest::PayloadBuilder()
                               .Byte(193).Byte(3).Byte(2)
                               .DWord(protocol::kAssistGuardValue)
                               .Int(1).Word(1000).Int(120).Int(340)
                               .Bytes();
  EXPECT_EQ(AwaitRequests(gw, 193, 1), std::vector<std::string>{move});

  // A battle with the own fighter ready to act.
  gw.SendMessage(209, vdtest::BattleEntryPayload(1, 100));
  gw.SendMessage(220, vdtest::OwnRosterPayload(4711, 1));
  // Two messages are in flight: 209 creates the battle and 220 fills the fighter table. QMFight is
  // tested first because it is still null until the battle exists.
  ASSERT_TRUE(FramesUntil([] { return QMFight && QMFight->PlayerTable[0].Present != 0; }));
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  fight.AreaExtentX = 9600;
  fight.AreaExtentY = 1600;
  // The cells are laid out from the extents set just above, and the screen positions read further
  // down come from this layout.
  fight.LayoutCells();
  // Makes a 21 by 21 block of cells passable around (40, 40), where the fighter is going to stand.
  for (int32_t r = 30; r <= 50; ++r)
    for (int32_t c = 30; c <= 50; ++c) {
      fight.Grid(r, c).Usable = 1;
      fight.Grid(r, c).TerrainCost = 1;
    }
  // The footprint is lifted while Row and Col still hold the old cell. Moving the fighter first
  // would leave the old cell marked as occupied.
  fight.UnmarkFootprint(1, own.Row, own.Col, own.Camp, 0);
  own.Row = own.Col = 40;
  fight.MarkFootprint(1, own.Row, own.Col, own.Camp, 0);
  const BattleCellRecord& at = fight.CellRecord(40, 40);
  // The drawn, standing and target positions are made equal, so the fighter has no walk left to
  // finish and can become ready.
  own.DrawX = own.StandDrawX = own.DestDrawX = at.ScreenX - 81;
  own.DrawY = own.StandDrawY = own.DestDrawY = at.ScreenY - 91;
  own.SpeedDivisor = 10;
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 300));

  // HP 100 of 1000: below the rest threshold and the potion threshold.
  items = std::make_unique<vdtest::ScopedItemRecords>(std::vector<Item3Record>{vdtest::MakeKindItem(31011, 18)});
  Tvr_Role& role = *vr_Role1;
  role.AddBagItem(31011, 0, 0, 0);
  role.FQi = 100;
  role.FMaxQi = 1000;
  // Full jing keeps the low-jing stop out of play, which would otherwise clear the rest tick.
  role.FEssence = role.FMaxEssence = 100;
  role.FSpirit = role.FMaxSpirit = 100;
  a[a.CheckBox[1]].Checked = true;
  a[a.Edit[2]].Text = "500";
  a[a.Edit[3]].Text = "900";
  a[a.CheckBox[2]].Checked = true;
  a[a.Edit[4]].Text = "200";
  a[a.ComboBox[1]].ItemIndex = 0;
  gw.TakeReceived();

  // Rest and potion may arrive in different frames, and TakeReceived empties the list. Both kinds
  // are therefore collected in one loop; waiting for one first could throw the other away.
  std::vector<std::string> rests, uses;
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& r : gw.TakeReceived()) {
      if (r.code == 222) rests.push_back(r.Bytes());
      if (r.code == 11) uses.push_back(r.Bytes());
    }
    return !rests.empty() && !uses.empty();
  }));
  // Only the fixed start is compared: 1 + 4 + 1 = 6 bytes for the rest and 1 + 2 = 3 bytes for the
  // potion.
  EXPECT_EQ(rests[0].substr(0, 6), vdtest::PayloadBuilder().Byte(222).Int(own.ManId).Byte(9).Bytes()) << "rest";
  EXPECT_EQ(uses[0].substr(0, 3), vdtest::PayloadBuilder().Byte(11).Word(31011).Bytes()) << "the HP potion";
}

}  // namespace
