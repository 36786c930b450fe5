/*
 * Tests the firework particles: launch, flight, bursts, the limit on their number, drawing, and
 * the text fireworks that Draw steps along. A rocket waits as kind 7, climbs as kind 5 and itself
 * turns into a shell of kind 6, while its sparks join the list behind it. The tests move the clock
 * with w.Frame() and then call Update, in that order, because Update works from the time of the
 * frame. A default frame is 20 ms, which is two of the units NowTicks counts.
 */
#include "world/scene/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "features/activities/events/marn_let_char_fire.h"
#include "platform/random.h"
#include "support/effects_world.h"
#include "support/effects_writer.h"
#include "text/glyph_tables.h"
#include "ui/now_time.h"

namespace {

// The fixed seed makes random values such as the launch jitter repeat from run to run.
class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    vd::Rng().Seed(99);
    vdtest::WriteFireworkSheets(w.dir());
    w.MakePictures();
  }
  TParticleSystem& ps() { return *ParticleSystem; }
  // A snapshot in list order. Take it again after an Update that may add or remove particles.
  std::vector<const TParticle*> List() const {
    std::vector<const TParticle*> out;
    for (const TParticle* p = ParticleSystem->First(); p; p = p->Next) out.push_back(p);
    return out;
  }
  // Frames until the first particle becomes a shell; the frame count.
  int RunUntilShell() {
    for (int f = 1; f < 100; ++f) {
      w.Frame();
      ps().Update();
      if (ps().First() && ps().First()->Kind == 6) return f;
    }
    // A rocket that has not burst after 99 frames gives -1 rather than an endless loop.
    return -1;
  }

  vdtest::EffectsWorld w;
};

TEST_F(ParticleTest, ALaunchOf8RocketsAroundTheGroundPointOfTheMapPoint) {
  const float t0 = TParticleSystem::NowTicks();
  // Map y 300 is ground y 600, since projection halves the ground depth. The 400 x 150 area around
  // it starts at (500 - 200, 600 - 75).
  ps().LaunchFireworks(500, 300, 8, 0);
  const auto list = List();
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(ps().Count, 8);
  EXPECT_EQ(ps().Tail, list.back());
  // Sprites cycle through 1..5 and burst numbers through 1..4, both from 2: index 3 gets sprite 5
  // and burst 1, index 4 gets sprite 1 and burst 2.
  const uint16_t sprites[] = {2, 3, 4, 5, 1, 2, 3, 4};
  const uint16_t bursts[] = {2, 3, 4, 1, 2, 3, 4, 1};
  for (size_t i = 0; i < list.size(); ++i) {
    const TParticle& p = *list[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p.Kind, 7);
    EXPECT_EQ(p.Row, sprites[i]);
    EXPECT_EQ(p.Burst, bursts[i]);
    EXPECT_EQ(p.Birth, t0 + 200.0f * static_cast<float>(i)) << "launched 2 s apart";
    EXPECT_EQ(p.BurstZ, -250.0f);
    EXPECT_EQ(p.Velocity.Z, -10.0f);
    EXPECT_EQ(p.Origin.Z, 0.0f);
    // Ground (500, 600), area 400 x 150: cells of 66.7 x 50 from (300, 525),
    // each with a jitter below 10.
    const float cx = (p.Origin.X - 300) / (400.0f / 6), cy = (p.Origin.Y - 525) / 50.0f;
    // The whole part of cx and cy is the cell, the fraction times the cell size is the jitter in
    // pixels.
    EXPECT_GE(cx, 0);
    EXPECT_LT(cx, 6);
    EXPECT_LT((cx - std::floor(cx)) * (400.0f / 6), 10.0f);
    EXPECT_GE(cy, 0);
    EXPECT_LT(cy, 3);
    EXPECT_LT((cy - std::floor(cy)) * 50, 10.0f);
  }
  // The first waits for the next frame, the second for 2 s.
  ps().Update();
  EXPECT_EQ(list[0]->Kind, 7);
  w.Frame();
  ps().Update();
  EXPECT_EQ(list[0]->Kind, 5);
  EXPECT_EQ(list[1]->Kind, 7);
}

