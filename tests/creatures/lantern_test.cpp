// Sky lanterns: the slots, the sprites of the item kinds, the rise, hold and
// drift with the shadow's stages, the glow by maximum, the option and the
// map that hide them while they age, the life by scene kind and the texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/display_surfaces.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "support/lantern_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"
#include "world/own/air_light_manager.h"
#include "world/people/man_draw_hooks.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

using vdtest::LanternWorld;

// Checks sky lanterns by recording what they draw: two global probes copy every sprite and text
// line into the fixture, and the glow is read back from the light map. A test adds lanterns at the
// present tick, steps the world in 20 ms frames and compares the lantern's fields with the
// recorded draws. Sprites and glow come with a frame, while the shadow and the texts are drawn by
// separate calls that the tests make themselves. A lantern rises, holds and drifts as phases 1, 2
// and 3, and its slot gives null once its life is over.
struct DrawnLanternText {
  int32_t x, y;
  std::string text;
  uint16_t fore;
};

class Lanterns : public ::testing::Test {
 protected:
  Lanterns() {
    // The probes are global and hold this fixture's address, so the destructor has to take them
    // out again. The text is copied into a string of its own, which keeps it valid after the draw
    // call.
    LanternSpriteProbe = [this](const TLanternSpriteDraw& s) { sprites.push_back(s); };
    ManTextProbe = [this](const TManTextLine& l) { texts.push_back({l.X, l.Y, std::string(l.Text), l.Fore}); };
    w.ui.Advance(100000);
    w.ui.Frame();
  }
  ~Lanterns() override {
    LanternSpriteProbe = nullptr;
    ManTextProbe = nullptr;
  }
  void Add(uint16_t kind, int32_t x = 400, int32_t y = 400, uint16_t map = 1000, const std::string& wish = "wish",
           const std::string& name = "Ann") {
    // The present tick is the start of the lantern's life, so ages are counted from the call to
    // Add.
    w.lanterns.AddLantern(name, kind, wish, x, y, vr_NowTime, map);
  }
  std::vector<int32_t> Sprites() const {
    std::vector<int32_t> out;
    for (const TLanternSpriteDraw& s : sprites) out.push_back(s.Sprite);
    return out;
  }
  // Draws just the ground layer and gives the last sprite, or -1 when nothing was drawn. It
  // empties the recorded sprites first, so look at earlier draws before calling it; afterwards the
  // list holds the shadow alone.
  int32_t Shadow() {
    sprites.clear();
    w.lanterns.DrawGround(w.ViewLeft, w.ViewTop);
    return sprites.empty() ? -1 : sprites.back().Sprite;
  }

  LanternWorld w;
  std::vector<TLanternSpriteDraw> sprites;
  std::vector<DrawnLanternText> texts;
};

// 40497, 40498 and 40499 map to sprites 42006, 42005 and 42004. Another kind, such as 40500, gets
// sprite 0 but still takes a slot and is counted.
TEST_F(Lanterns, TheItemKindsGiveTheirSprites) {
  Add(40497);
  Add(40498);
  Add(40499);
  Add(40500);
  EXPECT_EQ(w.lanterns.LanternAt(0)->Sprite, 42006);
  EXPECT_EQ(w.lanterns.LanternAt(1)->Sprite, 42005);
  EXPECT_EQ(w.lanterns.LanternAt(2)->Sprite, 42004);
  EXPECT_EQ(w.lanterns.LanternAt(3)->Sprite, 0);
  const Tqe_AirLight& l = *w.lanterns.LanternAt(0);
  EXPECT_EQ(l.Phase, 1);
  EXPECT_EQ(l.Alive, 1);
  EXPECT_EQ(l.WishColour, 0xF800u);
  EXPECT_EQ(l.NameColour, 0xFFE0u);
  EXPECT_EQ(l.HoldTime, 10000u);
  EXPECT_EQ(l.LifeTime, 50000u) << "scene kind 0";
  EXPECT_EQ(l.FrameTime, 160u);
  EXPECT_EQ(l.GlowSet, 1);
  EXPECT_EQ(w.lanterns.Count(), 4);
}

