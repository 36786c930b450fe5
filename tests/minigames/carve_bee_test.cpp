// The needle tattoo through the host on the test clock: the player drags the
// needle with the mouse over the six checkpoints; leaving the track costs a
// life after 50 frames, the fifth error fails at once, the time runs out;
// stings by the bees and, in the second mode, by the crawling insects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/qe_carve_bee.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct TattooRng {
  explicit TattooRng(uint32_t Seed) { vd::Rng().Seed(Seed); }
};

struct Tattoo {
  explicit Tattoo(int32_t Id = 9, uint8_t Kind = 26) : seed(3), p(Id, Kind) {}
  Tqe_CarveBee& game() { return *vr_CarveBee; }
  // The mouse that keeps the needle's point at (X, Y) once it is held by the
  // middle of its grab rectangle.
  void MouseFor(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X + 55;
    MenuHandler->FMouseY = Y + 41;
  }
  void Grab() {
    const TRect& r = vr_Needle->FGrabRect;
    const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    MenuHandler->FMouseX = x;
    MenuHandler->FMouseY = y;
    p.MouseDown(x, y);
  }
  // Drags the needle's point to (X, Y) and runs a frame.
  void DragTo(int32_t X, int32_t Y) {
    MouseFor(X, Y);
    p.Frames(1);
  }
  // Keeps the bees (or the insects, on the same paths) away from the needle:
  // their paths move off the picture.
  void ParkBees() {
    for (int32_t i = 0; i < 3; ++i) game().FPathOffset[i] = i == 0 ? 2000 : -2000;
  }
  TattooRng seed;
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(NeedleGame, SixCheckpointsInAnyOrderSucceed) {
  for (int32_t id : {9, 19}) {
    SCOPED_TRACE(id);
    Tattoo t(id);
    t.ParkBees();
    EXPECT_EQ(t.game().FSecondMode, id == 19 ? 1 : 0);
    t.Grab();
    t.p.Frames(1);
    ASSERT_EQ(t.game().FGrabbed, 1);
    EXPECT_EQ(t.game().FState, 0);
    // The far end of the track first, then back along the checkpoints: the
    // needle may jump while its point stays on the track.
    for (int32_t cp : {5, 0, 3, 1, 4, 2}) {
      const TPoint at = Tqe_CarveBee::kReturnPoints[cp];
      t.DragTo(at.X, at.Y);
      EXPECT_EQ(vr_Needle->FX, at.X);
      EXPECT_EQ(t.game().FReached[cp], 1);
      if (cp != 2) {
        EXPECT_EQ(t.game().FState, 4);
      }
    }
    EXPECT_EQ(t.game().FState, 88);
    t.p.Frames(1);
    EXPECT_EQ(t.game().FGrabbed, 0);
    EXPECT_EQ(t.game().FEnding, 1);
    t.p.Frames(148);
    ASSERT_TRUE(t.p.Running());
    t.p.Frames(3);
    EXPECT_FALSE(t.p.Running());
    EXPECT_EQ(vr_CarveBee, nullptr);
    Tvr_SceneCtrl::ReleaseEndedStageGames();
    EXPECT_EQ(vr_Needle, nullptr);
    EXPECT_EQ(t.p.h.Ran(), std::vector<int32_t>{3});
  }
}

TEST(NeedleGame, OffTheTrackALifeAfterFiftyFrames) {
  struct Row {
    const char* name;
    int32_t reached;  // -1 none
    TPoint back;
  };
  const std::vector<Row> rows = {{"no checkpoint", -1, {0, 250}}, {"checkpoint 2", 2, {447, 404}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Tattoo t;
    t.ParkBees();
    t.Grab();
    t.p.Frames(1);
    if (r.reached >= 0) t.DragTo(Tqe_CarveBee::kReturnPoints[r.reached].X, Tqe_CarveBee::kReturnPoints[r.reached].Y);
    t.DragTo(600, 500);
    EXPECT_EQ(t.game().FState, 1);
    // The needle freezes where it left the track.
    t.DragTo(620, 520);
    EXPECT_EQ(vr_Needle->FX, 600);
    t.p.Frames(49);
    EXPECT_EQ(t.game().FLives, 5);
    t.p.Frames(2);
    EXPECT_EQ(t.game().FLives, 4);
    EXPECT_EQ(vr_Needle->FX, r.back.X);
    EXPECT_EQ(vr_Needle->FY, r.back.Y);
    EXPECT_EQ(t.game().FGrabbed, 0);
  }
}

TEST(NeedleGame, TheFifthErrorFailsAtOnce) {
  Tattoo t(9, 26);
  t.ParkBees();
  for (int32_t life = 5; life > 1; --life) {
    t.Grab();
    t.p.Frames(1);
    t.DragTo(600, 500);
    ASSERT_TRUE(t.p.FramesUntil([&] { return t.game().FLives < life; }, 80));
  }
  EXPECT_EQ(t.game().FLives, 1);
  t.Grab();
  t.p.Frames(1);
  t.DragTo(600, 500);
  EXPECT_EQ(t.game().FState, 77);
  EXPECT_EQ(t.game().FLives, 0);
  EXPECT_EQ(t.game().FEnding, 1);
  t.p.Frames(160);
  EXPECT_FALSE(t.p.Running());
  // Failed: the host reports 0 and runs no result event.
  EXPECT_TRUE(t.p.h.Ran().empty());
}

TEST(NeedleGame, TimeRunsOut) {
  Tattoo t(19);
  t.p.Frames(2990, 100);  // 299 s
  EXPECT_EQ(t.game().FRemaining, 1);
  t.p.Frames(11, 100);
  EXPECT_EQ(t.game().FState, 99);
  EXPECT_EQ(t.game().FEnding, 1);
  t.p.Frames(40, 100);
  EXPECT_FALSE(t.p.Running());
  EXPECT_EQ(t.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(NeedleGame, StingsFreezeTheNeedleOnTheTrack) {
  // Second mode: a snake laid over the needle.
  {
    Tattoo t(19);
    t.Grab();
    t.p.Frames(1);
    Tqe_Insect& snake = *t.game().FInsects[0];
    // Facing 2, the body boxes span x + 24 .. x + 66 and y + 18 .. y + 30; the
    // point is tested 87 pixels to its right.
    snake.Place(57, 230, 2);
    EXPECT_TRUE(snake.HitTest(0, 250));
    EXPECT_FALSE(snake.HitTest(0, 262));
    t.game().FInsects[1]->Place(2000, 0, 0);
    t.game().FInsects[2]->Place(2000, 0, 0);
    t.game().FPathOffset[0] = 2000;
    t.game().FPathOffset[1] = t.game().FPathOffset[2] = -2000;
    t.p.h.w.ui.Advance(20);
    t.p.h.w.scene.UpdateStageGame();
    EXPECT_EQ(t.game().FState, 2);
    EXPECT_EQ(t.game().FHitText, GBK("刺到毒蛇"));
    t.p.h.w.scene.DrawStageGame();
    // On the track and stung: the needle stays until a life is lost.
    t.DragTo(10, 250);
    EXPECT_EQ(vr_Needle->FX, 0);
    EXPECT_EQ(t.game().FState, 1);
    ASSERT_TRUE(t.p.FramesUntil([&] { return t.game().FLives == 4; }, 60));
    EXPECT_EQ(t.game().FHit, 0);
    // The spider's box: a quarter of its 96-pixel cell, 60 pixels in.
    Tqe_Insect& spider = *t.game().FInsects[2];
    spider.Place(100, 100, 0);
    EXPECT_TRUE(spider.HitTest(160 - 87, 160));
    EXPECT_FALSE(spider.HitTest(160 - 87 + 24, 160));
  }
  // First mode: a bee's sting.
  Tattoo t(9);
  t.Grab();
  t.p.Frames(1);
  t.game().FSting[0] = TRect{-5, 245, 5, 255};
  t.game().FPathOffset[0] = 2000;
  t.game().FPathOffset[1] = t.game().FPathOffset[2] = -2000;
  t.p.h.w.ui.Advance(20);
  t.p.h.w.scene.UpdateStageGame();
  EXPECT_EQ(t.game().FState, 2);
  EXPECT_EQ(t.game().FHitText, GBK("刺到蜜蜂"));
}
