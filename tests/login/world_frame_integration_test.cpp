// The first frames of the world with the real client over TCP (loopback test
// gateway, headless host): the map is drawn through the scene's passes and
// presented through the light map and the tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "resources/plain_pic.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// One 5-6-5 pixel as the light map and the tint present it.
uint16_t LitPixel(uint16_t pixel, uint16_t light, uint16_t tint) {
  auto channel = [&](int32_t shift, int32_t mask) {
    const int32_t v = ((pixel >> shift) & mask) * light / 64 + ((tint >> shift) & mask);
    return static_cast<uint16_t>(std::min(v, mask) << shift);
  };
  return static_cast<uint16_t>(channel(11, 31) | channel(5, 63) | channel(0, 31));
}

class WorldFrameIntegrationTest : public vdtest::ShellFixture {
 protected:
  void EnterTheWorld(vdtest::TestGateway& gw) { EnterWorldOnMap1000(gw); }
};

TEST_F(WorldFrameIntegrationTest, TheMapIsDrawnAndPresentedThroughTheLightMap) {
  vdtest::TestGateway gw;
  ASSERT_NO_FATAL_FAILURE(EnterTheWorld(gw));
  // A dusky scene with a tint, so that both show on the screen.
  vr_SceneCtrl->SetLight(40);
  vr_SceneCtrl->FTint = (2 << 11) | (3 << 5) | 1;
  const int32_t before = host->FramesPresented();
  Frame();
  ASSERT_GT(host->FramesPresented(), before);
  ASSERT_NE(vr_MapCtrl, nullptr);
  // The own man was queued into the frame's depth list.
  bool ownQueued = false;
  for (int32_t i = 0; i < vr_MapCtrl->FDrawCount; ++i)
    ownQueued |= vr_MapCtrl->DrawEntry(i).Obj == vr_Mans->MyRole && vr_MapCtrl->DrawEntry(i).Class == TDrawClass::Man;
  EXPECT_TRUE(ownQueued);
  const uint16_t light = static_cast<uint16_t>(vr_SceneCtrl->FLight);
  const uint16_t tint = static_cast<uint16_t>(vr_SceneCtrl->FTint);
  EXPECT_EQ(LightMap.Pixels[0], light);
  EXPECT_EQ(LightMap.Pixels[kBackBufferWidth * kBackBufferHeight - 1], light);

  // The ground was drawn, and the screen shows it through the light map: on
  // the open map (windows may cover parts of it) most samples match exactly.
  const std::vector<uint16_t>& shown = host->LastFrame();
  ASSERT_GE(shown.size(), static_cast<size_t>(kBackBufferWidth * 400));
  int32_t drawn = 0, samples = 0, matching = 0;
  for (int32_t y = 40; y < 400; y += 7)
    for (int32_t x = 20; x < 780; x += 13) {
      const uint16_t scene = BackBuffer.Pixels[y * kBackBufferWidth + x];
      drawn += scene != 0;
      ++samples;
      matching += shown[static_cast<size_t>(y * kBackBufferWidth + x)] == LitPixel(scene, light, tint);
    }
  EXPECT_GT(drawn, samples / 2) << "the tile map's ground";
  EXPECT_GT(matching, samples * 3 / 4);
}

}  // namespace