TEST_F(ParticleTest, ARocketBurstsAbout216PixelsAboveItsLaunchPointWith50Sparks) {
  ps().AddRocket(3, 2, TParticleVec{400, 900, 0}, TParticleSystem::NowTicks(), -250);
  const int frames = RunUntilShell();
  // Started on frame 1, 10 units of height per unit: -250 passed after 26 units.
  EXPECT_EQ(frames, 14);
  const TParticle& shell = *ps().First();
  float mx = 0, my = 0;
  // Map y is half the ground y plus about 0.866 times Z: 900 / 2 - 250 * 0.866 = 233.5.
  TParticleSystem::ProjectToMap(shell.Pos, mx, my);
  EXPECT_EQ(mx, 400.0f);
  EXPECT_NEAR(my, 450.0f - 216.5f, 0.01);
  EXPECT_EQ(ps().Count, 51);
  const auto list = List();
  ASSERT_EQ(list.size(), 51u);
  for (size_t i = 1; i < list.size(); ++i) {
    const TParticle& s = *list[i];
    // A spark's kind is the burst number of its rocket. Four neighbours share a sheet row: indices
    // 1 to 3 use row 0, index 50 uses row 12.
    EXPECT_EQ(s.Kind, 2);
    EXPECT_EQ(s.Sheet, 3) << "the sprite of its rocket";
    EXPECT_EQ(s.Row, i / 4);
    EXPECT_EQ(s.Origin.Z, -250.0f);
    EXPECT_NEAR(std::hypot(s.Velocity.X, s.Velocity.Y), 0.6, 1e-5);
    EXPECT_FLOAT_EQ(s.Velocity.Z, -0.6f);
  }
  EXPECT_EQ(ps().Tail, list.back());
}

TEST_F(ParticleTest, ShellsBurstEvery20UnitsForFourSecondsAndSparksLive200Units) {
  ps().AddRocket(1, 1, TParticleVec{0, 0, 0}, TParticleSystem::NowTicks(), -250);
  RunUntilShell();
  // Right after the change the shell's Phase equals the birth time of its first sparks, which
  // singles them out below.
  const float firstBurst = ps().First()->Phase;
  int shellFrames = 0;
  float lastSeenOfFirst = 0;
  for (int f = 0; f < 400; ++f) {
    w.Frame();
    ps().Update();
    const auto list = List();
    bool shell = false;
    for (const TParticle* p : list) {
      if (p->Kind == 6) shell = true;
      if (p->Kind == 1 && p->Birth == firstBurst) {
        lastSeenOfFirst = TParticleSystem::NowTicks();
        EXPECT_LE(p->Phase, 20.0f);
        EXPECT_LE(p->Pos.Z, -100.0f) << "removed by age before it reaches the ground";
        EXPECT_NEAR(std::hypot(p->Velocity.X, p->Velocity.Y), 0.5, 1e-5);
      }
    }
    if (shell) ++shellFrames;
  }
  EXPECT_EQ(lastSeenOfFirst - firstBurst, 200.0f);
  // Removed at the first burst more than 400 units after its first one.
  EXPECT_EQ(shellFrames, 208);
  EXPECT_EQ(ps().Count, 0);
  EXPECT_EQ(ps().First(), nullptr);
  EXPECT_EQ(ps().Tail, nullptr);
}

TEST_F(ParticleTest, AtTheLimitABurstStopsAfterEachSpark) {
  const float now = TParticleSystem::NowTicks();
  ps().AddRocket(1, 1, TParticleVec{0, 0, 0}, now, -250);
  // Births a million units ahead keep these rockets waiting, so they fill the list without
  // bursting.
  for (int i = 1; i < 4990; ++i) ps().AddRocket(1, 1, TParticleVec{0, 0, 0}, now + 1e6f, -250);
  ASSERT_EQ(ps().Count, 4990);
  RunUntilShell();
  EXPECT_EQ(ps().Count, 5000);
  EXPECT_EQ(List().size(), 5000u);
  int sparks = 0;
  for (const TParticle* p : List()) sparks += p->Kind == 1;
  // 5000 - 4990 leaves room for 10 of the 50 sparks.
  EXPECT_EQ(sparks, 10);
  ps().AddRocket(1, 1, TParticleVec{0, 0, 0}, now, -250);
  EXPECT_EQ(ps().Count, 5000);
  // The next burst of the shell finds the system full.
  for (int f = 0; f < 12; ++f) {
    // Twelve frames are 24 units, more than the 20 between two bursts.
    w.Frame();
    ps().Update();
  }
  EXPECT_EQ(ps().Count, 5000);
  ps().Clear();
  EXPECT_EQ(ps().Count, 0);
  EXPECT_EQ(ps().First(), nullptr);
}

