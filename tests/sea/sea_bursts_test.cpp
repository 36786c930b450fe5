// Bursts, deck fires, rain and the progress bar: the 16 burst kinds with
// their frames and timings on the injected clock, the flying wood's splashes,
// bursts following their ship, additive and clipped drawing, finished bursts
// giving their slots back, the deck fire layouts, the rain box and the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/time_bar.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "support/ship_writers.h"

namespace sea_bursts_test {

// The own captain's id. The man placed in the scene and the put-to-sea and ship-move messages must
// all carry it, so that they concern the same ship.
constexpr int32_t kOwnId = 4711;

class SeaBursts : public ::testing::Test {
 protected:
  SeaBursts() {
    vdtest::WriteSeaEffectArchives(w.dir);
    w.PlaceOwn(kOwnId, 2000, 2000);
    w.scene.FMapId = 9805;
    // This message has to arrive before a test calls World(), which dereferences vr_BoatManager
    // without a check. Fatal gtest assertions cannot be used in a constructor, so a failure is
    // recorded but does not stop the set-up.
    EXPECT_TRUE(w.Send(186, vdtest::PutToSeaPayload(kOwnId, 3, "Ark")));
    w.Requests();
    BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    // With the buffer at zero, an additive draw leaves exactly the colour of the frame, so the
    // tests can compare pixels with BurstFrameColour directly.
    for (int32_t y = 0; y < BackBuffer.Height; ++y) std::fill_n(BackBuffer.Row(y), BackBuffer.Width, uint16_t{0});
  }
  TMarn_BoatManager& World() { return *vr_BoatManager; }
  vdtest::SeaWorld w;
};

TEST_F(SeaBursts, KindsAsATableOfFramesAndTimings) {
  struct Row {
    uint8_t kind;
    uint16_t w, h;
    uint8_t last;
  };
  const Row rows[] = {{1, 70, 50, 8},    {2, 230, 210, 14},  {3, 250, 210, 17}, {4, 78, 105, 5},
                      {5, 58, 85, 5},    {6, 23, 48, 5},     {7, 248, 247, 5},  {8, 320, 320, 7},
                      {9, 120, 180, 10}, {10, 110, 110, 10}, {11, 100, 100, 6}, {12, 60, 60, 3},
                      {13, 80, 80, 14},  {14, 48, 48, 9},    {15, 96, 96, 9},   {16, 144, 144, 9}};
  // A manager of its own, separate from the global one; its bursts move only when the loop below
  // steps them.
  TMarn_AmmuManager free;
  for (const Row& r : rows) {
    // Kinds 1..10 are the ship world's, 11..16 the projectile manager's.
    TMarn_AmmuFire* b = r.kind <= 10 ? World().FireAt(World().AddShipFire(0, r.kind, 0, 100, 100))
                                     : free.BurstAt(free.AddBurst(0, r.kind, 0, 0, 100, 100));
    ASSERT_NE(b, nullptr) << int{r.kind};
    EXPECT_EQ((std::vector<int32_t>{b->FFrameWidth, b->FFrameHeight, b->FLastFrame}),
              (std::vector<int32_t>{r.w, r.h, r.last}))
        << int{r.kind};
    ASSERT_NE(b->FSprite, nullptr) << int{r.kind};
    // Frames are stacked vertically in one sprite and numbered from 0. Kind 1 has last frame 8, so
    // its sprite is 9 * 50 = 450 pixels high.
    EXPECT_EQ(b->FSprite->Height, r.h * (r.last + 1)) << int{r.kind};
    // 20 ms frames: a frame every 120 ms (more than 100) or every 80 ms (more than 60).
    const int every = r.kind <= 10 ? 6 : 4;
    int frames = 0;
    // The clock must advance before each Step. The last frame is shown for its full time before
    // the burst finishes, so kind 1 takes 6 * 9 = 54 clock frames and kind 11 takes 4 * 7 = 28.
    // The cap keeps a burst that never ends from hanging the test.
    while (!b->FFinished && frames < 1000) {
      w.Frame();
      b->Step();
      ++frames;
    }
    EXPECT_EQ(frames, every * (r.last + 1)) << int{r.kind};
  }
}

TEST_F(SeaBursts, FlyingWoodThrowsEightSplashesWhenItEnds) {
  for (uint8_t kind : {7, 8}) {
    vd::Rng().Seed(kind);
    TMarn_BoatManager& world = World();
    // Empties the slots left by the previous kind. Count and top are reset together with the
    // slots, otherwise old splashes would be counted again.
    for (int32_t i = 0; i < world.FFireTop; ++i) world.FFires[static_cast<size_t>(i)].reset();
    world.FFireCount = world.FFireTop = 0;
    // The last two arguments are y and then x, so this wood lies at x 2000, y 1000.
    TMarn_AmmuFire& wood = *world.FireAt(world.AddShipFire(5, kind, 0, 1000, 2000));
    // Only the wood is stepped here, not the world. Its own Step adds the splashes to the world's
    // list, and they are examined before anything has moved or freed them.
    while (!wood.FFinished) {
      w.Frame();
      wood.Step();
    }
    std::vector<const TMarn_AmmuFire*> splashes;
    for (int32_t i = 0; i < world.FFireTop; ++i)
      if (const TMarn_AmmuFire* f = world.FireAt(i); f && f->FKind == 6) splashes.push_back(f);
    ASSERT_EQ(splashes.size(), 8u) << int{kind};
    for (const TMarn_AmmuFire* s : splashes) {
      // The splashes keep clear of the block from (60, 100) to (200, 240) inside the wood's frame,
      // by an offset of 0 to 99 on each axis. For x that allows 1961 to 2060 on the left and 2200
      // to 2299 on the right.
      const bool left = s->FX > 2000 + 60 - 100 && s->FX <= 2000 + 60;
      const bool right = s->FX >= 2000 + 200 && s->FX < 2000 + 300;
      const bool top = s->FY > 1000 + 100 - 100 && s->FY <= 1000 + 100;
      const bool bottom = s->FY >= 1000 + 240 && s->FY < 1000 + 340;
      EXPECT_TRUE((left || right) && (top || bottom)) << s->FX << "," << s->FY;
      EXPECT_EQ(s->FAttachedSlot, -1);
    }
    // The ship world's frame frees the finished wood.
    world.Update();
    // Nine bursts were present, the wood and its eight splashes; only the wood has finished.
    EXPECT_EQ(world.FFireCount, 8);
  }
}

TEST_F(SeaBursts, BurstsFollowTheirShip) {
  TMarn_BoatManager& world = World();
  w.Camera().FViewX = 2500;
  w.Camera().FViewY = 2500;
  world.AddShip(801, 3, 100, 100, 3000, 3000, "Hit");
  ASSERT_TRUE(
      w.Send(186, vdtest::PayloadBuilder().Byte(100).Raw(vdtest::NpcShipRecord(100000015, 900, 5000, 5000, 0))));
  // One hit message fills two slots, the burst in 0 and the wood in 1, so the bursts added below
  // are looked up by the slot AddShipFire returns.
  ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(52).Word(9).Word(33000).Word(33000).Int(801).Byte(3).Byte(1)));
  TMarn_AmmuFire& onShip = *world.FireAt(0);  // kind 10 at (2955, 2935)
  EXPECT_EQ(world.FireAt(1)->FKind, 7) << "the wood after every hit on a medium hull";
  TMarn_AmmuFire& onNpc = *world.FireAt(world.AddShipFire(1, 9, 100000015, 4900, 4950));
  TMarn_AmmuFire& loose = *world.FireAt(world.AddShipFire(2, 4, 999, 10, 20));
  EXPECT_EQ((std::vector<int32_t>{onShip.FKind, onShip.FX, onShip.FY}), (std::vector<int32_t>{10, 2955, 2935}));
  EXPECT_EQ(onNpc.FNpc, 1);
  EXPECT_EQ(loose.FAttachedSlot, -1) << "a ship the world does not hold";
  // A burst keeps its offset from the ship and takes up the new position in its own Step. The
  // player ship moves 40 to the right, so 2955 becomes 2995; the NPC ship moves 25 up, so 4900
  // becomes 4875.
  world.BoatAt(world.IndexOfBoat(801))->FX += 40;
  world.NpcShipAt(world.IndexOfNpcShip(100000015))->FY -= 25;
  w.Frame();
  onShip.Step();
  onNpc.Step();
  EXPECT_EQ((std::vector<int32_t>{onShip.FX, onShip.FY, onNpc.FX, onNpc.FY}),
            (std::vector<int32_t>{2995, 2935, 4950, 4875}));
  // A ship that is gone leaves its burst where it was.
  world.RemoveShip(801);
  w.Frame();
  onShip.Step();
  EXPECT_EQ(onShip.FX, 2995);
}