// 2000 lanterns fill slots 0 to 1999. The next one finds none free and overwrites slot 0; its
// neighbour and the count stay as they were.
TEST_F(Lanterns, SlotsFillTheFirstHoleAndSlotZeroIsReplacedWhenAllAreTaken) {
  for (int i = 0; i < 2000; ++i) Add(40497, i, 400, 1000, "", "n" + std::to_string(i));
  EXPECT_EQ(w.lanterns.Count(), 1999);
  EXPECT_EQ(w.lanterns.LanternAt(1999)->Name, "n1999");
  Add(40497, 0, 400, 1000, "", "late");
  EXPECT_EQ(w.lanterns.LanternAt(0)->Name, "late");
  EXPECT_EQ(w.lanterns.LanternAt(1)->Name, "n1");
  EXPECT_EQ(w.lanterns.Count(), 1999);
}

TEST_F(Lanterns, ShadowsChangeAtRise150And252) {
  Add(40499);
  // A lantern rises one pixel a frame, so frames and Rise run together until the hold: 149 keeps
  // the first shadow and 150 brings the second.
  w.Frames(149);
  EXPECT_EQ(w.lanterns.LanternAt(0)->Rise, 149);
  EXPECT_EQ(Shadow(), 66002);
  EXPECT_EQ(w.lanterns.LanternAt(0)->GroundStage, 2);
  w.Frame();
  EXPECT_EQ(Shadow(), 66003);
  EXPECT_EQ(sprites.back().X, 400);
  // The shadow stays 90 pixels below the point where the lantern was added, although the lantern
  // itself is 150 pixels up by now.
  EXPECT_EQ(sprites.back().Y, 400 + 90);
  EXPECT_EQ(w.lanterns.LanternAt(0)->GroundStage, 3);
  // Rise is 250 here, which still belongs to the rising phase; the frame after makes it 251 and
  // starts the hold.
  w.Frames(100);
  EXPECT_EQ(w.lanterns.LanternAt(0)->Phase, 1);
  w.Frame();
  const Tqe_AirLight& l = *w.lanterns.LanternAt(0);
  EXPECT_EQ(l.Rise, 251);
  EXPECT_EQ(l.Phase, 2) << "risen past 250: the hold begins";
  EXPECT_EQ(Shadow(), 66003);
  // Ten seconds in the sky, then the drift.
  w.Frames(500);
  EXPECT_EQ(l.Phase, 2);
  w.Frame();
  EXPECT_EQ(l.Phase, 3);
  EXPECT_EQ(l.Rise, 251);
  w.Frame();
  EXPECT_EQ(l.Rise, 252);
  EXPECT_EQ(Shadow(), 66004);
  EXPECT_EQ(l.GroundStage, 4);
}

TEST_F(Lanterns, The42005GlowSits86PixelsAboveItsSpriteTheOthers70) {
  struct Row {
    uint16_t kind;
    int32_t above;
  };
  for (const Row& r : std::vector<Row>{{40498, 86}, {40497, 70}, {40499, 70}}) {
    // The light map keeps the brighter word, so without this the glow of the row before would
    // still stand at its own height.
    w.ClearLevels();
    w.lanterns.Clear();
    sprites.clear();
    Add(r.kind);
    w.Frame();
    const Tqe_AirLight& l = *w.lanterns.LanternAt(0);
    EXPECT_EQ(l.LanternY, 400 - 1);
    EXPECT_EQ(l.GlowY, 399 - r.above) << r.kind;
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].X, 400);
    EXPECT_EQ(sprites[0].Y, 399);
    EXPECT_TRUE(sprites[0].Small) << "three-quarter size on the tile map";
    // The 9 x 9 glow centred there, the first picture for the even frame.
    EXPECT_EQ(w.Level(400, 399 - r.above), LanternWorld::kGlowEven) << r.kind;
    // A 9 x 9 picture reaches 4 pixels from its centre, so its corner is at (396, 395 - above) and
    // x 395 is already dark. The two possible heights are 16 pixels apart, so the last check
    // cannot touch the glow's edge.
    EXPECT_EQ(w.Level(396, 395 - r.above), LanternWorld::kGlowEven);
    EXPECT_EQ(w.Level(395, 395 - r.above), 0);
    EXPECT_EQ(w.Level(400, 399 - (r.above == 86 ? 70 : 86)), 0);
  }
}