TEST_F(ParticleTest, SparksAreDrawnFromTheirSheetCellsAndRocketsFromTheClockFrame) {
  w.camera.FViewX = 100;
  w.camera.FViewY = 50;
  ps().AddRocket(2, 1, TParticleVec{0, 0, 0}, 0, -250);
  ps().AddRocket(4, 1, TParticleVec{0, 0, 0}, 0, -250);
  TParticle& spark = *ps().Head;
  spark.Kind = 3;
  spark.Sheet = 3;  // 14-pixel rows
  spark.Row = 5;
  spark.Phase = 7.6f;
  spark.Pos = TParticleVec{300.4f, 400, 100};  // map (300, 286.6) -> (300, 287)
  TParticle& rocket = *spark.Next;
  rocket.Kind = 5;
  rocket.Pos = TParticleVec{500, 600, -100};  // map (500, 213.4) -> (500, 213)
  ps().Draw(100, 50);
  // The spark's cell: frame 7, row 5 of sheet 3, its top-left at (194, 231).
  EXPECT_EQ(w.SurfacePixel(194, 231), vdtest::SparkColour(3, 7, 5));
  // The cell covers 12 x 14 pixels and starts 6 left of and above the view point (200, 237). Phase
  // 7.6 is cut to frame 7, while the position is rounded.
  EXPECT_EQ(w.SurfacePixel(205, 244), vdtest::SparkColour(3, 7, 5));
  EXPECT_EQ(w.SurfacePixel(206, 231), 0);
  EXPECT_EQ(w.SurfacePixel(194, 245), 0);
  // The rocket's frame changes every 15 units in a cycle of 8. Its 36 x 36 picture is centred: 500
  // - 100 - 18 = 382 and 213 - 50 - 18 = 145.
  const int f = static_cast<int>(std::nearbyint(TParticleSystem::NowTicks() / 15)) % 8;
  EXPECT_EQ(w.SurfacePixel(382, 145), vdtest::RocketColour(f));
  EXPECT_EQ(w.SurfacePixel(417, 180), vdtest::RocketColour(f));
  EXPECT_EQ(w.SurfacePixel(418, 145), 0);
}

TEST_F(ParticleTest, TextFireworksAreSteppedUntilEverySlotIsEmpty) {
  // Without glyphs no pixel is lit: no spark to fly in, so it ends after its wait.
  std::vector<uint8_t> font;
  // The swap empties the global glyph table; the one at the end puts the glyphs back for later
  // tests.
  font.swap(Font16Table);
  TextFireworks.Slots[3].TextLength = 2;
  auto& fire = TextFireworks.Slots[3].Fire = std::make_unique<TMarn_LetCharFire>();
  // FSlot counts from one, so 4 stands for Slots[3].
  fire->FSlot = 4;
  fire->Prepare(1, 300, 300);
  fire->LayoutText(2, 1, "  ");
  TextFireworks.TextFireworksActive = 1;
  ps().Draw(0, 0);
  // 1980 ms is one frame short of the 2 s wait.
  w.Frame(1980);
  ps().Draw(0, 0);
  ASSERT_NE(TextFireworks.Slots[3].Fire, nullptr) << "still waiting";
  EXPECT_EQ(TextFireworks.TextFireworksActive, 1);
  w.Frame(20);
  ps().Draw(0, 0);
  EXPECT_EQ(TextFireworks.Slots[3].Fire, nullptr) << "its slot freed";
  EXPECT_EQ(TextFireworks.Slots[3].TextLength, 0);
  EXPECT_EQ(TextFireworks.TextFireworksActive, 0);
  font.swap(Font16Table);
}

}  // namespace
