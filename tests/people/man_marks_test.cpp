// The marks the man table sets: timed year, fist and expecting marks with
// their pictures, and the heart ride alone and as a pair.
#include <gtest/gtest.h>

#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/man_draw_recorder.h"
#include "support/people_world.h"
#include "support/temp_dir.h"
#include "ui/cursor.h"
#include "ui/now_time.h"

namespace {

// These tests set marks through the man table, w.men, then draw the man and check the fields and
// pixels that result. FMarks holds a bit for each mark: 1 year, 2 heart, 4 expecting, 16 fist. The
// year and fist marks share one set of height, pace, frame and start fields on the man, with
// FEffectKind, set before the call, choosing the values. The setters for year, fist and heart take
// a table index, while SetExpectingMark and the heart pair calls take ids. The later tests add
// small archives with known colours, so a single pixel tells which picture was drawn and where.
TEST(ManMarks, YearMarkHeightAndPaceByEffectKind) {
  struct Case {
    int32_t effectKind;
    uint8_t height, frameTime;
  };
  const Case cases[] = {{1, 125, 250}, {3, 100, 180}, {0, 100, 180}};
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    Tvr_Man& man = w.AddManAt(5, 400, 300);
    w.men.FEffectKind = c.effectKind;
    man.FMarkFrame = 3;
    man.FMarkSteps = 2;
    w.men.SetYearMark(w.men.IndexOfId(5));
    EXPECT_EQ(man.FMarks & 1, 1);
    EXPECT_EQ(man.FMarkHeight, c.height) << c.effectKind;
    EXPECT_EQ(man.FMarkFrameTime, c.frameTime) << c.effectKind;
    EXPECT_EQ(man.FMarkKind, c.effectKind);
    EXPECT_EQ(man.FMarkFrame, 0);
    EXPECT_EQ(man.FMarkSteps, 0);
    EXPECT_EQ(man.FMarkStart, vr_NowTime);
  }
}

TEST(ManMarks, FistMarkOfOtherKindsKeepsHeightAndPace) {
  struct Case {
    int32_t effectKind;
    uint8_t height, frameTime;
  };
  // Kinds 1 and 4 set height 0 and pace 80. Kinds 7 and 0 still get the mark's bit, but the height
  // and pace already on the man stay.
  const Case cases[] = {{1, 0, 80}, {4, 0, 80}, {7, 33, 44}, {0, 33, 44}};
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    Tvr_Man& man = w.AddManAt(5, 400, 300);
    // 33 and 44 are arbitrary non-zero values, there to tell "left alone" from "set to 0".
    man.FMarkHeight = 33;
    man.FMarkFrameTime = 44;
    w.men.FEffectKind = c.effectKind;
    w.men.SetFistMark(w.men.IndexOfId(5));
    EXPECT_EQ(man.FMarks & 16, 16);
    EXPECT_EQ(man.FMarkHeight, c.height) << c.effectKind;
    EXPECT_EQ(man.FMarkFrameTime, c.frameTime) << c.effectKind;
  }
}

TEST(ManMarks, ExpectingMarkByIdAndItsClearing) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  w.men.SetExpectingMark(6);  // not in the table
  EXPECT_EQ(man.FMarks, 0);
  w.men.SetExpectingMark(5);
  EXPECT_EQ(man.FMarks, 4);
  EXPECT_EQ(man.FMarkFrameTime, 180);
  // Bit 1 is added so that the clearing is seen to remove bit 4 alone: 5 becomes 1.
  man.FMarks |= 1;
  w.men.ClearExpectingMark(w.men.IndexOfId(5));
  EXPECT_EQ(man.FMarks, 1);
}

