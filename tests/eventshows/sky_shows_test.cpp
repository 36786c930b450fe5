// The shows over the map: firework sparks, thrown money and gifts that land
// as ground items, and texts written in the sky with sparks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "features/activities/events/marn_fire.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "features/events/let_cash_gift.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/effects_world.h"
#include "support/effects_writer.h"
#include "support/event_show_payloads.h"
#include "support/glyph_writer.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"
#include "ui/now_time.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"

namespace eventshows_sky {

using vdtest::GiftRecord;

// Fixture for the tests here that need a world: it owns the effects world and clears away a throw
// that a test leaves behind. Tests may replace or delete vr_LetCashGift at will, as long as the
// global ends up either null or pointing at a live object.
class SkyShows : public ::testing::Test {
 protected:
  // A fixed seed makes the random speeds and paths repeat from run to run. The member w is built
  // before this body runs, so anything drawn while the world is set up comes ahead of the seed.
  SkyShows() { vd::Rng().Seed(11); }
  ~SkyShows() override {
    // This body runs before w is destroyed, so the throw goes while its world still stands.
    // Deleting null does nothing, which suits tests that throw no gifts.
    delete vr_LetCashGift;
    // The global outlives the fixture; left set, it would dangle into the next test.
    vr_LetCashGift = nullptr;
  }
  vdtest::EffectsWorld w;
};

// -- Sparks ---------------------------------------------------------------------------------

TEST_F(SkyShows, SparkStylesStartAndLandAsTheirRowsSay) {
  // One spark style with its inclusive speed bounds. Lands tells whether at least one rocket is
  // expected to land during the watched frames.
  struct Row {
    uint8_t Style;
    int32_t MinSpeed, MaxSpeed;
    bool Lands;
  };
  // Styles 4 and 5 have equal bounds, so their speed is fixed at 15 and 5; the others draw from a
  // range.
  const std::vector<Row> rows = {{1, 1, 5, false}, {2, 1, 20, true}, {3, 1, 20, true}, {4, 15, 15, true}, {5, 5, 5, false}};
  for (const Row& row : rows) {
    Tvr_MapCtrl& cam = w.camera;
    cam.ResetFireworks();
    cam.LaunchFireworks(300, 300, 3, row.Style);
    cam.FShowCounter = 1000;
    cam.FShowActive = true;
    const TFireShowSlot& show = cam.FShowSlots[0];
    ASSERT_EQ(show.Rockets.size(), 30u) << int{row.Style};
    bool landed = false;
    // The speeds are read before the first tick, so these are the values given at launch.
    for (const TMarn_Fire* r : show.Rockets) {
      EXPECT_GE(r->FSpeed, row.MinSpeed) << int{row.Style};
      EXPECT_LE(r->FSpeed, row.MaxSpeed) << int{row.Style};
    }
    // 99 frames of 40 ms. Each frame is longer than the 30 ms a spark waits between steps, so no
    // frame is lost to that wait.
    for (int f = 1; f < 100; ++f) {
      w.Frame(40);
      cam.TickFireworks();
      // A landing shows as travel back at 0 with the tick stamped in this very frame. Without the
      // tick test, a zero travel left from an earlier frame would count too. The flag is kept
      // across frames because a landing is visible only briefly.
      for (const TMarn_Fire* r : show.Rockets) landed = landed || (r->FTravel == 0 && r->FTick == vr_NowTime);
      if (f == 1) {
        const TMarn_Fire& r = *show.Rockets[0];
        EXPECT_EQ(r.FSrcRect.Width(), 20) << "frames of kind 3";
      }
    }
    EXPECT_EQ(landed, row.Lands) << int{row.Style};
  }
}

// The wait is measured from the last step taken, not from the last call. The 30 ms call is
// refused, then 1 ms more makes 31 and the spark moves; if a refused call renewed the stamp, the
// third call would see only 1 ms.
TEST_F(SkyShows, ASparkStepsOnlyMoreThan30MsAfterItsLastStep) {
  TMarn_Fire spark(2, 3, 100, 100);
  // A known speed replaces the drawn one, so that one step must give a travel of exactly 4.
  spark.FSpeed = 4;
  w.Frame(40);
  spark.Tick(1);
  const int32_t travel = spark.FTravel;
  EXPECT_EQ(travel, 4);
  w.Frame(30);
  spark.Tick(2);
  EXPECT_EQ(spark.FTravel, travel) << "30 ms is not enough";
  w.Frame(1);
  spark.Tick(3);
  EXPECT_NE(spark.FTravel, travel);
}

// -- Thrown money and gifts -------------------------------------------------------------------

// Frames until the throw is over (at most a minute); the ground items then.
std::vector<GiftRecord> Landed(vdtest::EffectsWorld& w) {
  // 3000 frames of 20 ms make the minute. The clock moves before each update, and the loop also
  // ends at once when there is no throw.
  for (int f = 0; f < 3000 && vr_LetCashGift && !vr_LetCashGift->FDone; ++f) {
    w.Frame(20);
    vr_LetCashGift->Update();
  }
  std::vector<GiftRecord> out;
  // Slots below Top may be empty, so each one is tested before it is read.
  for (int32_t s = 0; s < w.groundItems.Top(); ++s)
    if (const Tvr_GroundItem* g = w.groundItems.ItemAt(s)) out.push_back({g->ItemId, g->X, g->Y});
  return out;
}

// Compares the two lists without regard to order, since sprites may land in another order than
// their records. Duplicates count: each must occur equally often in both. The lists are taken by
// value because sorting changes them.
bool SameRecords(std::vector<GiftRecord> a, std::vector<GiftRecord> b) {
  auto key = [](const GiftRecord& r) { return std::tuple(r.ItemId, r.X, r.Y); };
  auto less = [&](const GiftRecord& l, const GiftRecord& r) { return key(l) < key(r); };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  // The sizes are compared first; std::equal with three iterators would otherwise read past the
  // end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](auto& l, auto& r) { return key(l) == key(r); });
}

TEST_F(SkyShows, EverySpriteLandsExactlyOnItsRecordAsAGroundItem) {
  struct Row {
    uint8_t ThrowKind;
    int Records;
    std::vector<uint8_t> Kinds;  // of the first sprites
  };
  // Throw 1 runs through kinds 1, 2, 3 and starts again with the fourth sprite; throw 2 does the
  // same from 4, and throw 3 gives 7 to both sprites. Throw 9 is treated like throw 1 here.
  const std::vector<Row> rows = {{1, 3, {1, 2, 3}}, {1, 4, {1, 2, 3, 1}}, {2, 3, {4, 5, 6}}, {3, 2, {7, 7}}, {9, 1, {1}}};
  for (const Row& row : rows) {
    // Items landed in the previous row would otherwise be counted among this row's.
    for (int32_t s = w.groundItems.Top() - 1; s >= 0; --s)
      if (w.groundItems.ItemAt(s)) w.groundItems.RemoveAt(s);
    const auto records = vdtest::GiftRecords(row.Records);
    vr_LetCashGift = new TMarn_LetCashGift();
    // Throw takes the kind as its own argument, so the first two bytes of the built payload are
    // cut off.
    vr_LetCashGift->Throw(row.ThrowKind, vdtest::GiftThrowPayload(row.ThrowKind, records).substr(2));
    // Must hold before the kinds are read, because the loop below indexes FGifts by the row's
    // length.
    ASSERT_EQ(vr_LetCashGift->FCount, row.Records);
    for (size_t i = 0; i < row.Kinds.size(); ++i) EXPECT_EQ(vr_LetCashGift->FGifts[i]->FKind, row.Kinds[i]);
    EXPECT_TRUE(SameRecords(Landed(w), records)) << int{row.ThrowKind} << " " << row.Records;
    // Landed also gives up after a minute; this shows that it stopped because the throw was over.
    EXPECT_EQ(vr_LetCashGift->FDone, 1);
    delete vr_LetCashGift;
    vr_LetCashGift = nullptr;
  }
}

// The start height is the record's Y less 600, held at 0: 900 gives 300, while 100 would give -500
// and becomes 0. X stays on the record's own column all the way.
TEST_F(SkyShows, ASingleCoinFallsStraightDownFromSixHundredAbove) {
  vr_LetCashGift = new TMarn_LetCashGift();
  vr_LetCashGift->Throw(1, vdtest::GiftThrowPayload(1, {{7001, 300, 900}}).substr(2));
  // Refers into the first throw and dies with the delete below, so the later checks go through the
  // global again.
  const TMarn_CashGift& coin = *vr_LetCashGift->FGifts[0];
  EXPECT_EQ(coin.FStartY, 300);
  for (int f = 0; f < 40; ++f) {
    w.Frame(20);
    vr_LetCashGift->Update();
    if (vr_LetCashGift->FDone) break;
    EXPECT_EQ(vr_LetCashGift->FGifts[0]->FX, 300);
  }
  // A record only 100 pixels down starts at the top of the map.
  delete vr_LetCashGift;
  vr_LetCashGift = new TMarn_LetCashGift();
  vr_LetCashGift->Throw(1, vdtest::GiftThrowPayload(1, {{7001, 300, 100}}).substr(2));
  EXPECT_EQ(vr_LetCashGift->FGifts[0]->FStartY, 0);
}

TEST_F(SkyShows, AThrowKeepsItsFirstSixtyRecords) {
  vr_LetCashGift = new TMarn_LetCashGift();
  vr_LetCashGift->Throw(2, vdtest::GiftThrowPayload(2, vdtest::GiftRecords(61)).substr(2));
  EXPECT_EQ(vr_LetCashGift->FCount, 60);
  // Index 59 is the sixtieth sprite. Its id 50060 shows that the surplus record was dropped from
  // the end, not from the start.
  EXPECT_EQ(vr_LetCashGift->FGifts[59]->FItemId, 50060);
}

// -- Texts in the sky -------------------------------------------------------------------------

class TextFireworkTest : public SkyShows {
 protected:
  // Builds two tiny fonts with known lit pixels and puts them in place of the global tables, so
  // that spark counts and places can be worked out by hand.
  TextFireworkTest() : font16(16, 0x11), font24(24, 0x22) {
    FillCodeTables();
    // "A": three lit pixels in its first row; "中" two in its first.
    font16.SetHalf('A', Bits(15, 1, {0xE0}));
    font24.SetHalf('A', Bits(24, 2, {0xE0, 0x00}));
    // The casts keep bytes above 0x7F from turning negative where char is signed.
    wide = TMarn_LetCharFire::CharFireGlyphIndex(static_cast<uint8_t>(GBK("中")[0]), static_cast<uint8_t>(GBK("中")[1]));
    // 0x80 0x01 lights columns 0 and 15; the larger font's 0x80 0x00 0x01 lights columns 0 and 23.
    font16.SetFull(wide, Bits(15, 2, {0x80, 0x01}));
    font24.SetFull(wide, Bits(24, 3, {0x80, 0x00, 0x01}));
    // Swapping with the empty members keeps the real tables without copying them and leaves the
    // globals empty for the test fonts.
    saved16.swap(Font16Table);
    saved24.swap(Font24Table);
    Font16Table.assign(font16.Plain().begin(), font16.Plain().end());
    Font24Table.assign(font24.Plain().begin(), font24.Plain().end());
    vdtest::WriteFireworkSheets(w.dir());
    w.MakePictures();
  }
  ~TextFireworkTest() override {
    Font16Table.swap(saved16);
    Font24Table.swap(saved24);
  }
  // A bitmap of Rows rows of RowBytes bytes whose first row is First, the
  // others blank.
  static std::vector<uint8_t> Bits(size_t Rows, size_t RowBytes, const std::vector<uint8_t>& First) {
    // First must not be longer than Rows * RowBytes, or the copy would run past the end. Bits(15,
    // 2, {0x80, 0x01}) gives 30 bytes with the first two set.
    std::vector<uint8_t> b(Rows * RowBytes, 0);
    std::copy(First.begin(), First.end(), b.begin());
    return b;
  }
  // Counts slots from 1, so Slot(1) is Slots[0]. The slot must hold a firework, since its pointer
  // is followed unchecked.
  TMarn_LetCharFire& Slot(int S) { return *TextFireworks.Slots[static_cast<size_t>(S - 1)].Fire; }
  // Frames (with the per-frame pass) until Done or a minute has passed.
  bool Until(const std::function<bool()>& Done) {
    // Done is asked before each frame, so a condition that already holds costs no time. It is
    // asked once more after the last frame.
    for (int f = 0; f < 3000; ++f) {
      if (Done()) return true;
      w.Frame(20);
      TParticleSystem::UpdateTextFireworks(0, 0);
    }
    return Done();
  }