TEST_F(SeaBursts, FreeBurstsAddOntoTheMapAndStopAboveTheControlBar) {
  TMarn_AmmuManager m;
  // A dim pixel under the burst tells adding from overwriting. The expected value can be a plain
  // integer sum only as long as no colour channel overflows into the next.
  BackBuffer.Row(480)[10] = 0x0821;
  m.AddBurst(1, 12, 0, 0, 1000 + 450, 1000);  // 60 x 60 from screen row 450
  m.DrawIfActive(1000, 1000);
  EXPECT_EQ(BackBuffer.PixelAt(10, 480), 0x0821 + vdtest::BurstFrameColour(0)) << "added";
  EXPECT_EQ(BackBuffer.PixelAt(10, 489), vdtest::BurstFrameColour(0));
  EXPECT_EQ(BackBuffer.PixelAt(10, 490), 0) << "clipped at row 490";
  // On a ship the frame is drawn whole.
  TMarn_AmmuFire& fire = *World().FireAt(World().AddShipFire(0, 6, 0, 1000 + 470, 1000));
  // The burst is 48 rows high and starts at screen row 470, so row 500 belongs to it although it
  // lies below the limit for free bursts. The earlier splash left that row black.
  World().DrawEffects(1000, 1000);
  EXPECT_EQ(BackBuffer.PixelAt(5, 500), vdtest::BurstFrameColour(0));
  EXPECT_EQ(fire.FFrame, 0);
}