// The year pictures: frame k of a 100 x 110 strip in colour 0x0841 * (k + 1).
class MarkPictures : public ::testing::Test {
 protected:
  // The world, and with it the man table, is built before this body writes the archives. That
  // works only because the mark pictures are read on first use and not when the table is made.
  MarkPictures() {
    vdtest::ArchiveWriter npc;
    std::vector<uint16_t> colours;
    // Frame k has k + 1 in red and blue and twice that in green. The fifteenth is 0x7BCF, so no
    // channel overflows into its neighbour and no frame is black.
    for (int k = 0; k < 15; ++k) colours.push_back(static_cast<uint16_t>(0x0841 * (k + 1)));
    npc.Add("year9201", vdtest::StripSprite8(100, 110, colours));
    // The two hearts use different channels, so a pixel under both reads 0x0210 and still shows
    // each of them.
    npc.Add("mLheart1", vdtest::Sprite8(180 * 15, 180, 0x0010));
    npc.Add("mLheart2", vdtest::Sprite8(180 * 15, 180, 0x0200));
    dir.WriteFile("pic\\ItemNpc1.mrg", npc.Build());
    vdtest::ArchiveWriter kongFu;
    kongFu.Add("029", vdtest::StripSprite8(150, 150, colours));
    dir.WriteFile("pic\\KongFu.mrg", kongFu.Build());
  }
  vdtest::TempDir dir;
  vdtest::PeopleWorld w;
  vdtest::ManDrawRecorder rec;
};

TEST_F(MarkPictures, YearMarkIsAddedAtItsHeightStepsAndEnds) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  w.men.FEffectKind = 1;
  w.men.SetYearMark(w.men.IndexOfId(5));
  ASSERT_TRUE(w.men.FYearPics[0] && w.men.FYearPics[0]->Pixels) << "loaded on first use";
  // One blue step is put down first: 0x0001 + 0x0841 = 0x0842 proves adding rather than copying.
  // The pixel is the picture's top left corner, at 400 - 50 and 300 - 125.
  BackBuffer.Row(175)[350] = 0x0001;
  man.DrawOverlays(0, 0);  // no time passed: frame 0 stays, drawn 125 up
  EXPECT_EQ(man.FMarkFrame, 0);
  EXPECT_EQ(BackBuffer.Row(175)[350], 0x0842) << "added to what was there";
  EXPECT_EQ(BackBuffer.Row(174)[350], 0);
  w.Frame();
  man.DrawOverlays(0, 0);
  EXPECT_EQ(man.FMarkFrame, 1);
  EXPECT_EQ(man.FMarkSteps, 1);
  // With the single frame before it this makes 751 frames, or 15,020 ms, and the pass that notices
  // the end also clears the bit.
  w.Frames(750);  // 15,020 ms
  man.DrawOverlays(0, 0);
  EXPECT_EQ(man.FMarks & 1, 0);
}

TEST_F(MarkPictures, YearMarkOfKindThreeDrawsNothing) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  w.men.FEffectKind = 3;
  w.men.SetYearMark(w.men.IndexOfId(5));
  man.DrawOverlays(0, 0);
  // The searched block takes in the columns and upper rows where a 100 x 110 picture would stand
  // at either mark height, 100 or 125.
  for (int32_t y = 150; y < 250; ++y)
    for (int32_t x = 330; x < 470; ++x) ASSERT_EQ(BackBuffer.Row(y)[x], 0) << x << "," << y;
  // The mark still counts as set although it has no picture to show.
  EXPECT_EQ(man.FMarks & 1, 1);
}

TEST_F(MarkPictures, FistMarkFramesWrapAndEnd) {
  Tvr_Man& man = w.AddManAt(5, 400, 300);
  w.men.FEffectKind = 1;
  w.men.SetFistMark(w.men.IndexOfId(5));
  int32_t maxFrame = 0;
  for (int i = 0; i < 60; ++i) {
    w.Frames(5);  // 100 ms
    man.DrawOverlays(0, 0);
    maxFrame = std::max<int32_t>(maxFrame, man.FMarkFrame);
  }
  // The strip has 15 frames, so stopping at 9 comes from the effect kind and not from the
  // picture's width. Sixty draws at 100 ms are enough to go round several times.
  EXPECT_EQ(maxFrame, 9) << "kinds 1 and 2 wrap after frame 9";
  EXPECT_EQ(BackBuffer.Row(190)[325] != 0, true) << "drawn at (x - 75, y - 110)";
  // 6000 ms of drawing plus 4000 ms bring the mark to 10,000 ms, by which time it is over.
  w.Frames(200);
  man.DrawOverlays(0, 0);
  EXPECT_EQ(man.FMarks & 16, 0);
}

