/*
 * Draws scene elements into the global back buffer and reads single pixels back to check
 * placement, tinting, bands, animation and the special cases for house maps. The fixture writes
 * small pictures of known flat colours, makes a scene over them and hands out loaded elements.
 * Tests then set the element's fields and the scene's tint and band modes directly before calling
 * Draw. As the back buffer keeps earlier drawings, a test clears it wherever an old pixel could
 * pass for a new one. The last test checks the interval timer alone, against the host's clock.
 */
#include "world/scene/elm_handle.h"

#include <gtest/gtest.h>

#include "support/scene_world.h"

namespace {

// Differs from the test pictures' colours and has a little of each channel (1, 2, 1), so an added
// colour can be told from a copied one.
constexpr uint16_t kBack = 0x0841;  // the back buffer before each drawing
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;

// Saturating addition of two 5-6-5 colours, channel by channel.
uint16_t Added(uint16_t a, uint16_t b) {
  // Each channel is clamped before packing, so an overflow cannot carry into its neighbour: 0xF800
  // plus 0x5000 gives red 31 + 10, held at 31, and the result stays 0xF800.
  const int r = std::min(31, (a >> 11) + (b >> 11));
  const int g = std::min(63, ((a >> 5) & 63) + ((b >> 5) & 63));
  const int bl = std::min(31, (a & 31) + (b & 31));
  return static_cast<uint16_t>(r << 11 | g << 5 | bl);
}

class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 4 x 9 picture in three bands of 3 rows: red, green, blue; a 150 x 20
    // strip of two 120-wide frames (red, green) with white spare columns; a
    // 6 x 4 strip of 4 frames of 6 x 1.
    std::vector<uint16_t> bands(4 * 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 4; ++x) bands[static_cast<size_t>(y) * 4 + x] = y < 3 ? kRed : y < 6 ? kGreen : kBlue;
    files.Picture("bands", vdtest::ScenePictureOf(4, 9, bands));
    // The white columns 120 to 149 belong to no frame, so a white pixel on screen would show that
    // a frame was cut too wide.
    files.Picture("21031", vdtest::SceneStrip(120, 10, {kRed, kGreen}, 150, kWhite));
    files.Picture("21036", vdtest::SceneStrip(72, 10, {kRed, kGreen}, 150, kWhite));
    files.Picture("strip", vdtest::SceneStrip(6, 1, {kRed, kGreen, kBlue, kWhite}));
    files.Picture("2100605", vdtest::ScenePicture(2, 2, kBlue));
    files.Picture("sofa", vdtest::ScenePicture(2, 2, kBlue));
    files.WriteTo(w.dir);
    scene = &w.MakeScene();
    w.ClearBackBuffer(kBack);
  }
  // Moves next on at each call, so a test can hold several elements at once. The same text serves
  // as element name and picture name.
  TElmHandle& Loaded(const char* name) {
    TElmHandle& e = scene->Element(3, next++);
    e.SetName(name);
    e.LoadPicture(name);
    return e;
  }
  static uint16_t At(int x, int y) { return BackBuffer.PixelAt(x, y); }
  // Colours of the column x from row top, count rows down.
  static std::vector<uint16_t> Column(int x, int top, int count) {
    std::vector<uint16_t> out;
    for (int y = top; y < top + count; ++y) out.push_back(At(x, y));
    return out;
  }

  vdtest::SceneWorld w;
  vdtest::SceneFiles files;
  TVQ_SceneHandle* scene = nullptr;
  int next = 0;
};

