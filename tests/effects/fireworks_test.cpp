// Firework shows of the camera and the wedding blessing animation.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "features/activities/events/marn_fire.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/effects_world.h"
#include "support/effects_writer.h"
#include "support/own_value_messages.h"
#include "ui/now_time.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"

namespace {

// Drives a camera's firework shows, and the wedding animation built on them, through hand-stepped
// frames and then reads slots, timers, coordinates and pixels directly. The world member holds the
// camera and the clock, and its frame step comes before the camera's steps, so elapsed time is
// counted in frames of 20 ms. Shows live in the camera's slots, while the wedding text uses the
// global TextFireworks, which outlasts a single test and has to be cleared.
class ShowTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random scatter repeat from run to run; the tests still check ranges,
  // not exact values.
  ShowTest() { vd::Rng().Seed(7); }
  Tvr_MapCtrl& cam() { return w.camera; }
  // The kinds of the busy slots in slot order.
  std::vector<int> BusyKinds() {
    std::vector<int> kinds;
    for (const TFireShowSlot& s : cam().FShowSlots)
      if (s.Kind != 0) kinds.push_back(s.Kind);
    return kinds;
  }
  // One frame as the camera runs it: the tick of the update's follow, then
  // the automatic launch and the drawing of the overlay pass.
  void Frame() {
    // The order matters: the clock moves first, and the tick runs before the launch, so a slot
    // freed by the tick can be refilled in the same frame and a new slot keeps timer 1 until the
    // next one.
    w.Frame();
    cam().TickFireworks();
    cam().ShowLaunchStep();
    if (cam().FShowActive) cam().DrawFireworks();
  }

  vdtest::EffectsWorld w;
};

TEST_F(ShowTest, ASingleLaunchTicks99FramesAndEndsTheShowTheFrameAfterItsSlotIsFreed) {
  cam().FViewX = 50;
  cam().FViewY = 60;
  cam().LaunchFireworks(100, 100, 2, 2);
  // At 1000 the camera adds no shots of its own, so slot 0 stays the sole busy slot and the show
  // can end once it is freed.
  cam().FShowCounter = 1000;
  cam().FShowActive = true;
  const TFireShowSlot& slot = cam().FShowSlots[0];
  ASSERT_EQ(slot.Kind, 2);
  ASSERT_EQ(slot.RocketCount, 30);
  ASSERT_EQ(slot.Rockets.size(), 30u);
  EXPECT_EQ(slot.Spread, 20);
  EXPECT_EQ(cam().FSlotTimers[0], 1);
  for (const TMarn_Fire* r : slot.Rockets) {
    // Map pixels, scattered by up to 1 across and 9 down.
    EXPECT_GE(r->FX0, 150);
    EXPECT_LE(r->FX0, 151);
    EXPECT_GE(r->FY0, 160);
    EXPECT_LE(r->FY0, 169);
    EXPECT_GE(r->FSpeed, 1) << "random start speed plus the style's bonus";
    EXPECT_LE(r->FSpeed, 20);
    EXPECT_GE(r->FLift, 1 - 10) << "style 2 moves in mode 1: 10 less";
    EXPECT_LT(r->FLift, 1 + 20 - 10);
  }
  const TMarn_Fire* first = slot.Rockets[0];
  // The launch sets the timer to 1 and each frame adds 1, so it reads 100 after frame 99; the tick
  // of the following frame frees the slot.
  for (int f = 1; f <= 99; ++f) {
    Frame();
    ASSERT_EQ(cam().FSlotTimers[0], f + 1);
  }
  // The rocket is read here, before the next frame empties the slot's list.
  EXPECT_NE(first->FTick, 0u) << "stepped";
  EXPECT_EQ(first->FSrcRect.Width(), 20) << "a frame of kind 2";
  EXPECT_EQ(first->FSrcRect.Height(), 22);
  Frame();
  EXPECT_EQ(slot.Kind, 0) << "freed on the 100th tick";
  EXPECT_EQ(cam().FSlotTimers[0], 0);
  EXPECT_TRUE(slot.Rockets.empty());
  EXPECT_TRUE(cam().FShowActive);
  Frame();
  EXPECT_FALSE(cam().FShowActive);
}

TEST_F(ShowTest, NothingHappensUntilAShowIsSwitchedOn) {
  cam().FShowCounter = 0;
  for (int f = 0; f < 20; ++f) Frame();
  EXPECT_TRUE(BusyKinds().empty());
  EXPECT_EQ(cam().FShowCounter, 0);
}