TEST_F(MarkPictures, HeartMarkRingAndRide) {
  Tvr_Man& own = w.AddOwnMan(1);
  own.SetX(500);
  own.SetY(400);
  // The essence must be set before the mark, since the own man's riding time is worked out from it
  // then: 2000 gives 40 seconds. Other men get a fixed 10000.
  w.role.FEssence = 2000;
  w.men.SetHeartMark(w.men.IndexOfId(1));
  EXPECT_EQ(own.FMarks & 2, 2);
  EXPECT_EQ(own.GetX(), 500) << "ring point 6 falls on the man";
  EXPECT_EQ(own.GetY(), 400);
  EXPECT_EQ(own.FHeartPoints[6].X, 500);
  EXPECT_EQ(own.FTargetX, own.FHeartPoints[7].X);
  EXPECT_EQ(own.FAnchorX, 500);
  EXPECT_EQ(own.FAnchorY, 400);
  EXPECT_EQ(own.FAction, 6);
  EXPECT_EQ(own.FHeartPoint, 7);
  EXPECT_EQ(own.FDir, 2);
  EXPECT_EQ(own.FHeartSpeed, 255);
  EXPECT_EQ(own.FHeartShown, 1);
  EXPECT_EQ(own.FHeartSeconds, 40);
  Tvr_Man& other = w.AddManAt(2, 500, 500);
  w.men.SetHeartMark(w.men.IndexOfId(2));
  EXPECT_EQ(other.FHeartSeconds, 10000);

  // The second heart is added over the anchor while the ride is shown.
  own.DrawHeart(0, 0);
  // A lone rider shows only "mLheart2", from 120 left of the anchor and 100 above it. "mLheart1"
  // would start higher and would colour row 299 as well.
  EXPECT_EQ(BackBuffer.Row(300)[380], 0x0200);
  EXPECT_EQ(BackBuffer.Row(299)[380], 0);
}

TEST_F(MarkPictures, HeartPairSwapsSoTheRiderLeads) {
  Tvr_Man& a = w.AddManAt(5, 1000, 800);
  Tvr_Man& b = w.AddManAt(6, 2000, 800);
  w.men.SetHeartMark(w.men.IndexOfId(6));
  // The leader's ring is noted before pairing, as the joining man must be set on these same
  // points.
  const auto ring = b.FHeartPoints;
  w.men.StartHeartPair(5, 6);  // only B rides: B leads, A joins
  EXPECT_EQ(a.FHeartPoints[2].X, ring[2].X);
  // The joining man starts at point 2 and heads for 3, while the leader set out from point 6, so
  // the two start four points apart.
  EXPECT_EQ(a.GetX(), ring[2].X);
  EXPECT_EQ(a.GetY(), ring[2].Y);
  EXPECT_EQ(a.FTargetX, ring[3].X);
  EXPECT_EQ(a.FHeartPoint, 3);
  EXPECT_EQ(a.FDir, 7);
  EXPECT_EQ(a.FHeartShown, 0);
  EXPECT_EQ(a.FHeartFrame, 3);
  EXPECT_EQ(a.FMarks & 2, 2);
  EXPECT_EQ(a.FHeartPaired, 1);
  EXPECT_EQ(b.FHeartPaired, 1);
  EXPECT_EQ(b.GetX(), 2000) << "the leader keeps his ring";
  // Both riding already: nothing changes.
  a.FHeartPoint = 1;
  // Point 1 differs from the 3 that joining sets, so a second start that placed him again would
  // show.
  w.men.StartHeartPair(5, 6);
  EXPECT_EQ(a.FHeartPoint, 1);
}

