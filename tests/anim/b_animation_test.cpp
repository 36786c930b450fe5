#include "ui/b_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/now_time.h"

namespace {

using Op = vdtest::RecordingCanvas::Op;

// An animation in a window, stepped by the driver's 20 ms frames; each event
// is logged with the milliseconds since the fixture started.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    strip = ui.canvas().AddPicture("strip", 10 * kFrameW, 8);
    window = new vdtest::TestWindow(100, 50, 300, 200);
    ui.menus().RegisterForm(window);
    anim = new TB_Animation(window);
    anim->Id = 7;
    anim->SetBounds(0, 0, kFrameW, 8);
    window->SetVisible(true);
    start = vr_NowTime;
    anim->OnEnd = [this](int32_t id) { Log("end", id); };
    anim->OnLoop = [this](int32_t id) { Log("loop", id); };
    anim->OnPathEnd = [this](int32_t id) { Log("pathend", id); };
    anim->OnReachPoint = [this](int32_t id, int32_t point) { Log("reach" + std::to_string(point), id); };
  }
  ~AnimationTest() override { delete window; }

  void Log(const std::string& what, int32_t id) {
    EXPECT_EQ(id, 7);
    events.push_back(what + "@" + std::to_string(vr_NowTime - start));
  }
  // The strip frame drawn by the last frame, -1 when none.
  int32_t DrawnFrame() {
    std::vector<Op> drawn = ui.canvas().PicturesDrawn(strip);
    if (drawn.empty()) return -1;
    return drawn.back().src.Left / kFrameW;
  }
  // The frame shown in each of count frames.
  std::vector<int32_t> RunFrames(int count) {
    std::vector<int32_t> shown;
    for (int i = 0; i < count; ++i) {
      ui.Frame();
      shown.push_back(DrawnFrame());
    }
    return shown;
  }

  static constexpr int32_t kFrameW = 16;
  vdtest::UiDriver ui;
  int32_t strip = -1;
  vdtest::TestWindow* window = nullptr;
  TB_Animation* anim = nullptr;
  uint32_t start = 0;
  std::vector<std::string> events;
};

// Run lengths of equal neighbours: {0,0,1} -> {{0,2},{1,1}}.
std::vector<std::pair<int32_t, int>> Runs(const std::vector<int32_t>& v) {
  std::vector<std::pair<int32_t, int>> runs;
  for (int32_t x : v) {
    if (runs.empty() || runs.back().first != x)
      runs.emplace_back(x, 1);
    else
      ++runs.back().second;
  }
  return runs;
}

TEST_F(AnimationTest, PlaysEachFrameForMoreThanTheIntervalThenEndsOnce) {
  ASSERT_TRUE(anim->SetupFrames(1, 10, {strip}, 150));
  anim->Play();
  std::vector<int32_t> shown = RunFrames(100);
  // A frame advances on the first step after more than 150 ms: every 160 ms
  // in 20 ms frames; frame 0 was set up at 0 and first drawn at 20.
  auto runs = Runs(shown);
  ASSERT_EQ(runs.size(), 10u);
  for (int32_t f = 0; f < 10; ++f) EXPECT_EQ(runs[static_cast<size_t>(f)].first, f);
  EXPECT_EQ(runs[0].second, 7);
  for (size_t f = 1; f < 9; ++f) EXPECT_EQ(runs[f].second, 8) << f;
  EXPECT_EQ(events, (std::vector<std::string>{"end@1600"}));
  EXPECT_FALSE(anim->Playing);
  EXPECT_EQ(shown.back(), 9);  // the last frame stays drawn

  // Drawn keyed at the parent's client origin plus (X, Y), one frame wide.
  anim->SetX(30);
  anim->SetY(-5);
  ui.Frame();
  Op op = ui.canvas().PicturesDrawn(strip).back();
  EXPECT_EQ(op.x, window->GetClientOrigin().X + 30);
  EXPECT_EQ(op.y, window->GetClientOrigin().Y - 5);
  EXPECT_TRUE(op.transparent);
  EXPECT_EQ(op.src, (TRect{9 * kFrameW, 0, 10 * kFrameW, 8}));
}