TEST_F(ElementTest, AStillElementIsDrawnWholeKeyedAndOnlyWhileShown) {
  TElmHandle& e = Loaded("bands");
  e.Draw(10, 20);
  // Starts one row above the picture and ends one row below it: rows 19 and 29 must keep the
  // background around the nine picture rows.
  EXPECT_EQ(Column(10, 19, 11),
            (std::vector<uint16_t>{kBack, kRed, kRed, kRed, kGreen, kGreen, kGreen, kBlue, kBlue, kBlue, kBack}));
  w.ClearBackBuffer(kBack);
  e.Visibility = 5;
  e.Draw(10, 20);
  EXPECT_EQ(At(10, 20), kBack);
  e.Visibility = 0;  // after the scene's reset: still drawn
  e.Draw(10, 20);
  EXPECT_EQ(At(10, 20), kRed);
  EXPECT_EQ(e.Picture->KeyEnabled, 1);
}

TEST_F(ElementTest, TintModesAddTheirColourAndModesAboveNineDrawNothing) {
  TElmHandle& e = Loaded("bands");
  // Two bands are checked because one may be saturated already: mode 1 leaves the red band at
  // 0xF800 but turns the blue one into 0x501F, and mode 3 does the opposite.
  const std::pair<uint8_t, uint16_t> tints[] = {{1, 0x5000}, {2, 0x0640}, {3, 0x0014}, {4, 0x5640}, {5, 0x5014},
                                                {6, 0x194A}, {7, 0x5294}, {8, 0x5000}, {9, 0x0C80}};
  for (const auto& [mode, colour] : tints) {
    w.ClearBackBuffer(kBack);
    scene->ElementTintMode = mode;
    e.Draw(0, 0);
    EXPECT_EQ(At(0, 0), Added(kRed, colour)) << int{mode};
    EXPECT_EQ(At(0, 8), Added(kBlue, colour)) << int{mode};
    EXPECT_EQ(ElementTintColour(mode), colour);
  }
  // 10 is the first mode past the table and 255 the largest the byte can hold.
  for (uint8_t mode : {10, 200, 255}) {
    w.ClearBackBuffer(kBack);
    scene->ElementTintMode = mode;
    e.Draw(0, 0);
    EXPECT_EQ(At(0, 0), kBack) << int{mode};
  }
}

// A band is drawn at the given position, not at its own height in the picture: mode 2 takes
// picture rows 3 to 5 and puts them at rows 0 to 2. Mode 7 takes everything from the second band
// down, and mode 6 gives the same result as mode 1. Visibility 5, which hides a still element, has
// no effect here.
TEST_F(ElementTest, BandModesDrawOneBandEvenOfAHiddenElement) {
  TElmHandle& e = Loaded("bands");
  e.FrameWidth = 4;
  e.FrameHeight = 9;
  e.BandHeight = 3;
  e.Visibility = 5;
  struct Case {
    uint8_t band;
    std::vector<uint16_t> column;  // rows 0..9 at x 0, drawn at (0, 0)
  };
  const std::vector<uint16_t> none(10, kBack);
  const Case cases[] = {
      {1, {kRed, kRed, kRed, kBack, kBack, kBack, kBack, kBack, kBack, kBack}},
      {2, {kGreen, kGreen, kGreen, kBack, kBack, kBack, kBack, kBack, kBack, kBack}},
      {3, {kBlue, kBlue, kBlue, kBack, kBack, kBack, kBack, kBack, kBack, kBack}},
      {4, none},  // the fourth band lies below the picture
      {5, none},
      {6, {kRed, kRed, kRed, kBack, kBack, kBack, kBack, kBack, kBack, kBack}},
      {7, {kGreen, kGreen, kGreen, kBlue, kBlue, kBlue, kBack, kBack, kBack, kBack}},
      {8, none},
      {255, none},
  };
  for (const Case& c : cases) {
    w.ClearBackBuffer(kBack);
    scene->ElementBandMode = c.band;
    scene->ElementTintMode = 0;
    e.Draw(0, 0);
    EXPECT_EQ(Column(0, 0, 10), c.column) << "band mode " << int{c.band};
  }
  w.ClearBackBuffer(kBack);
  // A band is tinted like a whole picture, and a tint mode above nine suppresses it as well: mode
  // 8 turns the green band into 0x57E0, mode 10 leaves the background.
  scene->ElementBandMode = 2;
  scene->ElementTintMode = 8;
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), Added(kGreen, 0x5000));
  scene->ElementTintMode = 10;
  w.ClearBackBuffer(kBack);
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), kBack);
}

