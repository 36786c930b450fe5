// The mahjong table in the running client over the loopback gateway: the
// server's deal, another seat's discard that the own player cannot claim,
// and a drawn flower; the pass and the flower report reach the server byte
// for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/sivo_mj.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace leisure_gateway {

class LeisureGateway : public vdtest::ShellFixture {
 protected:
  // The activity requests (code 152) received until one arrived.
  std::vector<std::string> AwaitTableRequest(vdtest::TestGateway& gw) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == 152) out.push_back(r.Bytes());
      return !out.empty();
    });
    return out;
  }
};

TEST_F(LeisureGateway, MahjongPassAndFlowerReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(vr_SceneCtrl && vr_Mans && vr_Mans->MyRole);
  const int32_t own = vr_Mans->MyRole->FId;
  // The hall seated the own player third at table 9 and started the game.
  vr_SceneCtrl->FTableSeats = {own + 1, own + 2, own, own + 3};
  vr_SceneCtrl->FTableNo = 9;
  vr_SceneCtrl->StartStageGame(38);
  ASSERT_NE(vr_SivoMj, nullptr);
  Frame();
  gw.TakeReceived();

  vdtest::PayloadBuilder deal;
  deal.Byte(52).Int(own + 1).Byte(1).Int(0);
  for (int i = 0; i < 4; ++i) deal.Int(60000);
  deal.Byte(12).Byte(3).Byte(12);
  gw.SendMessage(184, deal);
  ASSERT_TRUE(FramesUntil([] { return vr_SivoMj && vr_SivoMj->FHands[0].size() == 3; }));
  EXPECT_EQ(vr_SivoMj->FOwnSeat, 3);

  gw.SendMessage(184, vdtest::Bytes({59, 1, 1, 27}));
  EXPECT_EQ(AwaitTableRequest(gw), std::vector<std::string>{vdtest::Bytes({152, 52, 3, 9, 3})});
  EXPECT_EQ(vr_SivoMj->FDiscards[0].Number, 7);
  EXPECT_EQ(vr_SivoMj->FDiscards[0].Kind, 2);

  gw.SendMessage(184, vdtest::Bytes({58, 1, 3, 44}));
  EXPECT_EQ(AwaitTableRequest(gw), std::vector<std::string>{vdtest::Bytes({152, 43, 3, 9, 3, 44})});
  EXPECT_EQ(vr_SivoMj->FDrawnTile, 0);
  EXPECT_EQ(vr_SivoMj->FDrawCount, 1);
}

}  // namespace leisure_gateway