  vdtest::GlyphFileBuilder font16, font24;
  std::vector<uint8_t> saved16, saved24;
  int32_t wide = 0;
};

// 89 bytes fill eleven lines and put one byte on a twelfth. 120 bytes are cut to 96, which is
// twelve full lines. After 95 letters the two-byte character would straddle the cut, so it is
// dropped whole and 95 remain.
TEST_F(TextFireworkTest, LinesOfEightBytesAndTheCutAtNinetySix) {
  struct Row {
    std::string Text;
    int Lines;
    int Length;
  };
  const std::string chinese = GBK("中");
  const std::vector<Row> rows = {{std::string(8, 'A'), 1, 8},
                                 {std::string(9, 'A'), 2, 9},
                                 {std::string(89, 'A'), 12, 89},
                                 {std::string(120, 'A'), 12, 96},
                                 {std::string(95, 'A') + chinese, 12, 95}};
  for (const Row& row : rows) {
    // Empties the slots so that the next launch lands in the first one, which the checks read.
    TextFireworks.Clear();
    ASSERT_NE(Tvr_SceneCtrl::LaunchTextFirework(400, 400, row.Text), 0);
    EXPECT_EQ(Slot(1).FLineCount, row.Lines) << row.Text.size();
    EXPECT_EQ(TextFireworks.Slots[0].TextLength, row.Length) << row.Text.size();
  }
}

TEST_F(TextFireworkTest, AnEleventhLaunchDoesNothing) {
  for (int i = 1; i <= 10; ++i) ASSERT_NE(Tvr_SceneCtrl::LaunchTextFirework(400, 400, "A"), 0);
  // Taken after ten launches, so their own particles are already in the count.
  const int32_t particles = ParticleSystem->Count;
  EXPECT_EQ(Tvr_SceneCtrl::LaunchTextFirework(400, 400, "A"), 0);
  EXPECT_EQ(ParticleSystem->Count, particles) << "no burst either";
  EXPECT_EQ(TextFireworks.TextFireworksActive, 1);
}

TEST_F(TextFireworkTest, GlyphCellsAndSparksFromTheLitPixels) {
  // Expected layout of one text. Empty Places means that only the widths and the number of sparks
  // are checked.
  struct Row {
    uint8_t Size;
    std::string Text;
    std::vector<int> Widths;
    size_t Sparks;
    std::vector<std::pair<int, int>> Places;  // (column, row) of the first line's sparks
  };
  const std::string chinese = GBK("中");
  // At size 1 a letter is 10 wide and the Chinese character 18, at size 2 they are 16 and 24. "AA"
  // plus the character gives 10 + 10 + 18 = 38 and 3 + 3 + 2 = 8 sparks, the last at column 20 +
  // 15 = 35.
  const std::vector<Row> rows = {
      {1, "A", {10}, 3, {{0, 0}, {1, 0}, {2, 0}}},
      {1, "AA" + chinese, {38}, 8, {{0, 0}, {1, 0}, {2, 0}, {10, 0}, {11, 0}, {12, 0}, {20, 0}, {35, 0}}},
      {2, "A", {16}, 3, {{0, 0}, {1, 0}, {2, 0}}},
      {2, chinese, {24}, 2, {{0, 0}, {23, 0}}},
      // The character crossing the eighth byte opens the second line.
      {1, std::string(7, 'A') + chinese, {70, 18}, 23, {}},
  };
  for (const Row& row : rows) {
    TextFireworks.Clear();
    ASSERT_NE(Tvr_SceneCtrl::LaunchTextFirework(400, 500, row.Text, 3, row.Size), 0);
    const TMarn_LetCharFire& f = Slot(1);
    EXPECT_EQ(std::vector<int>(f.FLineWidths.begin(), f.FLineWidths.end()), row.Widths) << row.Text;
    ASSERT_EQ(f.FSparks.size(), row.Sparks) << row.Text;
    for (size_t i = 0; i < row.Places.size(); ++i) {
      const TMarn_CharFire& s = f.FSparks[i];
      // Each glyph pixel takes 5 pixels in the sky: column 35 lies 175 to the right of the origin.
      EXPECT_EQ(s.FTargetX - f.FOriginX, 5 * row.Places[i].first) << row.Text << " " << i;
      EXPECT_EQ(s.FTargetY - f.FOriginY, 5 * row.Places[i].second) << row.Text << " " << i;
      EXPECT_EQ(s.FVisible, 1);
    }
  }
}

TEST_F(TextFireworkTest, WaitAssembleShowEachLineThenFadeAndFreeTheSlot) {
  const std::string text = std::string(8, 'A') + "A";  // two lines
  ASSERT_NE(Tvr_SceneCtrl::LaunchTextFirework(400, 500, text, 2), 0);
  // Valid only while the slot holds the firework. The last wait therefore looks at the slot's
  // pointer and not at f.
  TMarn_LetCharFire& f = Slot(1);
  ASSERT_EQ(f.FSparks.size(), 27u);
  // FLineLastSpark holds an inclusive index. Eight letters of three sparks use 0 to 23, so the
  // first line ends before 24 and the second has 24 to 26.
  const int32_t firstEnd = f.FLineLastSpark[0] + 1;
  ASSERT_EQ(firstEnd, 24);
  const int32_t startX = f.FSparks[0].FX;
  // Nothing moves during the first two seconds.
  for (int i = 0; i < 99; ++i) {
    // 99 frames of 20 ms are 1980 ms, just short of the two seconds.
    w.Frame(20);
    TParticleSystem::UpdateTextFireworks(0, 0);
  }
  EXPECT_EQ(f.FSparks[0].FX, startX);
  EXPECT_EQ(f.FLaunched, 0);
  ASSERT_TRUE(Until([&] { return f.FAssembled == 1; }));
  for (int32_t i = 0; i < firstEnd; ++i) {
    EXPECT_EQ(f.FSparks[static_cast<size_t>(i)].FX, f.FSparks[static_cast<size_t>(i)].FTargetX);
    EXPECT_EQ(f.FSparks[static_cast<size_t>(i)].FY, f.FSparks[static_cast<size_t>(i)].FTargetY);
  }
  // Lines are counted from 0 here, so 1 is the second line.
  ASSERT_TRUE(Until([&] { return f.FShownLine == 1; }));
  EXPECT_EQ(f.FSparks[0].FVisible, 0);
  EXPECT_EQ(f.FSparks[26].FVisible, 1) << "only the shown line";
  ASSERT_TRUE(Until([&] { return TextFireworks.Slots[0].Fire == nullptr; }));
  EXPECT_EQ(TextFireworks.TextFireworksActive, 0) << "cleared by the particle pass";
}

// Server points far apart (the text firework's point comes in two 32-bit
// numbers): the flight never overflows and stays between start and target,
// and a short flight given long enough ends on the target.
TEST(GiftFlight, FarApartPointsStayBetweenStartAndTarget) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  struct Row {
    int32_t sx, sy, tx, ty;
  };
  // The first and last rows lie near each other but far from zero, with spans of 230 and 2. The
  // middle two have differences that do not fit in 32 bits.
  const Row rows[] = {{0x60000000 + 210, 0x60000000 - 20, 0x60000000, 0x60000000},
                      {kMin, kMin, kMax, kMax},
                      {kMax, 0, kMin, 6},
                      {kMax - 1, kMax, kMax, kMax - 1}};
  for (const Row& r : rows) {
    for (uint32_t ms : {0u, 1000u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(std::to_string(r.sx) + "," + std::to_string(r.sy) + " -> " + std::to_string(r.tx) + "," +
                   std::to_string(r.ty) + " after " + std::to_string(ms));
      // Zero lies outside the first and last rows' ranges, so a flight that left x and y unset
      // would fail there.
      int32_t x = 0, y = 0;
      const bool there = GiftFlightPoint(r.sx, r.sy, r.tx, r.ty, 250, ms, x, y);
      EXPECT_GE(x, std::min(r.sx, r.tx));
      EXPECT_LE(x, std::max(r.sx, r.tx));
      EXPECT_GE(y, std::min(r.sy, r.ty));
      EXPECT_LE(y, std::max(r.sy, r.ty));
      // Widened before subtracting, because kMax - kMin overflows int32_t.
      const int64_t span = std::abs(int64_t{r.tx} - r.sx) + std::abs(int64_t{r.ty} - r.sy);
      // Arrival is asked only of the short flights at the longest time; the others need only stay
      // within their bounds.
      if (ms == 0xFFFFFFFFu && span < 100000) {
        EXPECT_TRUE(there);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(r.tx, r.ty));
      }
    }
  }
}

}  // namespace eventshows_sky
