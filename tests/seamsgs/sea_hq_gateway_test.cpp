// The sea-headquarters layout editing in the running client over the
// loopback gateway: the server starts the editing, the owner places a turret
// fort on the map and confirms, and the layout reaches the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/sea_zone_edit.h"
#include "net/msg_sender.h"
#include "support/archive_writer.h"
#include "support/outdoor_map_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/ship_writers.h"
#include "windows/control/command_form.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace sea_hq_gateway_test {

using vdtest::PayloadBuilder;

class SeaHqGateway : public vdtest::ShellFixture {};

TEST_F(SeaHqGateway, APlacedFortReachesTheServer) {
  // The sea-zone map: open land everywhere, and its sea-block table.
  dir.WriteFile("share/pic/MapMrg9.mrg",
                vdtest::ArchiveWriter().Add("9857", vdtest::OutdoorMapBuilder(267, 200).Entry()).Build());
  dir.WriteFile("share/dat/9857.sbk", std::string(38400, '\0'));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));

  // Three turret-fort devices, then the editing starts at (6900, 3700).
  gw.SendMessage(194, PayloadBuilder().Byte(2).Word(49053).Fill(3, 0).Word(3));
  gw.SendMessage(194, PayloadBuilder().Byte(3).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_SeaBuild && vr_SeaBuild->Visible && vr_SceneCtrl->FSceneKind == 12; }));
  EXPECT_EQ((std::vector<int32_t>{vr_MapCtrl->FViewX, vr_MapCtrl->FViewY}), (std::vector<int32_t>{6900, 3700}));
  for (int i = 0; i < 20; ++i) Frame();
  gw.TakeReceived();

  // The fort's line of the list, then a click on the map.
  ClickAt(vr_SeaBuild->Left + 60, vr_SeaBuild->Top + 50);
  ASSERT_TRUE(FramesUntil([] { return vr_SeaBuild && !vr_SeaBuild->Visible; }));
  ASSERT_NE(vr_SeaZoneEdit, nullptr);
  EXPECT_EQ(vr_SeaZoneEdit->FPickedType, 4);
  ClickAt(300, 300);
  ASSERT_TRUE(FramesUntil([] { return vr_SeaBuild && vr_SeaBuild->Visible; }));
  ASSERT_EQ(vr_SeaZoneEdit->Count(), 1);

  // OK (the installation has no button pictures to hit): the layout and the devices left.
  vr_SeaBuild->ConfirmClick();
  const std::string want = vdtest::Bytes({0xA6, 1, 1, 0}) + TVLT_SZFacilityRd{30, 7200, 4000, 5000}.Bytes() +
                           PayloadBuilder().Word(49053).Word(0).Byte(200).Word(2).Bytes() +
                           PayloadBuilder().Word(49054).Word(0).Byte(200).Word(0).Bytes() +
                           PayloadBuilder().Word(49055).Word(0).Byte(200).Word(0).Bytes() +
                           PayloadBuilder().Word(49056).Word(0).Byte(200).Word(0).Bytes() +
                           PayloadBuilder().Word(49057).Word(0).Byte(200).Word(0).Bytes();
  EXPECT_EQ(AwaitRequests(gw, 0xA6), std::vector<std::string>{want});
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSceneKind == 1; }));
  EXPECT_EQ(vr_SeaZoneEdit, nullptr);
  EXPECT_EQ(vr_SeaBuild, nullptr);
}

// The sea war begins while the owner edits the layout: the server's sea
// headquarters answer cancels the editing at once, and an editing the server
// opens again during the war is cancelled by the map's next frame.
TEST_F(SeaHqGateway, TheSeaWarCancelsTheEditing) {
  dir.WriteFile("share/pic/MapMrg9.mrg",
                vdtest::ArchiveWriter().Add("9857", vdtest::OutdoorMapBuilder(267, 200).Entry()).Build());
  dir.WriteFile("share/dat/9857.sbk", std::string(38400, '\0'));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));

  gw.SendMessage(194, PayloadBuilder().Byte(3).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_SeaBuild && vr_SceneCtrl->FSceneKind == 12; }));
  for (int i = 0; i < 5; ++i) Frame();
  gw.TakeReceived();

  gw.SendMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
  EXPECT_EQ(AwaitRequests(gw, 0xA6), std::vector<std::string>{vdtest::Bytes({0xA6, 3})});
  ASSERT_TRUE(FramesUntil([] { return vr_SeaBuild == nullptr; }));
  EXPECT_EQ(vr_SeaZoneEdit, nullptr);
  EXPECT_EQ(vr_CommandForm->FSeaWarFlag, 1);

  gw.SendMessage(194, PayloadBuilder().Byte(3).Byte(1));
  EXPECT_EQ(AwaitRequests(gw, 0xA6), std::vector<std::string>{vdtest::Bytes({0xA6, 3})});
  ASSERT_TRUE(FramesUntil([] { return vr_SeaBuild == nullptr && vr_SceneCtrl->FSceneKind != 12; }));

  // The war is over: the editing stays open.
  gw.SendMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(0));
  ASSERT_TRUE(FramesUntil([] { return vr_CommandForm->FSeaWarFlag == 0; }));
  gw.SendMessage(194, PayloadBuilder().Byte(3).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_SeaBuild && vr_SceneCtrl->FSceneKind == 12; }));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NE(vr_SeaBuild, nullptr);
}

}  // namespace sea_hq_gateway_test