// The 300 ms must be exceeded, not just reached: 15 frames of 20 ms make exactly 300 and change
// nothing, the 16th makes 320. While the counter is 0 the tick leaves the timers alone, though
// launches go on.
TEST_F(ShowTest, AnAutomaticShowFrom0KeepsItsFirstSlotsWaitingUntil300MsHavePassed) {
  cam().FShowTickTime = vr_NowTime;
  cam().FShowCounter = 0;
  cam().FShowStyle = 0;
  cam().FShowActive = true;
  int frames = 0;
  while (cam().FShowCounter == 0) {
    Frame();
    ++frames;
    ASSERT_LT(frames, 100);
  }
  EXPECT_EQ(frames, 16) << "more than 300 ms: 320";
  // Every launch so far is the step-0 shot, and no slot has moved.
  const std::vector<int> kinds = BusyKinds();
  EXPECT_EQ(kinds.size(), 16u);
  for (int k : kinds) EXPECT_EQ(k, 5);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cam().FSlotTimers[static_cast<size_t>(i)], 1);
  // From now on the slots tick.
  Frame();
  EXPECT_EQ(cam().FSlotTimers[0], 2);
  // Every drawn frame tries a launch: the slots fill up.
  for (int f = 0; f < 200; ++f) Frame();
  // The first 16 slots share one timer value and come free together after about 100 frames, so the
  // run is long enough for the gap to fill again.
  EXPECT_EQ(BusyKinds().size(), 100u);
  EXPECT_LE(cam().FShowCounter, 75);
}

TEST_F(ShowTest, TheWeddingOpeningShotComesFirstWhateverTheCounter) {
  cam().FShowCounter = 3;
  cam().FFirstShot = true;
  cam().FShowActive = true;
  cam().ShowLaunchStep();
  EXPECT_FALSE(cam().FFirstShot);
  ASSERT_EQ(BusyKinds(), (std::vector<int>{5}));
  EXPECT_NEAR(cam().FShowSlots[0].Rockets[0]->FX0, 100 + 0.5, 0.5) << "scattered by up to 1 across";
  EXPECT_NEAR(cam().FShowSlots[0].Rockets[0]->FY0, 100 + 4.5, 4.5) << "scattered by up to 9 down";
  EXPECT_EQ(cam().FShowSlots[0].Rockets[0]->FStyle, 2);
  // The opening shot left the counter at 3, so this call launches that step's shot at x 530.
  cam().ShowLaunchStep();
  EXPECT_EQ(BusyKinds(), (std::vector<int>{5, 1})) << "then step 3 of the counter";
  EXPECT_NEAR(cam().FShowSlots[1].Rockets[0]->FX0, 530 + 0.5, 0.5) << "scattered by up to 1 across";
}

TEST_F(ShowTest, StyledShowsLaunchTheirFixedKindsAtTheFivePoints) {
  struct Case {
    uint8_t style;
    std::vector<int> kinds;
  };
  const Case cases[] = {{1, {2, 2, 2, 3, 3}}, {2, {4, 4, 4, 5, 5}}, {3, {1, 1, 1, 4, 4}}};
  const int32_t xs[] = {100, 600, 300, 530, 350};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.style));
    // Emptying the slots makes this style's shots land in slots 0 to 4, which the index checks
    // below rely on.
    cam().ResetFireworks();
    cam().FShowStyle = c.style;
    cam().FShowActive = true;
    for (int16_t i = 0; i < 5; ++i) {
      cam().FShowCounter = i;
      // Restarting the interval at the present time keeps the 300 ms from having run out, so the
      // step launched is the one set here.
      cam().FShowTickTime = vr_NowTime;
      cam().ShowLaunchStep();
    }
    EXPECT_EQ(BusyKinds(), c.kinds);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_NEAR(cam().FShowSlots[i].Rockets[0]->FX0, xs[i] + 0.5, 0.5) << "scattered by up to 1 across";
      EXPECT_EQ(cam().FShowSlots[i].Rockets[0]->FStyle, 2);
    }
  }
}

TEST_F(ShowTest, LaunchesNeedAFreeSlotAndKnownKindsAndStyles) {
  for (int i = 0; i < 100; ++i) cam().LaunchFireworks(0, 0, 4, 1);
  EXPECT_EQ(cam().FShowSlots[99].RocketCount, 40);
  // With no slot free the launch is dropped; it does not replace a running show, or a kind 1 would
  // appear among the 4s.
  cam().LaunchFireworks(0, 0, 1, 1);
  EXPECT_EQ(BusyKinds(), std::vector<int>(100, 4)) << "all 100 busy";
  cam().ResetFireworks();
  // Kinds and styles are refused just outside 1 to 5, at 0 and at 6, and a refused launch takes no
  // slot.
  cam().LaunchFireworks(0, 0, 0, 1);
  cam().LaunchFireworks(0, 0, 6, 1);
  cam().LaunchFireworks(0, 0, 1, 0);
  cam().LaunchFireworks(0, 0, 1, 6);
  EXPECT_TRUE(BusyKinds().empty());
}