TEST_F(AnimationTest, LoopingBackwardsFiresOnLoopAfterFrameZeroAndGoesOnFromTheLast) {
  ASSERT_TRUE(anim->SetupFrames(1, 3, {strip}, 50));
  anim->Reverse = 1;
  anim->Loop = 1;
  anim->Rewind();
  auto runs = Runs(RunFrames(23));
  std::vector<int32_t> order;
  for (auto& r : runs) order.push_back(r.first);
  EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 0, 2, 1, 0, 2, 1}));
  // Each frame lasts 60 ms; frame 0 is left at 180 and 360.
  EXPECT_EQ(events, (std::vector<std::string>{"loop@180", "loop@360"}));
  EXPECT_TRUE(anim->Playing);

  // Forwards with a loop: back to the first position, OnLoop each time.
  events.clear();
  anim->Reverse = 0;
  anim->Rewind();
  RunFrames(9);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(DrawnFrame(), 0);
}

TEST_F(AnimationTest, FrameListModeAndPictureDecideWhatIsDrawn) {
  ASSERT_TRUE(anim->SetupFrames(1, 10, {strip}, 10));
  ASSERT_TRUE(anim->SetFrameList({4, 1, 3}));
  EXPECT_EQ(anim->FrameCount, 3);
  anim->Play();
  EXPECT_EQ(RunFrames(3), (std::vector<int32_t>{1, 3, 3}));  // position 0 was passed before the first draw
  EXPECT_EQ(events, (std::vector<std::string>{"end@60"}));

  struct Case {
    const char* what;
    uint8_t mode;
    std::vector<int32_t> pictures;
    uint8_t framePos;
    bool drawn;
  };
  const Case cases[] = {
      {"mode 1", 1, {strip}, 0, true},
      {"mode 0", 0, {strip}, 0, false},
      {"mode 2", 2, {strip}, 0, false},
      {"no picture", 1, {}, 0, false},
      {"negative picture", 1, {-1, strip}, 0, false},
      {"position past the list", 1, {strip}, 3, false},
  };
  for (const Case& c : cases) {
    anim->Mode = c.mode;
    anim->Pictures = c.pictures;
    anim->FramePos = c.framePos;
    anim->Playing = 0;
    ui.Frame();
    EXPECT_EQ(DrawnFrame() != -1, c.drawn) << c.what;
  }
}

TEST_F(AnimationTest, DisabledOrHiddenControlsDoNotStep) {
  ASSERT_TRUE(anim->SetupFrames(1, 4, {strip}, 10));
  anim->Play();
  anim->SetEnabled(false);
  EXPECT_EQ(RunFrames(3), (std::vector<int32_t>{0, 0, 0}));  // drawn, not stepped
  anim->SetEnabled(true);
  anim->Visible = 0;
  EXPECT_EQ(RunFrames(2), (std::vector<int32_t>{-1, -1}));
  EXPECT_EQ(anim->FramePos, 0);
  // Never the hover control, even under the mouse.
  anim->Visible = 1;
  ui.Hover(window->GetClientOrigin().X + 2, window->GetClientOrigin().Y + 2);
  EXPECT_EQ(ui.menus().HoverControl(), window);
}

TEST_F(AnimationTest, RefusesStripsWithoutFramesOrBeyondTheBytePosition) {
  ASSERT_TRUE(anim->SetupFrames(1, 2, {strip}, 150));
  EXPECT_FALSE(anim->SetupFrames(1, 0, {strip}, 99));
  EXPECT_FALSE(anim->SetupFrames(1, 257, {strip}, 99));
  EXPECT_FALSE(anim->SetFrameList(std::vector<uint16_t>(257, 1)));
  // Nothing changed.
  EXPECT_EQ(anim->FrameCount, 2);
  EXPECT_EQ(anim->FrameInterval, 150u);
  EXPECT_EQ(anim->FrameList, (std::vector<uint16_t>{0, 1}));
  EXPECT_TRUE(anim->SetupFrames(1, 256, {strip}, 99));
  EXPECT_EQ(anim->FrameList.back(), 255);
}