TEST_F(MarkPictures, PairRidesTheShorterLength) {
  Tvr_Cursor cursor;
  // The global points at a local object here and must be reset before the test ends.
  vr_Cursor = &cursor;
  Tvr_Man& own = w.AddOwnMan(1);
  own.SetX(1000);
  own.SetY(800);
  w.role.FEssence = 2000;  // 40 seconds
  w.AddManAt(6, 2000, 800);
  w.men.StartHeartPair(1, 6);  // neither rides: 6 starts (10,000 s), the own man joins (40 s)
  EXPECT_EQ(own.FHeartPaired, 1);
  // Point 3 is the joining man's target, so the second id leads when neither man rides yet.
  EXPECT_EQ(own.FHeartPoint, 3);
  EXPECT_EQ(own.FHeartSeconds, 40);
  // The leader's 10000 seconds are cut to the partner's 40, so both rides end together.
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(6))->FHeartSeconds, 40);
  vr_Cursor = nullptr;
}

TEST_F(MarkPictures, EndingAPairWithAnAbsentManClearsTheRiderAtOnce) {
  Tvr_Man& a = w.AddManAt(5, 1000, 800);
  Tvr_Man& b = w.AddManAt(6, 2000, 800);
  w.men.SetHeartMark(w.men.IndexOfId(5));
  // Id 99 is not in the table, so there is no pair to bring down, and the rider loses mark and
  // speed in the same call.
  w.men.EndHeartPair(5, 99);
  EXPECT_EQ(a.FMarks & 2, 0);
  EXPECT_EQ(a.FHeartSpeed, 0);

  w.men.StartHeartPair(5, 6);
  // The lift is how far he has to come down: the target y becomes his y plus 12. Until he lands
  // the heart bit stays, with FHeartEnding marking the descent.
  a.FHeartLift = 12;
  w.men.EndHeartPair(5, 6);
  EXPECT_EQ(a.FMarks & 2, 2) << "both descend";
  EXPECT_EQ(a.FHeartEnding, 1);
  EXPECT_EQ(a.FHeartSpeed, 101);
  EXPECT_EQ(a.FTargetY, a.GetY() + 12);
  EXPECT_EQ(b.FHeartEnding, 1);
}

TEST_F(MarkPictures, PairedLeaderShowsBothHeartsOverTheWholeFrame) {
  // At y 560 the hearts cover rows 415 to 594 and 460 to 639, so their lower parts show whether
  // drawing stops at the play area. The man set riding first leads and keeps his place.
  Tvr_Man& leader = w.AddManAt(5, 300, 560);
  w.AddManAt(6, 900, 560);
  w.men.SetHeartMark(w.men.IndexOfId(5));
  w.men.StartHeartPair(5, 6);
  leader.DrawHeart(0, 0);
  // "mLheart1" (0x0010) from y - 145, "mLheart2" (0x0200) from the anchor's
  // y - 100; both reach below the play area's 490 rows.
  EXPECT_EQ(BackBuffer.Row(415)[180], 0x0010);
  EXPECT_EQ(BackBuffer.Row(414)[180], 0);
  // Row 500 lies under both hearts, and the sum 0x0210 shows that they are added. Column 359 below
  // is the last of the 180 that start at 180.
  EXPECT_EQ(BackBuffer.Row(500)[180], 0x0210);
  EXPECT_EQ(BackBuffer.Row(595)[359], 0x0200);
  EXPECT_EQ(BackBuffer.Row(594)[359], 0x0210);
}

TEST_F(MarkPictures, PairedHeartEndsWhenItsTimeIsUp) {
  Tvr_Man& a = w.AddManAt(5, 1000, 800);
  w.AddManAt(6, 2000, 800);
  w.men.StartHeartPair(5, 6);
  // The length is set after pairing, because starting the pair writes its own shared length over
  // it.
  a.FHeartSeconds = 4;
  a.FHeartSpeed = 120;
  // 3480 ms of the 4 seconds are left, just inside the final stretch, so the speed goes from 120
  // to 255 while the ride goes on.
  w.Frames(26);  // 520 ms: within the last 3500 ms
  a.DrawHeart(0, 0);
  EXPECT_EQ(a.FHeartSpeed, 255);
  EXPECT_EQ(a.FHeartEnding, 0);
  // 201 frames make 4020 ms, past the 4 seconds. The draw itself starts the descent, at speed 100
  // where EndHeartPair uses 101.
  w.Frames(175);
  a.DrawHeart(0, 0);
  EXPECT_EQ(a.FHeartEnding, 1);
  EXPECT_EQ(a.FHeartSpeed, 100);
}

}  // namespace
