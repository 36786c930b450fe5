/*
 * Checks the painter that cuts a JPEG background into 64-pixel tiles, keeps the tiles in view in a
 * grid and copies them to the back buffer. Backgrounds are registered first, Make then writes the
 * archives and creates the painter, LoadBackground selects a picture and Draw decodes what the
 * view needs. Results are compared with a reference decoding of the same JPEG, both in the grid
 * cells and on screen. The counters of decoded tiles and picture rows show how much work a scroll
 * step caused, which the pixels alone cannot tell.
 */
#include "world/scene/ground_handle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "support/jpeg_writer.h"
#include "support/scene_world.h"

namespace {

using vdtest::BackgroundPixels;

// Differs from black, which the painter itself writes beyond a small picture, so skipped pixels
// can be told from blackened ones.
constexpr uint16_t kUntouched = 0xBEEF;

class GroundTest : public ::testing::Test {
 protected:
  // Writes the backgrounds and makes the painter over them.
  TGroundHandle& Make() {
    // Backgrounds registered after this call do not reach the archives, so tests add theirs first.
    files.WriteTo(w.dir);
    ground = std::make_unique<TGroundHandle>();
    return *ground;
  }
  // Picture (c, r) of the grid holds tile (tx, ty) of bg.
  static ::testing::AssertionResult CellShows(TGroundHandle& g, int c, int r, const BackgroundPixels& bg, int tx,
                                              int ty) {
    // Grid cells count from 1 and picture tiles from 0: with the view at the origin, cell (1, 1)
    // holds tile (0, 0).
    const Tvr_PlainPic* pic = g.Grid.GetCell(c, r).Item;
    const std::vector<uint16_t> want = bg.Tile(tx, ty);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (pic->PixelAt(x, y) != want[static_cast<size_t>(y) * 64 + x])
          return ::testing::AssertionFailure()
                 << "cell " << c << "," << r << " pixel " << x << "," << y << " is " << pic->PixelAt(x, y) << ", tile "
                 << tx << "," << ty << " has " << want[static_cast<size_t>(y) * 64 + x];
    return ::testing::AssertionSuccess();
  }
  // The back buffer shows bg seen from (vx, vy) in the screen rectangle.
  static ::testing::AssertionResult ScreenShows(const BackgroundPixels& bg, int vx, int vy, int left, int top,
                                                int right, int bottom) {
    // right and bottom are exclusive. With a negative view, left and top must be large enough that
    // x + vx and y + vy do not fall below 0.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (BackBuffer.PixelAt(x, y) != bg.At(x + vx, y + vy))
          return ::testing::AssertionFailure() << "screen " << x << "," << y;
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult ScreenIs(uint16_t colour, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (BackBuffer.PixelAt(x, y) != colour)
          return ::testing::AssertionFailure() << "screen " << x << "," << y << " is " << BackBuffer.PixelAt(x, y);
    return ::testing::AssertionSuccess();
  }

  vdtest::SceneWorld w;
  vdtest::SceneFiles files;
  // Declared last, so the painter is destroyed before the world and the files it works on.
  std::unique_ptr<TGroundHandle> ground;
};

TEST_F(GroundTest, AFirstViewDecodesTheWindowAndAOneTileStepOnlyTheColumnThatScrolledIn) {
  const std::string& jpeg = vdtest::SceneBackgroundJpeg(2000, 1500);
  files.Background("big", jpeg);
  TGroundHandle& g = Make();
  const BackgroundPixels bg(jpeg);
  g.LoadBackground("big");
  // A started tile counts as a whole one: 2000 / 64 = 31.25 gives 32, and 1500 / 64 = 23.4 gives
  // 24.
  EXPECT_EQ(g.TilesWide, 32);
  EXPECT_EQ(g.TilesHigh, 24);
  EXPECT_EQ(g.FullCols, 14);
  EXPECT_EQ(g.FullRows, 10);

  w.ClearBackBuffer(kUntouched);
  g.Draw(0, 0);
  // 14 columns by 10 rows of cells. The rows are counted by band, ten bands of 64 making 640,
  // however many tiles are cut from each.
  EXPECT_EQ(g.TilesDecoded, 140);
  for (int c = 1; c <= 14; ++c)
    for (int r = 1; r <= 10; ++r) ASSERT_TRUE(CellShows(g, c, r, bg, c - 1, r - 1));
  EXPECT_TRUE(ScreenShows(bg, 0, 0, 0, 0, 800, 600));
  const int64_t rowsFirst = g.RowsDecoded();
  EXPECT_EQ(rowsFirst, 640) << "ten bands, each decoded once";

  w.ClearBackBuffer(kUntouched);
  // 70 / 64 = 1, so the window now covers tile columns 1 to 14. Thirteen of them were there
  // before; column 14 adds ten tiles, 140 + 10 = 150.
  g.Draw(70, 0);
  EXPECT_EQ(g.ColOrigin, 1);
  EXPECT_EQ(g.TilesDecoded, 150) << "only tile column 14";
  for (int r = 1; r <= 10; ++r) ASSERT_TRUE(CellShows(g, 14, r, bg, 14, r - 1));
  for (int r = 1; r <= 10; ++r) ASSERT_TRUE(CellShows(g, 1, r, bg, 1, r - 1));
  EXPECT_TRUE(ScreenShows(bg, 70, 0, 0, 0, 800, 600));
  EXPECT_EQ(g.RowsDecoded(), rowsFirst) << "a sideways step decodes no picture rows";

  // A standing view decodes nothing.
  g.Draw(70, 0);
  // 127 / 64 is still 1 and 63 / 64 still 0: the view has moved within its first tile, so the
  // window of tiles stays the same.
  g.Draw(127, 63);
  EXPECT_EQ(g.TilesDecoded, 150);
}

TEST_F(GroundTest, StepsDownDecodeOneBandAndStepsBackUpUseTheKeptBands) {
  const std::string& jpeg = vdtest::SceneBackgroundJpeg(2000, 1500);
  files.Background("big", jpeg);
  TGroundHandle& g = Make();
  const BackgroundPixels bg(jpeg);
  g.LoadBackground("big");
  g.Draw(0, 0);
  int64_t rows = g.RowsDecoded();
  for (int step = 1; step <= 8; ++step) {
    // Step n brings in band 9 + n at the bottom, so the last step reaches band 17, picture rows
    // 1088 to 1151.
    g.Draw(0, 64 * step);
    EXPECT_EQ(g.RowsDecoded() - rows, 64) << "step " << step;
    rows = g.RowsDecoded();
  }
  EXPECT_TRUE(ScreenShows(bg, 0, 512, 0, 0, 800, 600));
  // An unchanged row count means bands 0 to 7, which had scrolled out at the top, were still held.
  for (int step = 7; step >= 0; --step) g.Draw(0, 64 * step);
  EXPECT_EQ(g.RowsDecoded(), rows) << "back up through kept bands";
  EXPECT_TRUE(ScreenShows(bg, 0, 0, 0, 0, 800, 600));
  for (int r = 1; r <= 10; ++r) ASSERT_TRUE(CellShows(g, 3, r, bg, 2, r - 1));

  // Far down and back: the picture is decoded from its top again.
  g.Draw(0, 1500 - 600);
  g.Draw(0, 0);
  EXPECT_TRUE(ScreenShows(bg, 0, 0, 0, 0, 800, 600));
  // The view ends exactly at the picture's last row, 900 + 600 = 1500, inside a tile that the
  // picture fills only in part.
  g.Draw(640, 900);
  EXPECT_TRUE(ScreenShows(bg, 640, 900, 0, 0, 800, 600));
}

TEST_F(GroundTest, ASmallPictureStillFillsTenTileColumnsAndRowsWithBlackBeyondIt) {
  const std::string& jpeg = vdtest::SceneBackgroundJpeg(300, 300);
  files.Background("small", jpeg);
  TGroundHandle& g = Make();
  const BackgroundPixels bg(jpeg);
  g.LoadBackground("small");
  EXPECT_EQ(g.TilesWide, 5);
  EXPECT_EQ(g.FullCols, 5);
  EXPECT_EQ(g.FullRows, 5);
  w.ClearBackBuffer(kUntouched);
  g.Draw(0, 0);
  // The picture has 5 x 5 tiles, yet 10 x 10 are converted. They reach x 640, which is why the
  // checks below split the screen there.
  EXPECT_EQ(g.TilesDecoded, 100) << "tile columns and rows 0..9";
  EXPECT_TRUE(w.host->Messages().empty()) << "regions beyond the picture are no errors";
  EXPECT_TRUE(ScreenShows(bg, 0, 0, 0, 0, 300, 300));
  EXPECT_TRUE(ScreenIs(0, 300, 0, 640, 600));
  EXPECT_TRUE(ScreenIs(0, 0, 300, 640, 600));
  EXPECT_TRUE(ScreenIs(kUntouched, 640, 0, 800, 600)) << "tiles 10 on are not decoded, so not drawn";
  // Cells 11 to 14 stand for tile columns 10 to 13, past the ten that are filled, and State 0
  // marks them as holding no tile.
  for (int c = 11; c <= 14; ++c) EXPECT_EQ(g.Grid.GetCell(c, 1).State, 0);
  EXPECT_EQ(g.Grid.GetCell(10, 10).State, 1);
  // The last conversion lay past the picture's last tile: the buffer starts black.
  EXPECT_EQ(std::count(g.Buffer.begin(), g.Buffer.end(), 0), static_cast<long>(g.Buffer.size()));
}

TEST_F(GroundTest, TilesPastALargePicturesEdgeAreNeitherDecodedNorDrawn) {
  const std::string& jpeg = vdtest::SceneBackgroundJpeg(2000, 700);
  files.Background("wide", jpeg);
  TGroundHandle& g = Make();
  const BackgroundPixels bg(jpeg);
  g.LoadBackground("wide");
  w.ClearBackBuffer(kUntouched);
  // The limit follows whole tiles, not the picture's 2000 pixels: 32 tiles end at x 2048, and 2048
  // - 1800 = 248, so screen columns 200 to 247 are painted although the picture has ended.
  g.Draw(1800, 0);
  // Tiles 28..31 lie in the picture (up to x 2047), 32 on not; rows 0..9 all decode.
  EXPECT_TRUE(ScreenShows(bg, 1800, 0, 0, 0, 248, 600));
  EXPECT_TRUE(ScreenIs(kUntouched, 248, 0, 800, 600));
}

TEST_F(GroundTest, AViewLeftOfOrAboveThePictureUsesTileZeroAndShiftsIt) {
  const std::string& jpeg = vdtest::SceneBackgroundJpeg(1000, 800);
  files.Background("bg", jpeg);
  TGroundHandle& g = Make();
  const BackgroundPixels bg(jpeg);
  g.LoadBackground("bg");
  w.ClearBackBuffer(kUntouched);
  // The division truncates towards zero, so -1 / 64 gives tile 0 and the picture appears one pixel
  // to the right and down, leaving the top row untouched. -70 / 64 gives -1, a tile that does not
  // exist.
  g.Draw(-1, -1);
  EXPECT_EQ(g.ColOrigin, 0);
  EXPECT_EQ(g.RowOrigin, 0);
  EXPECT_TRUE(ScreenShows(bg, -1, -1, 1, 1, 800, 600));
  EXPECT_TRUE(ScreenIs(kUntouched, 0, 0, 800, 1));
  g.Draw(-70, 0);  // tile -1 is never decoded
  EXPECT_EQ(g.ColOrigin, -1);
  EXPECT_EQ(g.Grid.GetCell(1, 1).State, 0);
}

TEST_F(GroundTest, ANewBackgroundIsDecodedAgainEvenWhereTheViewStaysAndAnUnknownNameChangesNothing) {
  const std::string& first = vdtest::SceneBackgroundJpeg(1000, 800);
  const std::string& second = vdtest::SceneBackgroundJpeg(900, 700);
  // The name "two" stands in two archives with pictures of different width, so the tile count
  // tells which was taken: 900 pixels make 15 tiles, 1000 make 16.
  files.Background("one", first).Background("two", second, "Pic\\SceneBG14.mrg");
  files.Background("two", first, "Pic\\SceneBG13.mrg");
  TGroundHandle& g = Make();
  g.LoadBackground("one");
  g.Draw(10, 10);
  EXPECT_EQ(g.TilesDecoded, 140);
  g.LoadBackground("nowhere");
  g.Draw(10, 10);
  // The failed load must not discard the grid either, or this draw would have converted the 140
  // tiles again.
  EXPECT_EQ(g.TilesDecoded, 140);
  EXPECT_EQ(g.TilesWide, 16);
  g.LoadBackground("two");  // the newest archive's picture
  EXPECT_EQ(g.TilesWide, 15);
  g.Draw(10, 10);
  // The view has not moved, so the second 140 tiles come from the load alone, which has to mark
  // the old cells as out of date.
  EXPECT_EQ(g.TilesDecoded, 280);
  EXPECT_TRUE(ScreenShows(BackgroundPixels(second), 10, 10, 0, 0, 800, 600));
}

TEST_F(GroundTest, APictureThatCannotBeDecodedIsShownBlackOnceReported) {
  const std::string& good = vdtest::SceneBackgroundJpeg(1000, 800);
  // The scan asks for Huffman tables the picture never defines: the header
  // reads, the decoding fails.
  std::string broken = good;
  const size_t sos = broken.find("\xFF\xDA");
  ASSERT_NE(sos, std::string::npos);
  // In the scan header the component count follows the two marker and two length bytes. Each
  // component then takes two bytes, an id and its table selectors, so the selectors lie at offsets
  // 6, 8 and so on. 0x33 selects table 3 for both DC and AC.
  const size_t components = static_cast<uint8_t>(broken[sos + 4]);
  for (size_t k = 0; k < components; ++k) broken[sos + 6 + 2 * k] = '\x33';
  files.Background("good", good).Background("broken", broken);
  files.Background("text", "not a picture at all");
  TGroundHandle& g = Make();
  g.LoadBackground("good");
  g.Draw(0, 0);
  ASSERT_TRUE(w.host->Messages().empty());

  g.LoadBackground("broken");
  // Loading reads no further than the header, so the picture counts as loaded until the first Draw
  // tries to decode it and clears the flag.
  EXPECT_TRUE(g.Decoder.Loaded);
  w.ClearBackBuffer(kUntouched);
  g.Draw(0, 0);
  ASSERT_EQ(w.host->Messages().size(), 1u) << "one report, not one per region";
  EXPECT_EQ(w.host->Messages()[0].text, TIJL_JpgToBmp::ErrorText(platform::kJpegDecodeFailed));
  EXPECT_FALSE(g.Decoder.Loaded);
  EXPECT_TRUE(ScreenIs(0, 0, 0, 800, 600)) << "black, not the previous regions' pixels";
  // Scrolls ten tiles to the right, to columns not converted yet: with Loaded false they bring no
  // second message.
  g.Draw(640, 0);
  EXPECT_EQ(w.host->Messages().size(), 1u);

  // Bytes that are no picture: not loaded, silently; the old size stays and
  // the cells are black.
  g.LoadBackground("good");
  // Real pixels have to be in the cells first, so that the black screen below shows they were
  // replaced and not merely empty from the start.
  g.Draw(0, 0);
  g.LoadBackground("text");
  EXPECT_FALSE(g.Decoder.Loaded);
  EXPECT_EQ(g.TilesWide, 16);
  w.ClearBackBuffer(kUntouched);
  g.Draw(0, 0);
  EXPECT_TRUE(ScreenIs(0, 0, 0, 800, 600));
  EXPECT_EQ(w.host->Messages().size(), 1u);
}

TEST_F(GroundTest, AGreyPictureIsPaintedGrey) {
  const std::string jpeg = vdtest::PatternJpeg(200, 150, 1);
  files.Background("grey", jpeg);
  TGroundHandle& g = Make();
  g.LoadBackground("grey");
  w.ClearBackBuffer(kUntouched);
  g.Draw(0, 0);
  // Stops at x 640 because a picture this small fills ten tile columns and the screen to the right
  // stays untouched.
  EXPECT_TRUE(ScreenShows(BackgroundPixels(jpeg), 0, 0, 0, 0, 640, 600));
}

}  // namespace
