// The three sprite effects over the injected clock on the headless host: the
// battle fog (seeded start, 100 ms steps, the restart beyond the bottom
// right), the flying sprites of scene effect 46 and the mechanism trap of
// scene effect 47, whose NPC comes back after the last frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/moving_pic.h"
#include "features/professions/movin_gjiguan.h"
#include "features/professions/moving_arrow.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/npc_world.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "world/scene/keld_effect.h"

namespace moving_effects_test {

constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;

uint16_t PixelAt(int32_t X, int32_t Y) { return BackBuffer.Row(Y)[X]; }
void ClearBack() {
  for (int32_t y = 0; y < BackBuffer.Height; ++y) std::fill(BackBuffer.Row(y), BackBuffer.Row(y) + BackBuffer.Width, 0);
}

class MovingEffects : public ::testing::Test {
 protected:
  MovingEffects() {
    BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    ClearBack();
  }
  vdtest::UiDriver ui;
  vdtest::TempDir dir;
};

TEST_F(MovingEffects, FogStartsSeededDriftsEvery100MsAndComesBackBottomRight) {
  dir.WriteFile("pic\\ItemNpc3.mrg", vdtest::ArchiveWriter()
                                         .Add("BFog1", vdtest::Sprite8(4, 4, kRed))
                                         .Add("BFog2", vdtest::Sprite8(4, 4, kGreen))
                                         .Add("SFog1", vdtest::Sprite8(4, 4, kBlue))
                                         .Add("SFog2", vdtest::Sprite8(4, 4, kWhite))
                                         .Build());
  vd::Rng().Seed(7);
  vd::Random expected(7);
  Ttolv_MovingPic fog;
  for (const Ttolv_MovingPic::TEntry& e : fog.FEntries) {
    ASSERT_NE(e.Sprite, nullptr);
    EXPECT_EQ(e.X, static_cast<int32_t>(expected.Next(1200)) - 200);
    EXPECT_EQ(e.Y, static_cast<int32_t>(expected.Next(800)) - 200);
  }
  fog.FEntries[0].X = 100;
  fog.FEntries[0].Y = 50;
  fog.FEntries[1].X = -398;  // one step from the left limit
  fog.FEntries[1].Y = 10;
  struct Step {
    uint32_t advance;
    int32_t x, y;  // of the first sprite after the draw
  };
  const Step steps[] = {{99, 100, 50}, {1, 95, 48}, {60, 95, 48}, {40, 90, 46}};
  vd::Rng().Seed(11);
  vd::Random restart(11);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.advance);
    ui.Advance(s.advance);
    ClearBack();
    fog.Draw();
    EXPECT_EQ(fog.FEntries[0].X, s.x);
    EXPECT_EQ(fog.FEntries[0].Y, s.y);
    EXPECT_EQ(PixelAt(s.x, s.y), kRed) << "drawn at its point (no battle: offset 0)";
  }
  // The second sprite passed x = -400 at the first step and started again.
  const int32_t rx = static_cast<int32_t>(restart.Next(800)) + kBackBufferWidth - 100;
  const int32_t ry = static_cast<int32_t>(restart.Next(400)) + kBackBufferHeight - 250;
  EXPECT_EQ(fog.FEntries[1].X, rx - 5);
  EXPECT_EQ(fog.FEntries[1].Y, ry - 2);
}

