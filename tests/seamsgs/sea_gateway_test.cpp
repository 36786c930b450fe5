// The crew invitation of the ship messages and the school-merge invitation
// in the running client over the loopback gateway: each answered OK reaches
// the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/ship_writers.h"
#include "ui/ok_cancel_form.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace sea_gateway_test {

class SeaGateway : public vdtest::ShellFixture {
 protected:
  // A player the client knows, as the player messages would have made him.
  static void KnowPlayer(int32_t id, const std::string& name) {
    Tvr_Player* p = vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(id));
    ASSERT_NE(p, nullptr);
    p->SetName(name);
  }
};

TEST_F(SeaGateway, CrewAndSchoolMergeAnswersReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  KnowPlayer(4321, "Cap");
  gw.SendMessage(186, vdtest::PayloadBuilder().Byte(17).Int(4321).Raw("Ark"));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  EXPECT_EQ(vr_ConfirmForm->IntTag, 4321);
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 156),
            std::vector<std::string>{vdtest::Bytes({156, 14}) + Tvr_MsgSender::PackDWord(4321) + '\1'});
  Frame();

  KnowPlayer(4322, "Head");
  vr_GameSet->SetSpecial(TSpecialOption::SectMerge, 1);
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(67).Int(4322));
  // The crew question may still show until a frame hides it: wait for the merge question (tag 0).
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible && vr_ConfirmForm->IntTag == 0; }));
  EXPECT_EQ(vr_ConfirmForm->Prompt, "Head" + GBK("邀你合并门派"));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{vdtest::Bytes({158, 59, 1})});
}

TEST_F(SeaGateway, TheOwnShipSailsAndTheCaptainsSteeringReachesTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // The world is ready, as the server says after the map's entry.
  gw.SendMessage(49, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  // The own ship puts to sea where the own man stands (300, 200).
  gw.SendMessage(186, vdtest::PutToSeaPayload(4711, 1, "Ark"));
  ASSERT_TRUE(FramesUntil([] { return vr_BoatManager && vr_BoatManager->FOwnShip; }));
  TMarn_Boat& ship = *vr_BoatManager->FOwnShip;
  EXPECT_EQ((std::vector<int32_t>{ship.FX, ship.FY}), (std::vector<int32_t>{300, 200}));
  // The server moves it six pixels right: one 100 ms step, then it stands at its target.
  gw.SendMessage(186, std::string(1, '\x1B') + vdtest::ShipMoveRecord(4711, 50, 0, 300, 200, 306, 200, 6));
  ASSERT_TRUE(FramesUntil([&ship] { return ship.FX == 306 && ship.FState == 0; }))
      << ship.FX << "," << ship.FY << " state " << int{ship.FState};

  // Before the ship is at sea a click does not steer it.
  gw.TakeReceived();
  ClickAt(306 - vr_MapCtrl->FViewX, 20 - vr_MapCtrl->FViewY);
  EXPECT_TRUE(AwaitRequests(gw, 156, 1, 20).empty());
  // The server's answer that the ship is at sea.
  gw.SendMessage(186, vdtest::Bytes({25, 1}));
  ASSERT_TRUE(FramesUntil([] { return vr_BoatManager->FAtSea != 0; }));
  gw.TakeReceived();

  // A click on the sea straight above the ship steers it there.
  ClickAt(306 - vr_MapCtrl->FViewX, 20 - vr_MapCtrl->FViewY);
  EXPECT_EQ(AwaitRequests(gw, 156), std::vector<std::string>{vdtest::Bytes({156, 16}) + Tvr_MsgSender::PackWord(0) +
                                                             Tvr_MsgSender::PackWord(306) +
                                                             Tvr_MsgSender::PackWord(20) + std::string(1, '\0')});
}

TEST_F(SeaGateway, AThrownSnowballsLandingReachesTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.TakeReceived();
  // The own man (at (300, 200)) throws snowball 5 up the screen; it flies and lands.
  gw.SendMessage(184, vdtest::PayloadBuilder().Byte(160).Int(4711).Word(5).Word(300).Word(100));
  const std::vector<std::string> sent = AwaitRequests(gw, 152);
  ASSERT_EQ(sent.size(), 1u);
  const std::string& r = sent[0];
  ASSERT_EQ(r.size(), 13u);
  const uint8_t c = protocol::LandingCheckByte(5);
  EXPECT_EQ(r.substr(0, 4), vdtest::Bytes({152, 161, 5, 0}));
  EXPECT_EQ(static_cast<uint8_t>(r[8]), c);
  const int32_t x = static_cast<uint8_t>(r[4]) | static_cast<uint8_t>(r[5]) << 8;
  EXPECT_NEAR(x - c, 300, 200) << "up the screen from the thrower";
  // It came down above the map's top edge: the 16-bit field wraps.
  const auto y = static_cast<int16_t>(static_cast<uint8_t>(r[6]) | static_cast<uint8_t>(r[7]) << 8);
  EXPECT_LT(y - c, 0);
}

}  // namespace sea_gateway_test