TEST_F(SeaBursts, FinishedSplashesGiveTheirSlotsBack) {
  TMarn_AmmuManager m;
  // Each burst gets its own id, since RemoveBurst looks a burst up by id and not by slot.
  for (int i = 0; i < TMarn_AmmuManager::kBurstSlots; ++i) m.AddBurst(i, 11, 0, 0, 0, 0);
  EXPECT_EQ(m.AddBurst(1000, 11, 0, 0, 0, 0), -1) << "full";
  // Kind 11 lasts 28 clock frames, so 40 are enough for all of them to end. DrawIfActive both
  // steps the bursts and frees the finished ones.
  for (int frame = 0; frame < 40; ++frame) {
    w.Frame();
    m.DrawIfActive(0, 0);
  }
  EXPECT_EQ(m.FBurstCount, 0);
  EXPECT_EQ(m.FBurstsPresent, 0);
  // The present flag fell to 0 with the last burst, so adding one has to raise it again.
  EXPECT_EQ(m.AddBurst(1000, 11, 0, 0, 0, 0), 0) << "a new splash shows again";
  EXPECT_EQ(m.FBurstsPresent, 1);
  m.RemoveBurst(1000);
  // Removing the only burst also brings the top back down, so no empty slots are left to scan.
  EXPECT_EQ(m.FBurstTop, 0);
}

TEST_F(SeaBursts, DeckFiresByHullKindLoopForEver) {
  TMarn_BoatManager& world = World();
  // Cleared fires leave null entries behind, so the filled slots are counted and not the size of
  // the container.
  const auto count = [&world] {
    return std::count_if(world.FDeckFires.begin(), world.FDeckFires.end(), [](const auto& f) { return f != nullptr; });
  };
  world.PlaceDeckFires();  // hull kind 3: the large deck
  EXPECT_EQ(count(), 28);
  const TMarn_BoatFire& first = *world.FDeckFires[0];
  const TMarn_BoatFire& kind2 = *world.FDeckFires[18];
  EXPECT_EQ((std::vector<int32_t>{first.FKind, first.FX, first.FY, static_cast<int32_t>(first.FId), first.FFrame}),
            (std::vector<int32_t>{1, 223 - 125, 390 - 195, 918, 4}));
  EXPECT_EQ((std::vector<int32_t>{kind2.FKind, kind2.FX, kind2.FY, kind2.FFrame, kind2.FFrameWidth}),
            (std::vector<int32_t>{2, 840 - 115, 530 - 205, 8, 250}));
  EXPECT_EQ(world.FDeckFiresPlaced, 1);
  // Kind 1 loops through frames 4..12.
  std::vector<int32_t> seen;
  TMarn_BoatFire& f = *world.FDeckFires[0];
  // Each picture lasts 6 clock frames, so 72 of them give 12 changes: 4 up to 12, then back to 4
  // and on to 7. The loop returns to frame 4, not to 0.
  for (int frame = 0; frame < 6 * 12; ++frame) {
    w.Frame();
    f.Step();
    if (seen.empty() || seen.back() != f.FFrame) seen.push_back(f.FFrame);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 11, 12, 4, 5, 6, 7}));
  world.ClearDeckFires();
  EXPECT_EQ(count(), 0);
  // The hull kind is held by both the own ship and the control boat, which may be absent. Both are
  // changed so that they agree when the layout is chosen.
  world.FOwnShip->FHullKind = 1;
  if (vr_CtrlBoat) vr_CtrlBoat->FHullKind = 1;
  world.PlaceDeckFires();
  EXPECT_EQ(count(), 14);
  world.ClearDeckFires();
  world.FOwnShip->FHullKind = 7;
  if (vr_CtrlBoat) vr_CtrlBoat->FHullKind = 7;
  world.PlaceDeckFires();
  EXPECT_EQ(count(), 0);
}

