// The ship control panel in the running client over the loopback gateway:
// putting to sea builds the panel, the captain's anchor and sail buttons and
// a confirmed heading reach the server byte for byte, and a boarding order
// sends the boarding battle request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "net/msg_sender.h"
#include "support/archive_writer.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/ship_writers.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace ship_panel_gateway_test {

using vdtest::PayloadBuilder;

constexpr int32_t kHero = 4711, kOther = 5000;

class ShipPanelGateway : public vdtest::ShellFixture {
 protected:
  // Opaque pictures of the panel's buttons: three frames for the command
  // buttons, two for the steering buttons.
  void WritePanelPictures() {
    vdtest::ArchiveWriter archive;
    for (const char* name : {"seaf61", "seaf62", "seaf60", "seaf59", "seaf58", "seaf57"})
      archive.Add(name, vdtest::SolidMenuPic(108, 36, 0x4208));
    for (const char* name : {"seaf50", "seaf51", "seaf52", "seaf53", "seaf54"})
      archive.Add(name, vdtest::SolidMenuPic(38, 19, 0x8410));
    dir.WriteFile("share/pic\\menu9.mrg", archive.Build());
  }
  // Frames enough for a pressed button to come up again.
  void Pause() {
    for (int i = 0; i < 20; ++i) Frame();
  }
  static std::string Sea(uint8_t sub, const std::string& fields) {
    return std::string{static_cast<char>(0x9C), static_cast<char>(sub)} + fields;
  }
};

TEST_F(ShipPanelGateway, TheCaptainsCommandsReachTheServer) {
  WritePanelPictures();
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));

  // The own ship (hull 3: a mast, a gun, a repair room) puts to sea with the captain at the first mast.
  gw.SendMessage(186, PayloadBuilder().Byte(30).Int(kHero).Byte(3).LText("Ark").Raw(
                          vdtest::Bytes({4, 10, 30, 7, 20, 30, 12, 50, 30})));
  ASSERT_TRUE(FramesUntil([] { return vr_CtrlBoat && vr_BoatManager && vr_BoatManager->FOwnShip; }));
  EXPECT_EQ(vr_CtrlBoat->FPartList, (std::vector<std::string>{"10", "20", "50"}));
  gw.SendMessage(186, PayloadBuilder().Byte(20).Byte(1).Int(kHero).Byte(1));
  gw.SendMessage(186, PayloadBuilder().Byte(25).Byte(1));
  gw.SendMessage(186, PayloadBuilder().Byte(61).Word(270));
  ASSERT_TRUE(FramesUntil([] { return vr_CtrlBoat->Visible && vr_CtrlBoat->FWindSector == 2; }));
  EXPECT_EQ(vr_CtrlBoat->FOwnMast, 1);
  gw.TakeReceived();

  // A click on the sea sets a course, which the server confirms with a target; then the anchor and the sails.
  ClickAt(306 - vr_MapCtrl->FViewX, 20 - vr_MapCtrl->FViewY);
  ASSERT_EQ(AwaitRequests(gw, 156).size(), 1u);
  gw.SendMessage(186, std::string(1, '\x1B') + vdtest::ShipMoveRecord(kHero, 0, -50, 300, 200, 300, 20, 0));
  ASSERT_TRUE(FramesUntil([] { return vr_BoatManager->FOwnShip->FTargetY == 20; }));
  ClickAt(195, 538);
  EXPECT_EQ(AwaitRequests(gw, 156), std::vector<std::string>{Sea(40, std::string(1, '\2'))});
  Pause();
  ClickAt(235, 538);
  EXPECT_EQ(AwaitRequests(gw, 156), std::vector<std::string>{Sea(41, std::string(1, '\1'))});

  // Two turns left against a wind from 270 degrees, then Enter: direction 3 becomes 11 (315 degrees).
  Pause();
  ClickAt(318, 539);
  Pause();
  ClickAt(318, 539);
  Pause();
  ASSERT_EQ(vr_CtrlBoat->FSelection, 3);
  Key(13);
  EXPECT_EQ(AwaitRequests(gw, 156),
            std::vector<std::string>{Sea(17, Tvr_MsgSender::PackDWord(kHero) + '\1' + Tvr_MsgSender::PackWord(315))});

  // A boarding order against a large ship: the anchor drops and the battle on map 9900 is asked for.
  gw.SendMessage(186, PayloadBuilder().Byte(60).Raw(vdtest::ShipListRecord(kOther, 5, "Big", 900, 900, 330, 220)));
  ASSERT_TRUE(FramesUntil([] { return vr_BoatManager->IndexOfBoat(kOther) >= 0; }));
  gw.TakeReceived();
  gw.SendMessage(186, PayloadBuilder().Byte(80).Int(kHero).Int(kOther));
  const std::vector<std::string> battle = AwaitRequests(gw, 48);
  ASSERT_EQ(battle.size(), 1u);
  const std::string head = std::string(1, '\x30') + Tvr_MsgSender::PackDWord(kOther) +
                           vdtest::Bytes({1, 1, 1, 8, 0, 1}) + Tvr_MsgSender::PackDWord(990000);
  EXPECT_EQ(battle[0].substr(0, head.size()), head);
}

}  // namespace ship_panel_gateway_test