// -- The wedding blessing --------------------------------------------------------------

class WeddingTest : public ShowTest {
 protected:
  WeddingTest() {
    vdtest::WriteFireworkSheets(w.dir());
    w.MakePictures();
    TextFireworks.Clear();
    vr_StageCtrl = &stage;
    vr_PlayerManager = &players;
  }
  // The globals point at members of this fixture, so they are reset before those members are
  // destroyed.
  ~WeddingTest() override {
    vr_StageCtrl = nullptr;
    vr_PlayerManager = nullptr;
  }
  // The server tells of a wedding with the bird companion: the animation starts.
  void Wed() {
    // The message reaches the camera that vr_MapCtrl points to at that moment. A failed assertion
    // here leaves this helper, not the calling test.
    vdtest::ReceiveBirdCompanionWedding();
    ASSERT_TRUE(cam().FWeddingOn);
  }
  // Coordinates lie in x, y order: 0 to 3 hold the crossing pair, then four values per pair, first
  // sheet before second. The fifth pair's second sheet is therefore at 4 + 4 * 4 + 2 = 22.
  int32_t C(int i) { return cam().FWeddingCoords[static_cast<size_t>(i)]; }
  void Overlay() {
    w.Frame();
    cam().WeddingOverlayStep();
  }
  int BusyTextSlots() {
    int n = 0;
    for (const auto& s : TextFireworks.Slots) n += s.Fire != nullptr;
    return n;
  }
  Tvr_StageCtrl stage;
  Tvr_PlayerManager players;
};

TEST_F(WeddingTest, ThePhasesBeginAtThe81stAndThe86thMove) {
  cam().FViewX = 1000;
  cam().FViewY = 2000;
  Wed();
  for (int f = 1; f <= 80; ++f) Overlay();
  EXPECT_FALSE(cam().FWeddingPhase2);
  EXPECT_EQ(C(22), 800) << "the fifth pair's second sheet";
  Overlay();
  EXPECT_TRUE(cam().FWeddingPhase2);
  // 81 moves of 10 across and 2 up: x is 810, past the 800 pixel width, and y is 600 - 162.
  EXPECT_EQ(C(22), 810);
  EXPECT_EQ(C(23), 600 - 162);
  EXPECT_EQ(C(2), 7) << "the crossing pair moves in the same frame";
  // Counting starts at 2 because the crossing pair made its first move in the frame that began
  // phase 2. At 7 a move, 85 moves give 595 and the 86th gives 602.
  for (int m = 2; m <= 85; ++m) Overlay();
  EXPECT_FALSE(cam().FWeddingPhase3);
  EXPECT_EQ(C(2), 595);
  Overlay();
  EXPECT_TRUE(cam().FWeddingPhase3);
  EXPECT_EQ(C(2), 602);
  // The pair crossed at the middle: the left one dipped, the right one rose.
  EXPECT_EQ(C(3), 100 + 2 * 22 - 2 * 21);
  EXPECT_EQ(C(0), 750 - 7 * 86);
}

TEST_F(WeddingTest, OneTextFireworkPerAnimationWithItsBurst) {
  cam().FViewX = 1000;
  cam().FViewY = 2000;
  Wed();
  for (int f = 1; f <= 97; ++f) Overlay();
  EXPECT_EQ(BusyTextSlots(), 0);
  // Phase 2 makes its first move in frame 81, so frame 98 is move 18, and 18 * 7 = 126.
  Overlay();  // the 18th move of the phase-2 pair: C2 = 126
  ASSERT_EQ(BusyTextSlots(), 1);
  const auto& slot = TextFireworks.Slots[0];
  EXPECT_EQ(slot.Fire->FSlot, 1);
  EXPECT_EQ(slot.TextLength, 16);
  EXPECT_EQ(slot.Fire->FSize, 1);
  EXPECT_EQ(slot.Fire->FOriginX, 1400 - 185);
  EXPECT_EQ(slot.Fire->FOriginY, 2400 - 260);
  EXPECT_GE(slot.Fire->FColour, 1);
  EXPECT_LE(slot.Fire->FColour, 6);
  EXPECT_EQ(slot.Fire->FLineCount, 2);
  EXPECT_EQ(TextFireworks.TextFireworksActive, 1);
  ASSERT_EQ(ParticleSystem->Count, 7) << "seven rockets";
  float mx = 0, my = 0;
  TParticleVec ground{0, 0, 0};
  // The loop leaves the last rocket's origin in ground, so one of the seven is checked against the
  // burst area.
  for (const TParticle* p = ParticleSystem->First(); p; p = p->Next) ground = p->Origin;
  TParticleSystem::ProjectToMap(ground, mx, my);
  EXPECT_NEAR(mx, 1450, 210);
  EXPECT_NEAR(my, 2450, 40);
  // The animation runs to its end with the slot still held, so a second launch would raise the
  // count to 2.
  for (int f = 0; f < 600 && cam().FWeddingOn; ++f) Overlay();
  EXPECT_EQ(BusyTextSlots(), 1) << "exactly once";
}