// At night the scene darkens the frame; a lantern's glow, drawn by the map
// view in the scene's frame, raises the brightness around it, so after the
// frame's shading its place is brighter than a far one.
TEST_F(Lanterns, AtNightALanternsGlowBrightensTheShadedFrame) {
  // The server's clock: double-hour 0, quarter 3 of the first day.
  w.stage.DispatchMessage(51, vdtest::PayloadBuilder().Int(3).Int(0).Bytes());
  // The clock goes first: the daylight is worked out from the hour it sets.
  w.scene.UpdateGameClock();
  w.scene.UpdateDaylight();
  const uint16_t night = static_cast<uint16_t>(w.scene.FLight);
  ASSERT_LT(night, 64) << "the night darkens";
  // The camera and the display are locals placed in global pointers, so both pointers must be
  // cleared before the test ends, and the stage put back to 0.
  Tvr_MapCtrl camera;
  vr_MapCtrl = &camera;
  Tvr_PlainPic display(800, 600);
  BackSurface = &display;
  w.stage.Stage = 3;
  Add(40497);
  w.ui.Advance(20);
  w.stage.Draw();
  const Tqe_AirLight& l = *w.lanterns.LanternAt(0);
  EXPECT_EQ(w.Level(l.GlowX, l.GlowY), LanternWorld::kGlowEven) << "the glow raised the level";
  EXPECT_EQ(w.Level(100, 100), night);
  // The frame's scene is black here (no ground is loaded); the shading of a
  // grey scene through the same map shows the light.
  for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer.Row(y), 800, uint16_t{0x4208});
  ShadeRows800(BackBuffer.Pixels, display.Pixels, LightMap.Pixels, static_cast<uint16_t>(w.scene.FTint), 600,
               display.Pitch);
  // Takes the six green bits of a 5-6-5 pixel, the finest of the three channels. The grey 0x4208
  // has green 16 before shading, so a difference between the two places comes from the light map.
  const auto green = [&](int32_t x, int32_t y) { return (display.PixelAt(x, y) >> 5) & 63; };
  EXPECT_GT(green(l.GlowX, l.GlowY), green(100, 100)) << "the lantern's place is brighter";
  BackSurface = nullptr;
  vr_MapCtrl = nullptr;
  w.stage.Stage = 0;
}

TEST_F(Lanterns, TheGlowKeepsTheBrighterWordAndFollowsTheFrameParity) {
  Add(40497);
  w.Frame();
  w.ClearLevels();
  const int32_t gy = 399 - 1 - 70;  // one pixel higher on the next frame
  // The words are compared as signed numbers. 0x7000 is larger than the glow and stays; 0x8000
  // counts as -32768 and is overwritten.
  LightMap.Row(gy)[400] = 0x7000;
  LightMap.Row(gy)[401] = 0x8000;  // negative as a signed word: the glow wins
  w.Frame();
  EXPECT_EQ(w.Level(400, gy), 0x7000);
  EXPECT_EQ(w.Level(401, gy), LanternWorld::kGlowEven);
  // The frame steps after more than 160 ms: the second picture.
  w.Frames(8);
  EXPECT_EQ(w.lanterns.LanternAt(0)->Frame, 1);
  w.ClearLevels();
  w.Frame();
  EXPECT_EQ(w.Level(400, w.lanterns.LanternAt(0)->GlowY), LanternWorld::kGlowOdd);
}

TEST_F(Lanterns, WithTheOptionOffLanternsAgeAndEndUndrawn) {
  w.ShowLanterns(false);
  Add(40498);
  const uint32_t start = vr_NowTime;
  // 300 frames are 6000 ms: long enough to rise to 251, too short for the ten-second hold to end,
  // so Rise stands still at 251.
  w.Frames(300);
  EXPECT_TRUE(sprites.empty());
  EXPECT_EQ(w.Level(400, 399 - 86), 0);
  EXPECT_EQ(w.lanterns.LanternAt(0)->Rise, 251) << "it rose all the same";
  while (vr_NowTime - start < 50000) w.Frame();
  // The loop stops with the age at exactly 50000 ms, which is still alive; the life has to be
  // exceeded, so the next frame ends it.
  EXPECT_NE(w.lanterns.LanternAt(0), nullptr) << "alive at 50,000 ms";
  w.Frame();
  EXPECT_EQ(w.lanterns.LanternAt(0), nullptr) << "ended after 50,000 ms";
  EXPECT_TRUE(sprites.empty());
  EXPECT_EQ(w.lanterns.Count(), 1) << "the count is not lowered";
}

