// The frame animation window: both sequences played through the window
// manager's frames to their end, the frame names of the two displays, a
// missing frame, and one window at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/settings.h"
#include "features/minigames/b_jpg_anim.h"
#include "resources/plain_pic.h"
#include "support/stage_game_fixtures.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace {

// The window over the fixture frames, with traditional or simplified
// characters.
struct AnimStage {
  explicit AnimStage(bool Simplified, const std::set<std::string>& Missing = {}) {
    savedType = ChineseType;
    ChineseType = Simplified ? 0 : 1;
    vdtest::WriteStageGameArchives(dir, Missing);
  }
  ~AnimStage() {
    if (vr_JPGAnim) {
      ui.menus().UnregisterForm(vr_JPGAnim);
      delete vr_JPGAnim;
    }
    ChineseType = savedType;
  }
  // The colour the window shows now.
  uint16_t Shown() const { return vr_JPGAnim->FFramePic->PixelAt(120, 90); }
  vdtest::TempDir dir;
  vdtest::UiDriver ui;
  int32_t savedType = 0;
};

bool NearAnimColour(uint16_t A, uint16_t B) {
  return std::abs((A >> 11) - (B >> 11)) <= 1 && std::abs(((A >> 5) & 63) - ((B >> 5) & 63)) <= 2 &&
         std::abs((A & 31) - (B & 31)) <= 1;
}

}  // namespace

TEST(FrameAnimWindow, FrameNames) {
  struct Row {
    uint8_t mode;
    int32_t k;
    bool simplified;
    const char* name;
  };
  const std::vector<Row> rows = {
      {0, 1, false, "T10001"},   {0, 40, false, "T10040"},  {0, 39, true, "T10039"}, {0, 40, true, "G10040"},
      {0, 48, true, "G10048"},   {0, 49, true, "T10049"},   {0, 157, true, "T10157"}, {1, 235, false, "T20235"},
      {1, 235, true, "G20235"},  {1, 234, true, "T20234"},  {1, 40, true, "T20040"},
  };
  for (const Row& r : rows) EXPECT_EQ(TB_JPGAnim::FrameName(r.mode, r.k, r.simplified), r.name);
}

TEST(FrameAnimWindow, PlaysEachSequenceToItsEnd) {
  // Frames change only when more than their time has passed: on 20 ms
  // frames a 130 ms frame stays 140 ms, 60 ms 80, 115 ms 120, 1000 ms 1020
  // and 1500 ms 1520.
  struct Row {
    uint8_t mode;
    bool simplified;
    int32_t frames;  // window frames until the end
    int32_t probeFrames;
    int32_t probePos;
  };
  const std::vector<Row> rows = {
      {0, false, 128 * 7 + 5 * 4 + 23 * 7 + 51, 128 * 7 + 2 * 4, 130},
      {0, true, 128 * 7 + 5 * 4 + 23 * 7 + 51, 39 * 7, 39},
      {1, true, 171 * 6 + 32 * 4 + 31 * 6 + 76 + 3 * 6 + 51, 171 * 6 + 32 * 4 + 31 * 6, 234},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int{r.mode} * 10 + (r.simplified ? 1 : 0));
    AnimStage s(r.simplified);
    TB_JPGAnim::Open(r.mode);
    TB_JPGAnim* window = vr_JPGAnim;
    ASSERT_NE(window, nullptr);
    int finished = 0;
    window->OnFinished = [&finished] { ++finished; };
    EXPECT_TRUE(s.ui.menus().IsRegistered(window));
    EXPECT_EQ(s.ui.menus().FModalForm, window);
    EXPECT_EQ(window->FFrameEntries.size(), r.mode == 0 ? 157u : 239u);
    EXPECT_TRUE(NearAnimColour(s.Shown(), vdtest::AnimFrameColour(r.mode, 1, false)));

    s.ui.Frames(r.probeFrames);
    EXPECT_EQ(window->FFramePos, r.probePos);
    const bool variant = r.simplified && (r.mode == 0 ? r.probePos + 1 >= 40 && r.probePos + 1 <= 48 : r.probePos + 1 == 235);
    EXPECT_TRUE(NearAnimColour(s.Shown(), vdtest::AnimFrameColour(r.mode, r.probePos + 1, variant)));

    s.ui.Frames(r.frames - r.probeFrames - 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(vr_JPGAnim, window);
    s.ui.Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(vr_JPGAnim, nullptr);
    // The scene paints the window as well; the end does not come again.
    s.ui.Advance(1100);
    window->Paint(s.ui.menus());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(s.ui.menus().FModalForm, nullptr);
    s.ui.Frame();
    EXPECT_FALSE(s.ui.menus().IsRegistered(window)) << "freed by the window manager";
  }
}

TEST(FrameAnimWindow, MissingFrameKeepsThePreviousOne) {
  AnimStage s(false, {"T10002"});
  TB_JPGAnim::Open(0);
  s.ui.Frames(7);
  EXPECT_EQ(vr_JPGAnim->FFramePos, 1);
  EXPECT_TRUE(NearAnimColour(s.Shown(), vdtest::AnimFrameColour(0, 1, false)));
  s.ui.Frames(7);
  EXPECT_TRUE(NearAnimColour(s.Shown(), vdtest::AnimFrameColour(0, 3, false)));
}

TEST(FrameAnimWindow, OneWindowAtATime) {
  AnimStage s(false);
  TB_JPGAnim::Open(0);
  TB_JPGAnim* window = vr_JPGAnim;
  s.ui.Frames(20);
  s.ui.menus().SetModal(false, window);
  TB_JPGAnim::Open(1);
  EXPECT_EQ(vr_JPGAnim, window) << "the open window is reused";
  EXPECT_EQ(window->FAnimMode, 0);
  EXPECT_EQ(window->FFramePos, 2);
  EXPECT_EQ(s.ui.menus().FModalForm, window);

  // Without OnFinished the window just closes at the end.
  s.ui.Frames(1200);
  EXPECT_EQ(vr_JPGAnim, nullptr);
  EXPECT_EQ(s.ui.menus().FModalForm, nullptr);
}