TEST_F(SeaBursts, RainStopsInTheStepThatLeavesTheBox) {
  TMarn_BoatManager& world = World();
  world.StartRain();
  ASSERT_EQ(world.FRaining, 1);
  // The box reaches 1000 pixels each way from the own ship at (2000, 2000) and stays put while the
  // ship sails.
  EXPECT_EQ(world.FRainBox, (TRect{1000, 1000, 3000, 3000}));
  std::vector<std::vector<int32_t>> tiles;
  // A missing tile becomes an empty vector, so it fails the comparison instead of being
  // dereferenced. The tiles run down the columns: tile 4 ends the first and tile 14 the last.
  for (const auto& t : world.FRain) tiles.push_back(t ? std::vector<int32_t>{t->FX, t->FY} : std::vector<int32_t>{});
  EXPECT_EQ(tiles.size(), 15u);
  EXPECT_EQ(tiles[0], (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(tiles[4], (std::vector<int32_t>{0, 400}));
  EXPECT_EQ(tiles[14], (std::vector<int32_t>{600, 400}));
  world.DrawEffects(0, 0);
  EXPECT_EQ(BackBuffer.PixelAt(10, 10), vdtest::BurstFrameColour(1)) << "rain01 added";
  // The own ship sails right, 6 pixels a step from 2990: out at 3002.
  ASSERT_TRUE(w.Send(186, std::string(1, '\x1B') + vdtest::ShipMoveRecord(kOwnId, 50, 0, 2990, 2000, 5000, 2000, 6)));
  // 100 ms is enough for one step of the ship, which brings it to 2996, still inside the box.
  w.Frame(100);
  world.Update();
  EXPECT_EQ(world.FRaining, 1);
  w.Frame(100);
  world.Update();
  EXPECT_EQ(world.OwnShipX(), 3002);
  EXPECT_EQ(world.FRaining, 0);
  EXPECT_EQ(world.FRain[0], nullptr);
}

TEST_F(SeaBursts, TimeBarFillsInItsSeconds) {
  TMarn_TimeBar bar;
  bar.Setup(3, TRect{0, 0, 48, 6}, TRect{100, 200, 160, 212}, 0, 0, 120);
  EXPECT_EQ(bar.FBarRect.Right, 0);
  w.Frames(3000);  // 60 s
  bar.Update();
  EXPECT_EQ(bar.FBarRect.Right, 24);
  EXPECT_EQ(bar.FDone, 0);
  // At 119.98 s of 120 the bar is 48 * 119.98 / 120 = 47.99 pixels wide, cut to 47. It is full and
  // done only on the next frame.
  w.Frames(2999);
  bar.Update();
  EXPECT_EQ(bar.FBarRect.Right, 47);
  w.Frame();
  bar.Update();
  EXPECT_EQ(bar.FBarRect.Right, 48);
  EXPECT_EQ(bar.FDone, 1);
  // The gun bar starts at its left edge.
  bar.Setup(4, TRect{74, 138, 143, 145}, TRect{19, 142, 87, 149}, 0, 0, 3);
  w.Frames(75);  // 1.5 s of 3
  bar.Update();
  // Setup starts the time afresh on the used bar. The bar is 143 - 74 = 69 pixels wide, and half
  // of that, 34.5, is cut to 34.
  EXPECT_EQ(bar.FBarRect.Right, 74 + 34);
}

}  // namespace sea_bursts_test