TEST_F(ElementTest, AnimatedStripsStepOneFrameADrawOnceTheirIntervalPassed) {
  TElmHandle& e = Loaded("strip");
  e.AnimMode = 1;
  e.FrameWidth = 6;
  e.FrameHeight = 1;
  e.FrameCount = 4;
  e.FrameInterval = 100;
  std::vector<uint16_t> shown;
  for (int frame = 0; frame < 16; ++frame) {  // 320 ms in 20 ms frames
    e.Draw(0, 0);
    // Column 5 is the last of the six-pixel frame, and the check of column 6 after the loop shows
    // that nothing is drawn beyond it.
    shown.push_back(At(5, 0));
    w.Frame();
  }
  // The interval starts at the first draw; the frame steps at the draw after
  // 100 ms, and the next interval starts at the draw after that.
  const std::vector<uint16_t> want = {kRed,   kRed,   kRed,   kRed,   kRed,  kRed,  kGreen, kGreen,
                                      kGreen, kGreen, kGreen, kGreen, kBlue, kBlue, kBlue,  kBlue};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(At(6, 0), kBack);

  e.Visibility = 5;  // hidden: neither drawn nor stepped
  const int32_t frame = e.Frame;
  w.ClearBackBuffer(kBack);
  // 20 frames of 20 ms are 400 ms, several intervals long, so a hidden element that still stepped
  // would be noticed.
  for (int k = 0; k < 20; ++k) {
    e.Draw(0, 0);
    w.Frame();
  }
  EXPECT_EQ(e.Frame, frame);
  EXPECT_EQ(At(0, 0), kBack);
}

TEST_F(ElementTest, AStripWithoutFramesAlwaysDrawsItsFirstFrame) {
  TElmHandle& e = Loaded("strip");
  e.AnimMode = 1;
  e.FrameWidth = 6;
  e.FrameHeight = 1;
  e.FrameCount = 0;
  // Frame 3 of this strip is white, so red at the first draw shows that the stale index is reset
  // before painting, not after it.
  e.Frame = 3;
  for (int k = 0; k < 10; ++k) {
    e.Draw(0, 0);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(e.Frame, 0);
    w.Frame(200);
  }
}

TEST_F(ElementTest, SomeStripNamesFixTheirFrameWidth) {
  TElmHandle& e = Loaded("21031");
  e.AnimMode = 1;
  // A wrong width on purpose: Draw itself has to replace it with the 120 that goes with this name.
  e.FrameWidth = 50;
  e.FrameHeight = 10;
  e.FrameCount = 2;
  e.Draw(0, 0);
  EXPECT_EQ(e.FrameWidth, 120);
  EXPECT_EQ(At(119, 0), kRed);
  EXPECT_EQ(At(120, 0), kBack) << "the strip's spare columns stay out";

  TElmHandle& other = Loaded("21036");
  other.AnimMode = 1;
  other.FrameHeight = 10;
  other.FrameCount = 2;
  other.Draw(0, 20);
  EXPECT_EQ(other.FrameWidth, 72);

  TElmHandle& added = Loaded("21031");
  added.AnimMode = 2;
  added.FrameWidth = 50;
  added.FrameHeight = 10;
  added.FrameCount = 2;
  w.ClearBackBuffer(kBack);
  added.Draw(0, 40);
  EXPECT_EQ(added.FrameWidth, 50) << "only the keyed strips";
  // 0x0841 plus 0xF800 is 0xF841, not plain red, so mode 2 adds the strip to what lies beneath.
  EXPECT_EQ(At(49, 40), Added(kBack, kRed));
  EXPECT_EQ(At(50, 40), kBack);

  added.AnimMode = 3;
  w.ClearBackBuffer(kBack);
  added.Draw(0, 40);
  EXPECT_EQ(At(0, 40), kBack) << "no other animation mode is drawn";
}

