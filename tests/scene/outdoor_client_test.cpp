// The outdoor drawing in the running client over TCP (loopback test gateway,
// headless host): the own man enters the demo's map 1000, its ground is
// drawn through the drawer the world build made, and a light effect on the
// own man runs out and tells the server byte for byte.
//
// The ground pass is called on its own, at two view positions, so that the
// test reads the ground alone, without the men and effects the whole frame
// draws over it. The own man's light effects play in his drawing, in the
// client's own frames.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/demo_data.h"
#include "support/flash_pic_writer.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/single_flash_pic_draw.h"

namespace {

bool ColourNear(uint16_t px, int r, int g, int b) {
  const int pr = px >> 11, pg = (px >> 5) & 63, pb = px & 31;
  return std::abs(pr - (r >> 3)) <= 1 && std::abs(pg - (g >> 2)) <= 2 && std::abs(pb - (b >> 3)) <= 1;
}

class OutdoorClientTest : public vdtest::ShellFixture {
 protected:
  // Logs in and enters map 1000 at (300, 200) as man 4711.
  void EnterMap1000(vdtest::TestGateway& gw) {
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_NE(vr_KeldDraw, nullptr);
    ASSERT_NE(vr_Mans->MyRole, nullptr);
  }
};

TEST_F(OutdoorClientTest, TheDemoMapsGroundIsDrawnByTheClientsDrawer) {
  vdtest::TestGateway gw;
  EnterMap1000(gw);
  std::vector<int32_t> depth;
  vr_KeldDraw->DrawFrame(600, 200, depth);
  using vdtest::kDemoGrassRgb;
  // Grass, the pond (water frame 0), a stone of list 0 at tile (20, 8).
  EXPECT_TRUE(ColourNear(BackBuffer.PixelAt(100, 100), kDemoGrassRgb[0], kDemoGrassRgb[1], kDemoGrassRgb[2]));
  EXPECT_TRUE(ColourNear(BackBuffer.PixelAt(700, 150), 40, 80, 170));
  EXPECT_EQ(BackBuffer.PixelAt(20 * 48 - 600 + 10, 8 * 48 - 200 + 10), 0x8410);
  // Further down and left: grass where the pond was.
  vr_KeldDraw->DrawFrame(0, 300, depth);
  EXPECT_TRUE(ColourNear(BackBuffer.PixelAt(700, 150), kDemoGrassRgb[0], kDemoGrassRgb[1], kDemoGrassRgb[2]));
  // The trees of list 1 near the view are handed back for the depth pass.
  EXPECT_EQ(depth, (std::vector<int32_t>{0, 1}));
}

TEST_F(OutdoorClientTest, AnEffectThatRunsOutSendsItsExpiryByteExact) {
  vdtest::TestGateway gw;
  EnterMap1000(gw);
  // 300 effects: id 300 needs both bytes of the request's id.
  std::vector<vdtest::FlashPicSpec> specs;
  for (int32_t id = 1; id <= 300; ++id) {
    vdtest::FlashPicSpec s;
    s.id = id;
    s.archive = "pic\\Flash.mrg";
    s.entry = "glow";
    specs.push_back(s);
  }
  const std::string root = DataRoot;
  vdtest::ArchiveWriter archive;
  archive.Add("glow", vdtest::StripEntry(96, 96, {0x0800, 0x1000, 0x1800, 0x2000, 0x2800}, true));
  ASSERT_TRUE(platform::WriteFileAtomic(root + "pic\\Flash.mrg", archive.Build()));
  ASSERT_TRUE(platform::WriteFileAtomic(root + "dat\\SingleFlashPic.dat", vdtest::FlashPicFile(specs)));
  TFlashPicManager manager;
  manager.Load();
  TFlashPicManager* const before = vr_FlashPicManager;
  vr_FlashPicManager = &manager;

  TSingleFlashPicDraw& player = *vr_Mans->MyRole->FEffectPlayers[0];
  ASSERT_TRUE(player.Start(300, 10));
  const uint32_t started = vr_NowTime;
  std::vector<std::string> expiries;
  uint32_t endedAt = 0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (endedAt == 0 && !player.IsReady()) endedAt = vr_NowTime;
        for (auto& r : gw.TakeReceived())
          if (r.code == 159) expiries.push_back(r.Bytes());
        return !expiries.empty();
      },
      1000));
  // Nothing more follows while the own man keeps being drawn.
  for (int n = 0; n < 100; ++n) {
    Frame(true);
    for (auto& r : gw.TakeReceived())
      if (r.code == 159) expiries.push_back(r.Bytes());
  }
  vr_FlashPicManager = before;
  ASSERT_EQ(expiries.size(), 1u);
  EXPECT_EQ(expiries[0], (std::string{static_cast<char>(159), 58, 3, 0x2C, 0x01}));
  // Counted down from 10 to 1: nine seconds after the start.
  EXPECT_GE(endedAt - started, 9000u);
  EXPECT_LE(endedAt - started, 9300u);
  std::string text;
  player.RemainingText(text);
  EXPECT_EQ(text, "(" + std::string("1") + platform::Utf8ToGbk("秒") + ")");
}

}  // namespace