TEST_F(MovingEffects, FlyingSpritesCrossTheViewUntilOneLeavesTheMap) {
  dir.WriteFile("pic\\ItemNpc5.mrg", vdtest::ArchiveWriter()
                                         .Add("FlyEr", vdtest::Sprite8(2, 2, kRed))
                                         .Add("FlyEr2", vdtest::Sprite8(2, 2, kGreen))
                                         .Add("FlyEr3", vdtest::Sprite8(2, 2, kBlue))
                                         .Add("FlyEr4", vdtest::Sprite8(2, 2, kWhite))
                                         .Build());
  struct Row {
    int32_t cx, cy;
    int frames;  // 10 ms frames until one sprite has left the map
  };
  // Near the top-left corner the flight ends soon: the lower right-hand
  // sprite passes y = -80 first, or, low on the map, the right-hand ones
  // pass x = -100.
  const Row rows[] = {{0, 0, 11}, {2000, 1500, 44}, {0, 3000, 16}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cx);
    Ttolv_MovingArrow arrow(r.cx, r.cy);
    EXPECT_EQ(arrow.FEntries[3].X, r.cx + 800);
    EXPECT_EQ(arrow.FEntries[3].Y, r.cy + 600);
    int frames = 0;
    while (arrow.FRunning && frames < 1000) {
      ui.Advance(10);
      arrow.Draw(r.cx, r.cy);
      ++frames;
    }
    EXPECT_EQ(frames, r.frames);
  }
  // Two draws within 10 ms take one step.
  {
    Ttolv_MovingArrow arrow(0, 0);
    ui.Advance(10);
    arrow.Draw(0, 0);
    ui.Advance(5);
    arrow.Draw(0, 0);
    EXPECT_EQ(arrow.FEntries[0].X, 61);
  }
  // The first drawn frame puts entry 0 one step from the camera's corner.
  Ttolv_MovingArrow arrow(500, 400);
  ui.Advance(10);
  ClearBack();
  arrow.Draw(500, 400);
  EXPECT_EQ(PixelAt(61, 35), kRed);
  EXPECT_EQ(PixelAt(800 - 58, 41), kGreen);
}

TEST(MovingTrap, FramesEvery560MsThenTheNpcComesBack) {
  vdtest::NpcWorld w;
  w.data.WriteFile("pic\\ItemNpc5.mrg",
                   vdtest::ArchiveWriter().Add("jiguan1", vdtest::StripSprite8(38, 50, {1, kRed, kGreen, kBlue})).Build());
  w.Entry({.number = 3, .kind = 41234, .x = 15, .y = 10});
  w.scene.FSceneKind = 1;  // 20-pixel cells
  w.npcs.LoadMapNpcs();
  ASSERT_EQ(w.npcs.Count(), 1);
  Tvr_NPC& npc = *w.npcs.NpcAt(0);
  // Scene effect 47 with value 4: a trap of type 2 in place of the NPC.
  w.scene.ClearPendingEffects();
  TKeld_Effect& e = w.scene.AddPendingEffect(&npc);
  e.Kind = 27;
  e.Number = 47;
  e.Value = 4;
  w.scene.RunEffect();
  ASSERT_NE(vr_MovinGjiguan, nullptr);
  EXPECT_EQ(npc.FVisible, 0);
  Ttolv_MovinGjiguan& trap = *vr_MovinGjiguan;
  EXPECT_EQ(trap.FKind, 2);
  ASSERT_NE(trap.FSprite, nullptr);
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  const int32_t vx = npc.FX - 100, vy = npc.FY - 100;
  struct Step {
    uint32_t advance;
    uint8_t frame;
    uint16_t colour;  // at the trap's screen point
    uint8_t running;
  };
  const Step steps[] = {{0, 1, kRed, 1},   {560, 1, kRed, 1},  {1, 2, kGreen, 1},
                        {561, 3, kBlue, 1}, {560, 3, kBlue, 1}, {1, 3, kBlue, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.advance);
    w.ui.Advance(s.advance);
    ClearBack();
    trap.Draw(vx, vy);
    EXPECT_EQ(trap.FFrame, s.frame);
    EXPECT_EQ(PixelAt(100, 100), s.colour);
    EXPECT_EQ(trap.FRunning, s.running);
    EXPECT_EQ(npc.FVisible, s.running ? 0 : 1) << "shown again when the trap ends";
  }
  EXPECT_EQ(trap.FFrameRect, (TRect{0, 150, 38, 200}));
  vr_MovinGjiguan.reset();
}

}  // namespace moving_effects_test
