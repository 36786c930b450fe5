// The headquarters in the running client over the loopback gateway: the
// stored layout of an inner room (one no organisation guards) arrives, the
// arrangement starts from it and the arranged layout reaches the server byte
// for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "features/housing/keld_kbuilding_npc.h"
#include "battle/client/qm.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "platform/host.h"
#include "support/archive_writer.h"
#include "support/handler_messages.h"
#include "support/hq_interior_world.h"
#include "support/interior_table_writer.h"
#include "support/payload_builder.h"
#include "support/scene_writer.h"
#include "support/shell_fixture.h"
#include "ui/keld_list_box3.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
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

// A member is granted the arrangement of an inner room with two rugs in
// stock, picks the rug in the toolbar's list, presses on a free cell of the
// room and finishes: the server gets the stored object and the new rug.
TEST_F(HqGateway, AGrantedArrangementIsPlacedWithTheMouseAndFinished) {
  std::filesystem::create_directories(demo.DataDir + "dat");
  std::filesystem::create_directories(demo.DataDir + "pic");
  const vdtest::SceneBattleBlockSpec block{0, 0, 2300, 1500, 0, {}};
  std::ofstream(demo.DataDir + "dat/WSG.dat", std::ios::binary)
      << vdtest::ArchiveWriter().Add("1235", vdtest::SceneEntryBuilder(2400, 1600, 80, 120).BattleBlock(block).Bytes())
             .Build();
  std::ofstream(demo.DataDir + "pic/Keld_Kbjs.pkb", std::ios::binary) << vdtest::PictureTableBytes({{101, 0, 1, 0}});
  std::ofstream(demo.DataDir + "pic/keld_Kcbs.pkb", std::ios::binary)
      << vdtest::TemplateFileBytes(vdtest::HqTemplates());
  Restart();  // the world is built anew over the tables
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  // The own man stands by the room's free floor, which the view then shows.
  gw.SendMessage(8, vdtest::MapChangePayload(9707, 1152, 1300, 2));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 6 && vr_SceneCtrl->FMapId == 9707; }));
  gw.SendMessage(49, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.SendMessage(180, vdtest::HqLayoutPayload({{7, 64, 64}}));
  ASSERT_TRUE(FramesUntil([] { return vr_KBuildingNPC->Count(15) == 1; }));

  gw.SendMessage(180, vdtest::PayloadBuilder().Byte(5).Byte(1).Byte(27).Word(2).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 7 && vr_ZoneWorkForm != nullptr; }));
  // The rug is line 4 of the inner room's list.
  const auto pressAt = [this](int32_t x, int32_t y, const std::function<bool()>& hovered) {
    Input(platform::InputKind::MouseMove, x, y);
    const bool underMouse = FramesUntil(hovered);
    ASSERT_TRUE(underMouse);
    Input(platform::InputKind::MouseDown, x, y);
    Frame();
    Input(platform::InputKind::MouseUp, x, y);
    Frame();
  };
  vr_ZoneWorkForm->SelectCategory(4);
  ASSERT_EQ(vr_KDraw->FTemplateId, 27) << vr_KDraw->Categories(2)[4].Owned << " map " << TKeld_KBuildingNPC::OwnMap();
  // A free cell of the room away from the screen's edges, pressed for one frame.
  int32_t sx = -1, sy = -1, col = -1, row = -1;
  for (int32_t x = 63; x <= 78 && col < 0; ++x)
    for (int32_t y = 61; y <= 80 && col < 0; ++y) {
      TQM::CellCentre(sx, sy, x, y, -vr_KDraw->FViewX, -vr_KDraw->FViewY, vr_KDraw->GridWidth(),
                      vr_KDraw->GridHeight());
      int32_t cx = 0, cy = 0;
      vr_KDraw->ScreenToCell(sx, sy, cx, cy);
      if (sx > 100 && sx < 640 && sy > 100 && sy < 500 && cx == x && cy == y) col = x, row = y;
    }
  ASSERT_GE(col, 0) << "view at " << vr_KDraw->FViewX << "," << vr_KDraw->FViewY;
  // Presses on the map count once the quiet time after the map change is over.
  pressAt(sx, sy, [] { return MenuHandler->HoverControl() == nullptr && vr_NowTime - MenuHandler->FMapChangeTime > 300; });
  EXPECT_EQ(vr_KBuildingNPC->Count(TKeld_KBuildingNPC::kEditSlot), 2);
  gw.TakeReceived();
  // The finish button (its picture is not in the test data, so it is pressed through the toolbar).
  vr_ZoneWorkForm->Finish();
  EXPECT_EQ(AwaitRequests(gw, 147),
            std::vector<std::string>{vdtest::Bytes({147, 5, 0xEB, 0x25, 7, 64, 64, 27, col, row})});
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 6);
  EXPECT_EQ(vr_ZoneWorkForm, nullptr);
}

}  // namespace hq_gateway_test
