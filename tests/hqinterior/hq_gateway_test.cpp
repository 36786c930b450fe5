// The headquarters in the running client over the loopback gateway: the
// stored layout of an inner room (one no organisation guards) arrives, the
// arrangement starts from it and the arranged layout reaches the server byte
// for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "support/archive_writer.h"
#include "support/handler_messages.h"
#include "support/hq_interior_world.h"
#include "support/payload_builder.h"
#include "support/scene_writer.h"
#include "support/shell_fixture.h"
#include "world/scene/scene_ctrl.h"

namespace hq_gateway_test {

class HqGateway : public vdtest::ShellFixture {};

TEST_F(HqGateway, AnArrangedLayoutIsSentByteForByte) {
  std::filesystem::create_directories(demo.DataDir + "dat");
  const vdtest::SceneBattleBlockSpec block{0, 0, 2300, 1500, 0, {}};
  std::ofstream(demo.DataDir + "dat/WSG.dat", std::ios::binary)
      << vdtest::ArchiveWriter().Add("1235", vdtest::SceneEntryBuilder(2400, 1600, 80, 120).BattleBlock(block).Bytes())
             .Build();
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(8, vdtest::MapChangePayload(9707, 1200, 800, 2));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 6 && vr_SceneCtrl->FMapId == 9707; }));
  gw.SendMessage(49, std::string());  // the world is ready
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  ASSERT_NE(vr_KDraw, nullptr);
  ASSERT_NE(vr_KBuildingNPC, nullptr);
  EXPECT_EQ(vr_KDraw->GridWidth(), 2400);
  gw.TakeReceived();

  gw.SendMessage(180, vdtest::HqLayoutPayload({{7, 10, 20}, {72, 12, 20}, {36, 255, 31}}));
  ASSERT_TRUE(FramesUntil([] { return vr_KBuildingNPC->Count(15) == 3; }));
  // Arranging granted with one kind in stock: the arrangement starts from the stored layout.
  gw.SendMessage(180, vdtest::PayloadBuilder().Byte(5).Byte(1).Byte(36).Word(2).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 7; }));
  EXPECT_EQ(vr_KBuildingNPC->Count(TKeld_KBuildingNPC::kEditSlot), 3);

  vr_KDraw->SendArrangement();
  EXPECT_EQ(AwaitRequests(gw, 147),
            std::vector<std::string>{vdtest::Bytes({147, 5, 0xEB, 0x25, 7, 10, 20, 72, 12, 20, 36, 255, 31})});
}

}  // namespace hq_gateway_test
