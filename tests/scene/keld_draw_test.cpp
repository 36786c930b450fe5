// The outdoor map drawer's construction, its catalogue and the walk and sea
// block queries.
#include "world/scene/keld_draw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "keld_draw_fixture.h"
#include "net/data_checksum.h"
#include "support/archive_writer.h"
#include "support/demo_data.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"

namespace {

using scenetest::MessageBoxCapture;
using scenetest::ShowsColour;
using vdtest::KeldComRecord;
using vdtest::OutdoorFiles;
using vdtest::OutdoorMapBuilder;
using vdtest::SeaBlockBuilder;

TEST(KeldDrawMapIndex, PictureNumbersToCatalogueIndexes) {
  struct Case {
    int32_t number, index;
  };
  // The cases sit on both ends of each number range, where a shift by one would show. Within a
  // range the shift is constant: 1000 to 500 and 1999 to 1499 both subtract 500, while 2000 to 700
  // and 2199 to 899 both subtract 1300. Numbers in the gap from 5840 to 9989, below 0 or from
  // 10000 up give -1.
  const Case cases[] = {
      {-1, -1},     {0, 0},      {999, 999},  {1000, 500},  {1999, 1499}, {2000, 700}, {2199, 899},  {2200, 750},
      {2399, 949},  {2400, 800}, {2599, 999}, {2600, 850},  {2999, 1249}, {3000, 900}, {3199, 1099}, {3200, 950},
      {5839, 3589}, {5840, -1},  {9989, -1},  {9990, 3590}, {9999, 3599}, {10000, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(TKeld_Draw::MapIndex(c.number), c.index) << c.number;
  // The ranges share indexes: 1200 and 2000 both give 700.
  EXPECT_EQ(TKeld_Draw::MapIndex(1200), TKeld_Draw::MapIndex(2000));
}

TEST(KeldDrawTerrain, RanksSlotsAndNames) {
  struct Case {
    int32_t code, rank, slot;
    const char* texture;
  };
  // Rank and slot are separate orders and must not be swapped: code 8 has rank 6 but slot 21, and
  // code 80 has rank 25 but slot 18. Codes 5 and 255 are unknown and give -1 for both.
  const Case cases[] = {{0, 0, 0, "Dirt1"},       {10, 4, 4, "GWater2"},  {8, 6, 21, "Dirt4"},
                        {37, 14, 31, "DRoad"},    {80, 25, 18, "Water1"}, {94, 30, 25, "Water6"},
                        {100, 34, 34, "water15"}, {5, -1, -1, ""},        {255, -1, -1, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(TKeld_Draw::TerrainRank(c.code), c.rank) << c.code;
    EXPECT_EQ(TKeld_Draw::TerrainSlot(c.code), c.slot) << c.code;
    // The name is looked up by slot, so a code without a slot is not asked for one.
    if (c.slot >= 0) {
      EXPECT_STREQ(TKeld_Draw::SlotTextureName(c.slot), c.texture) << c.code;
    }
  }
}

TEST(KeldDrawBuild, TheCatalogueIsFilledThroughMapIndex) {
  vdtest::TempDir dir;
  OutdoorFiles f = OutdoorFiles::Standard();
  KeldComRecord tree;
  tree.number = 5;
  tree.fileName = "tree01.bmp";
  tree.pictureId = 3545;
  tree.width = 96;
  tree.height = 144;
  tree.anchorX = 10;
  tree.anchorY = 20;
  tree.extra1 = 7;
  tree.frameCount = 4;
  tree.frameDelay = 3;
  tree.extra2 = 9;
  tree.extra3 = 0x01020304;
  KeldComRecord first{1200, "first.b.c", 11}, second{2000, "second", 12};
  KeldComRecord longName{9995, "ANameLongerThanTwentyBytes.bmp", 13};
  // Neither number has a catalogue index, since MapIndex gives -1 for both, so these records must
  // be skipped and not written before or past the array.
  KeldComRecord outside{6000, "outside.bmp", 14}, negative{-1, "negative.bmp", 15};
  f.Catalogue({tree, first, second, longName, outside, negative});
  f.WriteTo(dir);
  // A record whose offset lies past the end of pic\S02.pak.
  const vdtest::CatalogueFiles files = vdtest::BuildCatalogue({tree, first, second, longName, outside, negative});
  // This replaces the position file just written, so it has to come after WriteTo. The added pair
  // names picture 7 at offset 16777216, and the three bytes after it are too few for another pair
  // of 32-bit values.
  dir.WriteFile("pic\\Comt2.Pos", files.pos + vdtest::Le32(7) + vdtest::Le32(1 << 24) + "xyz");

  // The constructor reads the catalogue, so the files must be complete before this line.
  TKeld_Draw draw;
  const TKeld_Com& e = draw.Catalogue[5];
  EXPECT_EQ(e.Name, "tree01");
  EXPECT_EQ(e.PictureId, 3545);
  EXPECT_EQ(e.Width, 96);
  EXPECT_EQ(e.Height, 144);
  EXPECT_EQ(e.AnchorX, 10);
  EXPECT_EQ(e.AnchorY, 20);
  EXPECT_EQ(e.Extra1, 7);
  EXPECT_EQ(e.FrameCount, 4);
  EXPECT_EQ(e.FrameDelay, 3);
  EXPECT_EQ(e.Extra2, 9);
  EXPECT_EQ(e.Extra3, 0x01020304u);
  EXPECT_EQ(e.SourceRect, Rect(0, 0, 96, 144));
  // A later record with the same index wins.
  EXPECT_EQ(draw.Catalogue[700].Name, "second");
  EXPECT_EQ(draw.Catalogue[700].PictureId, 12);
  // Number 9995 maps to 3595, and its name is cut to 20 characters. In the shorter "tree01.bmp"
  // only the extension goes.
  EXPECT_EQ(draw.Catalogue[3595].Name, "ANameLongerThanTwent");
  // Untouched entries stay empty; the record past the end fills nothing.
  EXPECT_EQ(draw.Catalogue[7].PictureId, -1);
  EXPECT_EQ(draw.Catalogue[7].Extra1, 255);
  EXPECT_EQ(draw.Catalogue[7].Name, "");
  int32_t filled = 0;
  // Counting the whole array catches writes to unexpected places. Six records and the added one
  // leave three filled entries: 5, 700 (written twice) and 3595.
  for (const TKeld_Com& c : draw.Catalogue) filled += c.PictureId != -1;
  EXPECT_EQ(filled, 3);
}

TEST(KeldDrawBuild, AMissingCatalogueFileLeavesConstruction) {
  for (const char* missing : {"pic/Comt2.Pos", "pic/S02.pak"}) {
    vdtest::TempDir dir;
    OutdoorFiles().WriteTo(dir);
    // A fresh folder for each round means that exactly one file is missing, which proves that each
    // of the two is required by itself.
    std::filesystem::remove(dir.Path() + missing);
    EXPECT_THROW(TKeld_Draw(), EFileOpenError) << missing;
  }
}

TEST(KeldDrawBuild, TheDrawerStartsWithoutAMap) {
  vdtest::TempDir dir;
  OutdoorFiles f = OutdoorFiles::Standard();
  f.Add("pic\\Keld_Com.mrg", "KTree", vdtest::SheetEntry(3, 5, 0x1234));
  f.Add("pic\\workpic2.mrg", "55048", vdtest::SheetEntry(4, 6, 0x4321));
  f.WriteTo(dir);
  MessageBoxCapture boxes;
  TKeld_Draw draw;
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(draw.MapWidth, 0);
  EXPECT_EQ(draw.MapHeight, 0);
  // With a size of 0 x 0 every block lies outside the map, and outside counts as blocked.
  EXPECT_TRUE(draw.IsBlocked(0, 0));
  EXPECT_EQ(draw.BattleGround, 10000);
  EXPECT_FALSE(draw.WorkPick);
  EXPECT_EQ(draw.HoverObject, 0);
  EXPECT_FALSE(draw.CoastSet2);
  EXPECT_FALSE(draw.MazeRoads);
  // Only the default texture, which every slot names until a map is loaded.
  EXPECT_EQ(draw.GroundCount, 1);
  EXPECT_EQ(draw.SlotPicture[0], 0);
  ASSERT_EQ(draw.GroundTextures.size(), 1u);
  EXPECT_TRUE(ShowsColour(draw.GroundTextures[0].get(), OutdoorFiles::kDirtRgb[0], OutdoorFiles::kDirtRgb[1],
                          OutdoorFiles::kDirtRgb[2]));
  // The view counts come from the offsets before the reset.
  EXPECT_EQ(draw.ViewCols, 18);
  EXPECT_EQ(draw.ViewRows, 12);
  EXPECT_EQ(draw.OffsetX, -16);
  EXPECT_EQ(draw.OffsetY, -16);
  EXPECT_EQ(draw.ViewWidth, 800);
  EXPECT_EQ(draw.ViewHeight, 512);
  EXPECT_EQ(draw.WaterFlowX, 1);
  EXPECT_EQ(draw.TexTilesX, 10);
  EXPECT_EQ(draw.TexTilesY, 8);
  EXPECT_EQ(draw.PrevFirstCol, -1);
  // Only the range of both tables is checked, not their exact values.
  for (size_t i = 0; i < draw.PhaseTable.size(); ++i) {
    ASSERT_LT(draw.PhaseTable[i], 8);
    ASSERT_LT(draw.DelayTable[i], 8);
  }
  draw.ResetView();  // now from the offsets -16
  EXPECT_EQ(draw.ViewCols, 19);
  EXPECT_EQ(draw.ViewRows, 13);
  // One tile record in every cell of the 20 x 15 grid.
  EXPECT_EQ(draw.TileCache.Columns, 20);
  EXPECT_EQ(draw.TileCache.Rows, 15);
  // A set keeps equal pointers once, so a size of 300 for 20 x 15 cells proves that no two cells
  // share a tile record.
  std::set<const TKeld_CahPic*> records;
  for (int32_t c = 0; c < 20; ++c)
    for (int32_t r = 0; r < 15; ++r) records.insert(draw.TileCache.GetCell(c, r).Item);
  EXPECT_EQ(records.size(), 300u);
  EXPECT_EQ(records.count(nullptr), 0u);
  EXPECT_EQ(draw.CachePictures[0]->Frames[2].Width, 48);
  for (const auto& slot : draw.PictureCache) {
    EXPECT_EQ(slot.Id, -1);
    EXPECT_EQ(slot.Picture->KeyEnabled, 1);
  }
  // Sheets and work pictures with their keys.
  EXPECT_EQ(draw.MaskSheet.Width, 8);
  EXPECT_EQ(draw.MaskSheet.KeyColor, 0xFFFF);
  EXPECT_EQ(draw.MaskSheet.KeyEnabled, 1);
  EXPECT_EQ(draw.OverlaySheet.PixelAt(0, 0), OutdoorFiles::kMt1Colour);
  EXPECT_EQ(draw.WorkTile.Width, 48);
  EXPECT_EQ(draw.WorkTile.KeyEnabled, 1);
  EXPECT_EQ(draw.WorkPictures[12].Width, 3);
  EXPECT_EQ(draw.WorkPictures[12].KeyEnabled, 1);
  // The added entry "55048" ends up at index 27, recognised by its colour, while the next index
  // stays at width 0.
  EXPECT_EQ(draw.WorkPictures2[27].PixelAt(0, 0), 0x4321);
  EXPECT_EQ(draw.WorkPictures2[28].Width, 0);
}

TEST(KeldDrawBuild, WithoutTheDefaultTextureTheGroundIsBlack) {
  vdtest::OutdoorDataFolder folder;
  TKeld_Draw draw;
  ASSERT_EQ(draw.GroundTextures.size(), 1u);
  EXPECT_EQ(draw.GroundTextures[0]->PixelAt(0, 0), 0);
  // The ground texture is 10 x 8 tiles of 48 pixels, so (479, 383) is its last pixel and the two
  // checks cover opposite corners.
  EXPECT_EQ(draw.GroundTextures[0]->PixelAt(479, 383), 0);
}

TEST(KeldDrawBuild, TheDemoInstallationHasAnOutdoorMap1000) {
  vdtest::TempDir dir;
  const vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(dir.Path());
  // DataRoot is global, so the old value is kept and put back at the end. The inner block destroys
  // the drawer before that happens.
  const std::string oldRoot = DataRoot;
  DataRoot = demo.DataDir;
  {
    MessageBoxCapture boxes;
    TKeld_Draw draw;
    draw.LoadMap("1000");
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_GT(draw.MapWidth, 0);
    EXPECT_GT(draw.MapHeight, 0);
    EXPECT_GT(draw.PlacementCount[0] + draw.PlacementCount[1], 0);
    EXPECT_GT(draw.GroundCount, 1);
    // Its edge is walled, its middle open.
    EXPECT_TRUE(draw.IsBlocked(0, 0));
    // A map tile is three walk blocks wide and high, so half of three times the size is the
    // middle: a width of 10 would give block 15 of 30.
    EXPECT_FALSE(draw.IsBlocked(draw.MapWidth * 3 / 2, draw.MapHeight * 3 / 2));
  }
  DataRoot = oldRoot;
}

// A 10 x 10 map with walk and sea blocks at the edges of their bit groups.
class KeldDrawBlockTest : public ::testing::Test {
 protected:
  KeldDrawBlockTest() {
    OutdoorMapBuilder map(10, 10);
    map.Block(0, 0).Block(8, 1).Block(7, 2).Block(29, 29);
    OutdoorFiles()
        .Map("3100", map)
        .Sea("3100", SeaBlockBuilder().Block(0, 5).Block(8, 0).Block(7, 1).Block(639, 479).Bytes())
        .WriteTo(dir);
    // The drawer can only be built once the files are in the folder, and LoadMap then needs the
    // finished drawer.
    draw = std::make_unique<TKeld_Draw>();
    draw->LoadMap("3100");
  }
  // Declared before the drawer, so the folder is destroyed after it.
  vdtest::TempDir dir;
  std::unique_ptr<TKeld_Draw> draw;
};

TEST_F(KeldDrawBlockTest, WalkBlocksMostSignificantBitFirst) {
  // The table runs down the columns: a byte holds eight neighbouring blocks of one row, and each
  // group of eight columns takes 1441 bytes. Block (8, 1) is therefore byte 1 * 1441 + 1 with the
  // top bit, and block (7, 2) is byte 2 with the lowest bit.
  EXPECT_EQ(draw->WalkBlocks[0], 0x80);
  EXPECT_EQ(draw->WalkBlocks[1441 + 1], 0x80);
  EXPECT_EQ(draw->WalkBlocks[2], 0x01);
  struct Case {
    int32_t cx, cy;
    bool blocked;
  };
  const Case cases[] = {
      {0, 0, true},  {1, 0, false},  {8, 1, true},       {7, 1, false},         {9, 1, false}, {7, 2, true},
      {6, 2, false}, {29, 29, true}, {28, 29, false},    {29, 28, false},       {-1, 0, true}, {0, -1, true},
      {30, 0, true}, {0, 30, true},  {-100000, 5, true}, {5, 2147483647, true},
  };
  for (const Case& c : cases) EXPECT_EQ(draw->IsBlocked(c.cx, c.cy), c.blocked) << c.cx << "," << c.cy;
}

TEST_F(KeldDrawBlockTest, SettingBlocksByPixel) {
  struct Case {
    int32_t x, y;
    bool blocked;
    int32_t cx, cy;  // the block that changes, or -1
  };
  // Pixels are divided by 16, so (479, 100) changes block (29, 6). The two clearing cases use
  // blocks (0, 0) and (8, 1), which the fixture set, so a call that did nothing would fail.
  const Case cases[] = {
      {-15, 20, true, 0, 1},  // truncated toward zero: block 0
      {479, 100, true, 29, 6}, {40, 40, true, 2, 2}, {0, 0, false, 0, 0}, {8 * 16, 16, false, 8, 1},
  };
  for (const Case& c : cases) {
    draw->SetBlocked(c.x, c.y, c.blocked);
    EXPECT_EQ(draw->IsBlocked(c.cx, c.cy), c.blocked) << c.x << "," << c.y;
  }
  // Outside the map nothing is written.
  const std::vector<uint8_t> before = draw->WalkBlocks;
  // The whole table is compared because IsBlocked reports true outside the map either way and
  // could not reveal a stray write. An x of -16 is the first to give block -1, and 480 is the
  // first past block 29.
  for (auto [x, y] :
       {std::pair{-16, 0}, std::pair{0, -16}, std::pair{480, 0}, std::pair{0, 480}, std::pair{1 << 30, 0}})
    draw->SetBlocked(x, y, true);
  EXPECT_EQ(draw->WalkBlocks, before);
}

TEST_F(KeldDrawBlockTest, SeaBlocksLeastSignificantBitFirst) {
  // Sea blocks use the same column-wise layout with 480 bytes per group of eight columns, but the
  // bit order is reversed: block (8, 0) is byte 480 with bit 0x01, and block (7, 1) is byte 1 with
  // bit 0x80.
  EXPECT_EQ(draw->SeaBlocks[5], 0x01);
  EXPECT_EQ(draw->SeaBlocks[480], 0x01);
  EXPECT_EQ(draw->SeaBlocks[1], 0x80);
  struct Case {
    int32_t x, y;
    bool blocked;
  };
  // Positions are pixels, divided by 48 and truncated toward zero. So x = -47 still reads column
  // 0, and the answer depends on the row: blocked in row 5, open in row 4. From -48 on the column
  // is -1, which is outside and blocked.
  const Case cases[] = {
      {0, 5 * 48, true},
      {47, 5 * 48 + 47, true},
      {48, 5 * 48, false},
      {-1, 5 * 48, true},
      {-47, 5 * 48, true},
      {-1, 4 * 48, false},
      {-48, 4 * 48, true},
      {0, -1, false},
      {0, -47, false},
      {0, -48, true},
      {8 * 48, 0, true},
      {7 * 48, 48, true},
      {6 * 48, 48, false},
      {639 * 48, 479 * 48, true},
      {638 * 48, 479 * 48, false},
      // Beyond the table: nothing to sail on.
      {640 * 48, 0, true},
      {0, 480 * 48, true},
      {2147483647, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(draw->IsSeaBlocked(c.x, c.y), c.blocked) << c.x << "," << c.y;
}

}  // namespace