TEST_F(Lanterns, ALanternOfAnotherMapIsNotDrawnButEndsOnTime) {
  // The lantern belongs to map 2000 while the world is on map 1000. Sprites, shadow and texts are
  // all left out, but its life runs on.
  Add(40498, 400, 400, 2000);
  const uint32_t start = vr_NowTime;
  w.Frames(10);
  EXPECT_TRUE(sprites.empty());
  EXPECT_EQ(Shadow(), -1);
  w.lanterns.DrawTexts();
  EXPECT_TRUE(texts.empty());
  while (vr_NowTime - start <= 50000) w.Frame();
  EXPECT_EQ(w.lanterns.LanternAt(0), nullptr);
}

TEST_F(Lanterns, ScenesKeepThemSixtySecondsAndOtherKindsNeitherStepNorDraw) {
  w.scene.FSceneKind = 1;
  Add(40499);
  EXPECT_EQ(w.lanterns.LanternAt(0)->LifeTime, 60000u);
  w.Frame();
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_FALSE(sprites[0].Small) << "full size in scenes";
  // LifeTime and FrameTime are set when a lantern is added, so the second one shows the values for
  // kind 2. The first keeps the Rise of 1 from its single frame in kind 1, which proves that the
  // five frames here did not step it.
  w.scene.FSceneKind = 2;
  Add(40499);
  EXPECT_EQ(w.lanterns.LanternAt(1)->FrameTime, 80u);
  sprites.clear();
  w.Frames(5);
  EXPECT_TRUE(sprites.empty());
  EXPECT_EQ(w.lanterns.LanternAt(0)->Rise, 1);
  w.lanterns.DrawTexts();
  EXPECT_TRUE(texts.empty());
}

// Each missing letter moves a text 3 pixels right: the wish counts up to 8 letters, the name up to
// 10. "abcd" gives (8 - 4) * 3 = 12 and "Ann" gives (10 - 3) * 3 = 21. Longer texts, like the wish
// of 12 letters and the name of 11, get no shift and never move left. The heights depend on the
// item kind, and the wish's also on the scene kind.
TEST_F(Lanterns, WishAndNamePlacesAndALongWishCentredAsIfItHadEight) {
  struct Row {
    uint8_t sceneKind;
    uint16_t kind;
    std::string wish, name;
    int32_t wishX, wishY, nameX, nameY;
  };
  // The lantern's sprite point after one frame: (400, 399).
  for (const Row& r : std::vector<Row>{
           {0, 40499, "abcd", "Ann", 400 - 30 + 12, 399 - 100, 400 - 35 + 21, 399 - 33},
           {0, 40498, "abcdefgh", "Annabel", 400 - 30, 399 - 113, 400 - 35 + 9, 399 - 23},
           {0, 40497, "abcdefghijkl", "AnnabelLeeX", 400 - 30, 399 - 108, 400 - 35, 399 - 23},
           {1, 40498, "ab", "A", 400 - 30 + 18, 399 - 128, 400 - 35 + 27, 399 - 23},
           {1, 40497, "ab", "A", 400 - 30 + 18, 399 - 128, 400 - 35 + 27, 399 - 23},
           {1, 40499, "ab", "A", 400 - 30 + 18, 399 - 118, 400 - 35 + 27, 399 - 33},
       }) {
    w.lanterns.Clear();
    // The scene kind comes before Add, because a lantern takes its times from the scene in which
    // it is made.
    w.scene.FSceneKind = r.sceneKind;
    Add(r.kind, 400, 400, 1000, r.wish, r.name);
    w.Frame();
    // Dropped so that the two lines counted below come from this DrawTexts call: the wish first,
    // then the name.
    texts.clear();
    w.lanterns.DrawTexts();
    ASSERT_EQ(texts.size(), 2u) << r.wish;
    EXPECT_EQ(texts[0].text, r.wish);
    EXPECT_EQ(texts[0].x, r.wishX) << r.wish;
    EXPECT_EQ(texts[0].y, r.wishY) << r.wish;
    EXPECT_EQ(texts[0].fore, 0xF800);
    EXPECT_EQ(texts[1].text, r.name);
    EXPECT_EQ(texts[1].x, r.nameX) << r.name;
    EXPECT_EQ(texts[1].y, r.nameY) << r.name;
    EXPECT_EQ(texts[1].fore, 0xFFE0);
  }
  // Empty texts are skipped.
  w.lanterns.Clear();
  Add(40499, 400, 400, 1000, "", "");
  w.Frame();
  texts.clear();
  w.lanterns.DrawTexts();
  EXPECT_TRUE(texts.empty());
}

}  // namespace
