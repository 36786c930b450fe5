// The bird game played through the host on the test clock: a player grabs
// visible birds and lets them go in the blinking cage until all are caught;
// the time running out, the report of game 64, and birds let go elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/bird.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct BirdMeadow {
  explicit BirdMeadow(int32_t Id = 25, uint8_t Kind = 26) : p(Id, Kind) { vd::Rng().Seed(21); }
  TBird& game() { return *vr_Bird; }
  // The mouse moves to (X, Y) on the play area.
  void MouseTo(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X + 74;
    MenuHandler->FMouseY = Y + 4;
  }
  // Presses on bird I's body (wing frames 1 and 2 share the smallest box's
  // middle), carries it to (X, Y) and lets it go there.
  void Carry(size_t I, int32_t X, int32_t Y) {
    const GrabBird& b = vr_GrabBirds[I];
    const int32_t px = b.X + 28, py = b.Y + 30;
    MouseTo(px, py);
    p.MouseDown(px + 74, py + 4);
    p.Frames(1);
    MouseTo(X, Y);
    p.Frames(1);
    p.MouseUp(X + 74, Y + 4);
    p.Frames(1);
  }
  // The middle of the blinking cage's drop box.
  TPoint CageMiddle() {
    const TRect& box = TBird::kCageDrop[game().FBlinkCage - 1];
    return TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(BirdGame, AllCaughtWins) {
  BirdMeadow m;
  ASSERT_EQ(vr_GrabBirds.size(), 15u);
  EXPECT_EQ(m.game().FVisible, 5);
  m.p.Frames(150);  // the introduction
  EXPECT_EQ(m.game().FSecondsLeft, 60);
  std::vector<int32_t> visible;
  for (int32_t step = 0; step < 400 && m.game().FBirdsLeft > 0; ++step) {
    int32_t pick = -1;
    for (int32_t i = 0; i < m.game().FVisible && pick < 0; ++i) {
      const GrabBird& b = vr_GrabBirds[static_cast<size_t>(i)];
      if (!b.Caught && b.X >= 0 && b.X + 60 < 640 && b.Y >= 0 && b.Y + 60 < 480) pick = i;
    }
    if (pick < 0) {
      m.p.Frames(1);
      continue;
    }
    const int32_t left = m.game().FBirdsLeft;
    const TPoint cage = m.CageMiddle();
    const uint16_t blinking = m.game().FBlinkCage;
    m.Carry(static_cast<size_t>(pick), cage.X, cage.Y);
    ASSERT_TRUE(m.p.Running());
    if (m.game().FBirdsLeft == left - 1) {
      EXPECT_NE(m.game().FBlinkCage, blinking) << "another cage blinks";
      visible.push_back(m.game().FVisible);
    }
  }
  ASSERT_EQ(m.game().FBirdsLeft, 0);
  ASSERT_GT(m.game().FSecondsLeft, 0);
  // Five visible at first; ten once four are caught (seen at the next
  // catch); all fifteen once nine are.
  const std::vector<int32_t> expected = {5, 5, 5, 5, 10, 10, 10, 10, 10, 15, 15, 15, 15, 15, 15};
  EXPECT_EQ(visible, expected);
  EXPECT_EQ(vr_Cursor->Shown(), 16);
  EXPECT_EQ(m.game().FResultPending, 0);
  EXPECT_EQ(vr_GameResult, 15);
  m.p.Frames(149);
  ASSERT_TRUE(m.p.Running());
  m.p.Frames(3);
  EXPECT_FALSE(m.p.Running());
  EXPECT_EQ(m.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(BirdGame, TimeRunsOut) {
  struct Row {
    uint8_t eventKind;
    bool report;
  };
  for (const Row& r : {Row{3, true}, Row{2, false}}) {
    SCOPED_TRACE(int{r.eventKind});
    BirdMeadow m(64, 18);
    m.p.h.w.controlBar.FEventKind = r.eventKind;
    m.p.h.w.controlBar.FMiniGameValues = {0x1234, 7, 0xFFFF};
    m.p.h.w.Take();
    m.p.Frames(635, 100);
    ASSERT_TRUE(m.p.Running());
    EXPECT_LE(m.game().FSecondsLeft, 0);
    EXPECT_EQ(vr_GameResult, 0);
    m.p.Frames(40, 100);
    ASSERT_FALSE(m.p.Running());
    std::vector<std::string> sent = m.p.h.w.Take();
    std::erase_if(sent, [](const std::string& s) { return s.empty() || s[0] != 0x31; });
    const std::string report{0x31, 0x7C, 0x34, 0x12, 0x07, 0x00, static_cast<char>(0xFF), static_cast<char>(0xFF), 0x01};
    EXPECT_EQ(sent, r.report ? std::vector<std::string>{report} : std::vector<std::string>{});
  }
}

TEST(BirdGame, GrabOrderAndLettingGoElsewhere) {
  BirdMeadow m;
  m.p.Frames(150);
  // Two birds on one spot whose targets are where they are: they never
  // arrive and stay.
  for (size_t i : {size_t{0}, size_t{1}}) {
    GrabBird& b = vr_GrabBirds[i];
    b.X = b.StartX = b.TargetX = 200;
    b.Y = b.StartY = b.TargetY = 200;
    b.DX = b.DY = 0;
  }
  m.MouseTo(228, 230);
  m.p.MouseDown(228 + 74, 230 + 4);
  m.p.Frames(1);
  EXPECT_EQ(vr_GrabBirds[0].Held, 1);
  EXPECT_EQ(vr_GrabBirds[1].Held, 0);
  EXPECT_EQ(vr_Cursor->Shown(), 18);
  // Let go in the middle of the meadow: it flies on from there.
  vr_GrabBirds[0].DX = 5;
  vr_GrabBirds[0].TargetX = 900;
  m.MouseTo(320, 240);
  m.p.Frames(1);
  m.p.MouseUp(320 + 74, 240 + 4);
  m.p.Frames(1);
  EXPECT_EQ(vr_GrabBirds[0].Held, 0);
  EXPECT_EQ(vr_GrabBirds[0].Caught, 0);
  EXPECT_EQ(vr_GrabBirds[0].StartX, 297);
  EXPECT_EQ(vr_GrabBirds[0].TargetX, 900);
  EXPECT_EQ(m.game().FBirdsLeft, 15);
  m.p.Frames(10);
  EXPECT_GT(vr_GrabBirds[0].X, 297);
  EXPECT_EQ(vr_GrabBirds[0].Y, 217);
  EXPECT_EQ(vr_GrabBirds[1].X, 200);
  EXPECT_EQ(vr_GrabBirds[1].Y, 200);
}