TEST_F(AnimationTest, FramesGoOnAcrossTheTickWrap) {
  vr_NowTime = 0xFFFFFFC0u;
  ASSERT_TRUE(anim->SetupFrames(1, 3, {strip}, 50));
  anim->Play();
  vr_NowTime += 0x50;  // wrapped: 80 ms later
  anim->Step();
  EXPECT_EQ(anim->FramePos, 1);
  EXPECT_EQ(anim->LastFrameTick, 0x10u);
}

TEST_F(AnimationTest, FollowsThePathAndReportsEachPointAndTheEnd) {
  anim->SetPath({{100, 0}, {100, 50}});
  anim->SetSpeed(100);
  anim->StartMoving();
  ui.Frames(25);  // 500 ms
  EXPECT_EQ(anim->X, 50);
  EXPECT_EQ(anim->Y, 0);
  ui.Frames(75);  // 2000 ms
  // 100 px at 100 px/s: reached at the first frame with round(d) >= 100
  // (995 ms and later); the second leg of 50 px half a second on.
  EXPECT_EQ(events, (std::vector<std::string>{"reach0@1000", "reach1@1500", "pathend@1500"}));
  EXPECT_EQ(anim->X, 100);
  EXPECT_EQ(anim->Y, 50);
  EXPECT_FALSE(anim->Moving);
}

TEST_F(AnimationTest, PointsOnThePositionArePassedOverSilently) {
  anim->SetX(10);
  anim->SetY(10);
  anim->SetPath({{10, 10}, {10, 10}, {40, 50}});
  EXPECT_EQ(anim->PointIndex, 2);
  EXPECT_EQ(anim->SegmentLength, 50);
  anim->StartMoving();
  ui.Frames(260);  // 50 px at 10 px/s
  EXPECT_EQ(events, (std::vector<std::string>{"reach2@4960", "pathend@4960"}));

  // A path that lies on the position throughout stops at once.
  anim->SetPath({{40, 50}});
  anim->StartMoving();
  EXPECT_FALSE(anim->Moving);
  // An empty path only resets the index and the direction class.
  anim->SetPath({});
  EXPECT_EQ(anim->PointIndex, 0);
  EXPECT_EQ(anim->Quadrant, 0);
  // At most 256 points are kept.
  anim->SetPath(std::vector<TPoint>(300, TPoint{1, 1}));
  EXPECT_EQ(anim->Points.size(), 256u);
}

TEST_F(AnimationTest, SetSpeedWhileMovingMeasuresTheNewSegmentFromThePosition) {
  anim->SetPath({{200, 0}});
  anim->SetSpeed(100);
  anim->StartMoving();
  ui.Frames(25);
  ASSERT_EQ(anim->X, 50);
  anim->SetSpeed(50);
  EXPECT_EQ(anim->SegmentStart, (TPoint{50, 0}));
  EXPECT_EQ(anim->SegmentLength, 150);
  ui.Frames(50);  // one second at 50 px/s
  EXPECT_EQ(anim->X, 100);
  // Stopping freezes the position; starting again measures from there.
  anim->StopMoving();
  ui.Frames(10);
  EXPECT_EQ(anim->X, 100);
}

TEST_F(AnimationTest, EveryDirectionClassArrivesExactlyOnItsTarget) {
  struct Case {
    TPoint target;
    uint8_t quadrant;
  };
  const Case cases[] = {
      {{30, -40}, 1}, {{0, -25}, 1}, {{25, 0}, 1},    {{30, 40}, 2},  {{0, 25}, 2},
      {{-30, 40}, 3}, {{-25, 0}, 3}, {{-30, -40}, 4}, {{-7, -24}, 4},
  };
  for (const Case& c : cases) {
    events.clear();
    anim->SetX(0);
    anim->SetY(0);
    anim->SetSpeed(250);
    anim->SetPath({c.target});
    EXPECT_EQ(anim->Quadrant, c.quadrant) << c.target.X << "," << c.target.Y;
    anim->StartMoving();
    ui.Frames(15);  // 300 ms: at most 50 px away
    EXPECT_EQ(anim->X, c.target.X);
    EXPECT_EQ(anim->Y, c.target.Y);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(anim->Moving);
  }
}

}  // namespace