TEST_F(WeddingTest, WithEveryTextSlotBusyTheAnimationGoesOnWithoutText) {
  for (auto& s : TextFireworks.Slots) s.Fire = std::make_unique<TMarn_LetCharFire>();
  Wed();
  // 120 frames go well past frame 98, where the text would start; a length of 0 in all slots shows
  // that none was overwritten.
  for (int f = 0; f < 120; ++f) Overlay();
  EXPECT_EQ(ParticleSystem->Count, 0) << "no burst either";
  EXPECT_TRUE(cam().FWeddingPhase2);
  for (const auto& s : TextFireworks.Slots) EXPECT_EQ(s.TextLength, 0);
}

TEST_F(WeddingTest, TheAnimationEndsOffScreenAndASecondWeddingPlaysAgain) {
  Wed();
  int frames = 0;
  while (cam().FWeddingOn) {
    Overlay();
    ASSERT_LT(++frames, 1000);
  }
  EXPECT_TRUE(cam().FWeddingPhase3);
  EXPECT_LT(C(35), -500);
  // Every phase-3 sprite and echo is above the screen by now.
  EXPECT_LE(C(35) + 504 * 2 + 36, 0);
  EXPECT_LE(C(27) + 792 * 2 + 36, 0);
  EXPECT_LE(C(31) + 648 * 2 + 36, 0);
  // The frame before, something was still on the screen.
  Tvr_MapCtrl probe;
  // A second camera replays the animation one frame short to prove it did not end late. The global
  // goes back to the fixture's camera at once, since probe is a local and later messages are meant
  // for that camera.
  vr_MapCtrl = &probe;
  vdtest::ReceiveBirdCompanionWedding();
  vr_MapCtrl = &cam();
  ASSERT_TRUE(probe.FWeddingOn);
  for (int f = 1; f < frames; ++f) {
    w.Frame();
    probe.WeddingOverlayStep();
  }
  EXPECT_TRUE(probe.FWeddingOn);

  // Cleared: the next frame puts the start values back.
  Overlay();
  EXPECT_FALSE(cam().FWeddingPhase2);
  EXPECT_FALSE(cam().FWeddingPhase3);
  EXPECT_EQ(C(2), 0);
  EXPECT_EQ(C(35), 500);

  // Both earlier runs left their text in the shared slots; without clearing, the count of 1 below
  // would not show what the second wedding did.
  TextFireworks.Clear();
  Wed();
  for (int f = 0; f < 99; ++f) Overlay();
  EXPECT_EQ(BusyTextSlots(), 1) << "the second wedding blesses again";
}

TEST_F(WeddingTest, SpritesShowTheSharedFrameOfTheirSheet) {
  Wed();
  for (int f = 0; f < 6; ++f) Overlay();  // 100 ms after the first move: the frame rectangle is set
  // The index already names the next frame while the rectangle still shows frame 0.
  ASSERT_EQ(cam().FFrameRect, (TRect{0, 0, 36, 36}));
  EXPECT_EQ(cam().FFrameIndex, 1);
  std::fill_n(w.backSurface.Pixels, 800 * 600, uint16_t{0});
  // Positions are taken before the step because the sprites are drawn where they stand and moved
  // afterwards. The surface is blanked first so that pixels of earlier frames cannot pass the
  // check.
  const int32_t x2 = C(6), y2 = C(7), x1 = C(4), y1 = C(5);
  Overlay();
  EXPECT_EQ(w.SurfacePixel(x2 + 1, y2 + 1), vdtest::WeddingColour(2, 0)) << "second sheet of pair 0";
  EXPECT_EQ(w.SurfacePixel(x1 + 1, y1 + 1), vdtest::WeddingColour(1, 0)) << "first sheet of pair 0";
}

}  // namespace