TEST_F(ElementTest, HouseMapsDrawFurnishingsUntintedAndSomeOffTheirPlace) {
  TElmHandle& moved = Loaded("2100605");
  TElmHandle& named = Loaded("sofa");
  scene->ElementTintMode = 1;
  w.OnMap(21005);
  moved.Draw(100, 100);
  EXPECT_EQ(At(134, 94), kBlue) << "34 right, 6 up, no tint";
  EXPECT_EQ(At(100, 100), kBack);
  named.Draw(200, 200);
  EXPECT_EQ(At(200, 200), kBlue) << "a name that is no number has no offset";
  // 24999 and 25000 mark the upper edge: the first still counts as a house map, while on the
  // second the element is drawn at its own place and tinted.
  for (uint16_t map : {24999, 23000, 22000}) {
    w.ClearBackBuffer(kBack);
    w.OnMap(map);
    moved.Draw(100, 100);
    EXPECT_EQ(At(134, 94), kBlue) << map;
  }
  w.ClearBackBuffer(kBack);
  w.OnMap(25000);
  moved.Draw(100, 100);
  EXPECT_EQ(At(100, 100), Added(kBlue, 0x5000));

  // dx and dy carry over from one case to the next, so the order matters: 2100607 follows (17, -8)
  // and passes only if the function writes the zeros itself.
  int32_t dx = 0, dy = 0;
  const std::tuple<const char*, int, int> offsets[] = {
      {"2100602", 5, 2},   {"2100603", 10, 0}, {"2100604", 10, 0},  {"2100606", 10, 0}, {"2200608", 10, 0},
      {"2100605", 34, -6}, {"2200607", 18, 0}, {"2200609", 17, -8}, {"2100607", 0, 0},  {"x2100602", 0, 0},
  };
  for (const auto& [name, wantX, wantY] : offsets) {
    HouseElementOffset(name, dx, dy);
    EXPECT_EQ(std::pair(dx, dy), std::pair(wantX, wantY)) << name;
  }
}

TEST_F(ElementTest, APictureInNoArchiveLeavesTheOldOne) {
  TElmHandle& e = Loaded("bands");
  e.LoadPicture("missing");
  EXPECT_EQ(e.Picture->Width, 4);
  // The picture object stays and loses just its pixels, so Draw has to cope with a null pixel
  // pointer.
  e.ResetPicture();
  EXPECT_EQ(e.Picture->Pixels, nullptr);
  e.Draw(0, 0);
  EXPECT_EQ(At(0, 0), kBack) << "an empty picture shows nothing";
}

TEST(VQTime, MeasuresFromTheIntervalStartThroughTheTicksWrap) {
  platform::ScopedHeadlessHost host;
  TVQTime t;
  EXPECT_TRUE(t.IntervalPassed(0)) << "0 passes at once";
  host->Advance(1000);
  TVQTime fresh;
  EXPECT_TRUE(fresh.IntervalPassed(1000)) << "never started: from tick 0";
  EXPECT_FALSE(fresh.IntervalPassed(1001));

  // The clock already stands at 1000, so this brings it to 4294967285. The 30 ms added below take
  // it past 2^32 to 19, and the unsigned difference between the two is still 30.
  host->Advance(0xFFFFFFFFull - 1000 - 10);  // the tick stands 10 ms before its wrap
  TVQTime wrap;
  wrap.StartInterval();
  EXPECT_FALSE(wrap.Idle);
  host->Advance(30);
  // Had this call restarted the interval, no time would have passed and the check for 30 would
  // fail.
  wrap.StartInterval();  // running: not restarted
  // The longer time is asked first because a passed interval sets Idle, while a failed check
  // leaves the timer running.
  EXPECT_FALSE(wrap.IntervalPassed(31));
  EXPECT_TRUE(wrap.IntervalPassed(30));
  EXPECT_TRUE(wrap.Idle);
}

}  // namespace
