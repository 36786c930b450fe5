// Loading outdoor maps from generated archives: aliases, sea blocks, sheets,
// ground textures, the map entry and its refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "keld_draw_fixture.h"
#include "net/data_checksum.h"
#include "platform/code_page.h"
#include "support/allocation_probe.h"
#include "support/archive_writer.h"
#include "support/lzss_encoder.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"
#include "world/scene/keld_draw.h"

namespace {

using scenetest::MessageBoxCapture;
using scenetest::ShowsColour;
using vdtest::GroundTextureJpeg;
using vdtest::OutdoorFiles;
using vdtest::OutdoorMapBuilder;
using vdtest::SeaBlockBuilder;

struct Rgb {
  uint8_t r, g, b;
};
// The fallback colour differs from the textures below, so a test can tell a default texture from a
// loaded one.
constexpr Rgb kDefaultDirt = {OutdoorFiles::kDirtRgb[0], OutdoorFiles::kDirtRgb[1], OutdoorFiles::kDirtRgb[2]};
constexpr Rgb kDirt = {204, 204, 44};
constexpr Rgb kGrass = {44, 180, 44};
// Same texture name as kGrass but another colour: the pixel shows which archive was read.
constexpr Rgb kGrassOld = {180, 44, 100};
// The steps between frames are wider than the tolerance of ShowsColour. Blue 204, 172 and 140
// become 25, 21 and 17 in five bits, while the check allows a difference of 1.
constexpr Rgb kWater[6] = {{44, 44, 204}, {44, 44, 172}, {44, 44, 140}, {44, 100, 204}, {44, 132, 204}, {44, 164, 204}};
constexpr Rgb kWater2[3] = {{204, 44, 204}, {172, 44, 172}, {140, 44, 140}};

// The reference is passed straight through, so the string behind it has to outlive this call.
const std::string& Jpeg(Rgb c) {
  return GroundTextureJpeg(c.r, c.g, c.b);
}

// A map entry whose header states another unpacked size than its stream gives.
std::string EntryStating(const OutdoorMapBuilder& map, int32_t statedSize) {
  // Eight bytes, a fixed word and the stated size, go in front of a stream encoded without a
  // header of its own. The stream itself stays complete, so only the size is wrong.
  return vdtest::Le32(0x200F8D56) + vdtest::Le32(statedSize) + vdtest::LzssEncode(map.Unpacked(), false);
}

// One installation for the whole suite: building the archives is the slow part.
class KeldDrawLoadTest : public ::testing::Test {
 protected:
  // The directory is shared by the tests of the suite, so they must only read from it. The message
  // capture and the map object are new for each test.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<vdtest::TempDir>();
    OutdoorFiles f = OutdoorFiles::Standard();
    f.Texture("Dirt1", Jpeg(kDirt)).Texture("Grass1", Jpeg(kGrass));
    f.Texture("Grass1", Jpeg(kGrassOld), "pic\\Keld_J4.mrg");
    // Water1 to Water6 take the colours in order, so the number in the name is the index plus one.
    for (int k = 0; k < 6; ++k) f.Texture("Water" + std::to_string(k + 1), Jpeg(kWater[k]));
    // The second coast set's first water frame only in the older archive.
    f.Texture("water7", Jpeg(kWater2[0]), "pic\\Keld_J4.mrg");
    // With water7 in the other archive, the three frames load only if the archive is looked up for
    // each name, not once for the set.
    f.Texture("water8", Jpeg(kWater2[1])).Texture("water9", Jpeg(kWater2[2]));

    // Aliases: every target has a size of its own; the requested names
    // carry decoys that must not be loaded.
    f.Map("9114", OutdoorMapBuilder(12, 10).Fill(44));
    // A decoy: 9115 must load as 12 x 10 from 9114, so a width of 5 would show that the alias was
    // missed.
    f.Map("9115", OutdoorMapBuilder(5, 5));
    // Code 80 is water, which the texture test of the second coast set uses later.
    f.Map("9120", OutdoorMapBuilder(14, 11).Fill(80));
    f.Map("9853", OutdoorMapBuilder(6, 6));
    f.Map("9122", OutdoorMapBuilder(13, 5));
    f.Map("9857", OutdoorMapBuilder(16, 12));
    f.Map("9501", OutdoorMapBuilder(9, 9));
    f.Map("9599", OutdoorMapBuilder(3, 3));
    f.Map("8201", OutdoorMapBuilder(4, 4));
    // This edition lies in another archive than the 3 x 4 one and must win. 9301 is expected to
    // reach it too, despite its own 5 x 4 entry.
    f.Map("9104", OutdoorMapBuilder(10, 7), "pic\\MapMrg15.mrg");
    f.Map("9104", OutdoorMapBuilder(3, 4));  // an older edition
    f.Map("9301", OutdoorMapBuilder(5, 4));
    f.Map("9103", OutdoorMapBuilder(11, 7), "pic\\MapMrg9.mrg");
    f.Map("9806", OutdoorMapBuilder(8, 8));
    f.Map("9130", OutdoorMapBuilder(8, 9));

    // Sea blocks: the newer archive first; 9857 from its own file.
    f.Sea("9114", SeaBlockBuilder().Block(1, 1).Bytes(), "dat\\SeaBK1.mrg");
    f.Sea("9114", SeaBlockBuilder().Block(2, 2).Bytes());
    // Also a decoy: 9115 takes the sea blocks of 9114, so tile (3, 3) must stay open.
    f.Sea("9115", SeaBlockBuilder().Block(3, 3).Bytes(), "dat\\SeaBK1.mrg");
    f.Sea("9853", SeaBlockBuilder().Block(4, 4).Bytes());
    f.Sea("9120", SeaBlockBuilder().Block(6, 6).Bytes());
    f.Sea("9857", SeaBlockBuilder().Block(5, 5).Bytes());
    // With all tiles blocked in the file, a tile that is open after loading can only have been
    // opened by the loader.
    f.File("dat\\9857.sbk", SeaBlockBuilder().All().Bytes());

    // Ground textures.
    OutdoorMapBuilder dry(6, 4);
    // Code 44 fills the map and one cell gets code 0, so exactly two terrain slots are in use.
    dry.Fill(44).Terrain(2, 2, 0);
    f.Map("1200", dry);
    f.Map("1300", OutdoorMapBuilder(4, 4).Fill(90));
    OutdoorMapBuilder poison(4, 4);
    // One cell of code 1 is enough to request its texture; the other cells keep code 0 and bring
    // in Dirt1 first.
    poison.Terrain(1, 1, 1);
    f.Map("1400", poison);
    f.Map("1500", OutdoorMapBuilder(4, 4).Fill(200));  // a code outside the terrain table

    // Blocks the loader clears whatever the entry says.
    OutdoorMapBuilder m2000(185, 120);
    // Positions are divided by 16 to get blocks: (8501, 5572) is block (531, 348). The third
    // block, (532, 348), is its right neighbour and must survive the clearing.
    m2000.Block(8501 / 16, 5572 / 16).Block(8836 / 16, 5751 / 16).Block(8501 / 16 + 1, 5572 / 16);
    f.Map("2000", m2000);
    OutdoorMapBuilder m1000(201, 47);
    // Here the neighbour lies below: the loader clears block (581, 137) and must keep (581, 138).
    m1000.Block(9624 / 16, 2011 / 16).Block(9305 / 16, 2200 / 16).Block(9305 / 16, 2200 / 16 + 1);
    f.Map("1000", m1000);

    // Entries the loader refuses or reads in part.
    const OutdoorMapBuilder small(5, 4);
    // The stated size is five bytes more than the stream yields.
    f.Add("pic\\MapMrg5.mrg", "3001", EntryStating(small, static_cast<int32_t>(small.Unpacked().size()) + 5));
    // The stored width of 641 is one more than the 640 columns of the tables, so this entry is
    // refused with a message.
    f.Map("3002", OutdoorMapBuilder(5, 4).StoredSize(641, 10));
    // The bare stream has no header in front, which makes the loader refuse it without a message.
    f.Add("pic\\MapMrg5.mrg", "3003", vdtest::LzssEncode(small.Unpacked(), false));
    OutdoorMapBuilder many(6, 6);
    // 3601 records are one more than a list keeps. The surplus one has to be skipped in the data
    // too, or the lists after it would be read from the wrong place.
    for (int i = 0; i < 3601; ++i) many.Place(0, static_cast<uint32_t>(i), i % 6, i / 600);
    many.Place(1, 77, 3, 4).Place(3, 9995, 1, 2).Place(3, 9996, 2, 3).Block(17, 17);
    f.Map("3004", many);
    OutdoorMapBuilder cut(5, 4);
    // The placement and the block are set only to be cut off below; if either showed up after
    // loading, it would not have come from this entry.
    cut.Fill(44).Place(0, 12, 1, 1).Block(0, 0);
    const std::string unpacked = cut.Unpacked();
    // Cut right after the cells: the lists and the walk blocks are missing.
    f.Add("pic\\MapMrg5.mrg", "3005", vdtest::LzssEncode(unpacked.substr(0, 6 + 5 * 4 * 5), true));
    f.Map("3006", OutdoorMapBuilder(5, 5));
    // At one bit a tile, 640 x 480 tiles take 38400 bytes, so this entry is 1600 bytes too long.
    f.Sea("3006", std::string(40000, '\xFF'));
    f.Add("pic\\MapMrg5.mrg", "3007", EntryStating(small, 0x7FFFFFF0));
    // Read as a signed number this size is negative, the opposite extreme to 3007.
    f.Add("pic\\MapMrg5.mrg", "3008", EntryStating(small, static_cast<int32_t>(0x80000010u)));
    OutdoorMapBuilder full(7, 5);
    // The first and last cells are set as well as one between them, so swapped columns and rows or
    // a wrong stride become visible. The negative flow shows that it is read as signed.
    full.Flow(-3, 2)
        .SetCell(0, 0, {44, 1, 2, 3, 4})
        .SetCell(6, 4, {80, 5, 0, 7, 8})
        .SetCell(1, 3, {12, 0, 1, 0, 9})
        .Place(0, 1200, 2, 3)
        .Place(2, 5, 4, 1)
        .Reserved({1, 2, 3, 4, 5, 6, 7, 8})
        .Block(20, 14);
    f.Map("3010", full);
    f.WriteTo(*dir_);
  }
  // The directory is released when the suite ends, not left to the destruction of statics at
  // program exit.
  static void TearDownTestSuite() { dir_.reset(); }

  static std::unique_ptr<vdtest::TempDir> dir_;
  // Declared before the map object, so messages are captured from its construction until after its
  // destruction.
  MessageBoxCapture boxes;
  TKeld_Draw draw;
};
std::unique_ptr<vdtest::TempDir> KeldDrawLoadTest::dir_;

TEST_F(KeldDrawLoadTest, AliasesLoadTheEntriesTheyShare) {
  struct Case {
    const char* name;
    int32_t width, height;
  };
  // Names such as 9856, 9140, 9550 and 6457 have no entry of their own, so only the alias can give
  // them a size. 6457 ends at map 1000, 201 x 47.
  const Case cases[] = {
      {"9114", 12, 10}, {"9115", 12, 10}, {"9853", 14, 11}, {"9856", 14, 11},  {"9120", 14, 11}, {"9140", 13, 5},
      {"9141", 13, 5},  {"9857", 16, 12}, {"9599", 9, 9},   {"9501", 9, 9},    {"9550", 9, 9},   {"8201", 9, 9},
      {"9301", 10, 7},  {"9104", 10, 7},  {"9302", 11, 7},  {"6457", 201, 47},
  };
  for (const Case& c : cases) {
    // One object loads the names in turn, so each load must replace the size left by the one
    // before.
    draw.LoadMap(c.name);
    EXPECT_EQ(draw.MapWidth, c.width) << c.name;
    EXPECT_EQ(draw.MapHeight, c.height) << c.name;
  }
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(KeldDrawLoadTest, SeaBlocksBelongToTheRequestedName) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> blocked, open;
  };
  // Tiles are named by column and row, and the calls below multiply them by 48 because
  // IsSeaBlocked takes pixels. The open tiles matter as much as the blocked ones: they belong to
  // the entry that must not be used, or to an earlier map.
  const std::vector<Case> cases = {
      // "9115" reads 9114's entries; the newer sea archive wins.
      {"9115", {{1, 1}}, {{2, 2}, {3, 3}}},
      // "9853" keeps its own sea blocks though its map is 9120's.
      {"9853", {{4, 4}}, {{6, 6}}},
      {"9120", {{6, 6}}, {{4, 4}}},
      // No sea entry: nothing is sea-blocked.
      {"9501", {}, {{0, 0}, {4, 4}}},
      // "9857" takes its own file, with the harbour tiles open.
      {"9857", {{5, 5}, {143, 96}, {151, 95}, {152, 100}, {0, 0}}, {{144, 96}, {151, 96}, {152, 96}, {159, 99}}},
  };
  for (const Case& c : cases) {
    draw.LoadMap(c.name);
    for (auto [tx, ty] : c.blocked)
      EXPECT_TRUE(draw.IsSeaBlocked(tx * 48, ty * 48)) << c.name << " " << tx << "," << ty;
    for (auto [tx, ty] : c.open) EXPECT_FALSE(draw.IsSeaBlocked(tx * 48, ty * 48)) << c.name << " " << tx << "," << ty;
  }
}

TEST_F(KeldDrawLoadTest, CoastAndOverlaySheetsFollowTheMap) {
  struct Case {
    const char* name;
    bool coast2, maze;
  };
  // The flags go on and off between neighbouring cases, so a flag that a load forgets to reset
  // fails at the next name.
  const Case cases[] = {{"9806", true, false}, {"9130", false, true}, {"9853", true, false}, {"1200", false, false}};
  for (const Case& c : cases) {
    draw.LoadMap(c.name);
    EXPECT_EQ(draw.CoastSet2, c.coast2) << c.name;
    EXPECT_EQ(draw.MazeRoads, c.maze) << c.name;
    ASSERT_NE(draw.CoastSheet.Pixels, nullptr) << c.name;
    // Width and first pixel differ between the sheets, so they show which one was really loaded,
    // whatever the flag says.
    EXPECT_EQ(draw.CoastSheet.Width, c.coast2 ? OutdoorFiles::kCoast2Width : OutdoorFiles::kCoastWidth) << c.name;
    EXPECT_EQ(draw.CoastSheet.PixelAt(0, 0), c.coast2 ? OutdoorFiles::kCoast2Colour : OutdoorFiles::kCoastColour);
    EXPECT_EQ(draw.CoastSheet.KeyEnabled, 1);
    EXPECT_EQ(draw.OverlaySheet.PixelAt(0, 0), c.maze ? OutdoorFiles::kMazRoadColour : OutdoorFiles::kMt1Colour);
    EXPECT_EQ(draw.OverlaySheet.KeyEnabled, 1);
    // Black is the transparent colour of the overlay sheet.
    EXPECT_EQ(draw.OverlaySheet.KeyColor, 0);
  }
}

TEST_F(KeldDrawLoadTest, AMapWithoutWaterLoadsOnlyItsOwnTextures) {
  draw.LoadMap("1200");
  EXPECT_EQ(draw.GroundCount, 2);
  // One texture for each of the two used slots, then the default one at the end.
  ASSERT_EQ(draw.GroundTextures.size(), 3u);
  for (int32_t slot = 0; slot < TKeld_Draw::kTerrainSlots; ++slot) {
    // Pictures are numbered in slot order: code 0 marks slot 0, code 44 marks slot 10, and -1
    // means the slot is unused on this map.
    const int32_t expected = slot == 0 ? 0 : (slot == 10 ? 1 : -1);
    EXPECT_EQ(draw.SlotPicture[static_cast<size_t>(slot)], expected) << "slot " << slot;
  }
  EXPECT_TRUE(ShowsColour(draw.GroundTextures[0].get(), kDirt.r, kDirt.g, kDirt.b));
  EXPECT_TRUE(ShowsColour(draw.GroundTextures[1].get(), kGrass.r, kGrass.g, kGrass.b));  // the newer archive
  // Codes of unused slots are drawn with the default texture.
  EXPECT_TRUE(ShowsColour(draw.GroundTextures[2].get(), kDefaultDirt.r, kDefaultDirt.g, kDefaultDirt.b));
  EXPECT_EQ(draw.GroundTextures[0]->Width, 480);
  EXPECT_EQ(draw.GroundTextures[0]->Height, 384);
  EXPECT_TRUE(boxes.texts.empty());

  // A code outside the terrain table marks no slot.
  draw.LoadMap("1500");
  // No slot is used although the map is full of cells, so the default texture moves up to index 0.
  EXPECT_EQ(draw.GroundCount, 0);
  ASSERT_EQ(draw.GroundTextures.size(), 1u);
  EXPECT_TRUE(ShowsColour(draw.GroundTextures[0].get(), kDefaultDirt.r, kDefaultDirt.g, kDefaultDirt.b));
}

TEST_F(KeldDrawLoadTest, WaterTexturesOfBothCoastSets) {
  draw.LoadMap("1300");  // code 90: all three frames of the second water
  EXPECT_EQ(draw.GroundCount, 3);
  for (int k = 0; k < 3; ++k) {
    // One code marks three slots, 23 to 25, one for each frame. No other terrain is on the map, so
    // their pictures are numbered 0 to 2.
    const int32_t at = draw.SlotPicture[static_cast<size_t>(23 + k)];
    ASSERT_EQ(at, k);
    const Rgb c = kWater[3 + k];
    EXPECT_TRUE(ShowsColour(draw.GroundTextures[static_cast<size_t>(at)].get(), c.r, c.g, c.b)) << k;
  }
  draw.LoadMap("9120");  // code 80 on a map of the second coast set
  EXPECT_TRUE(draw.CoastSet2);
  EXPECT_EQ(draw.GroundCount, 3);
  for (int k = 0; k < 3; ++k) {
    // On this coast set slots 18 to 20 hold water7 to water9; the first of them comes from the
    // older archive.
    const int32_t at = draw.SlotPicture[static_cast<size_t>(18 + k)];
    ASSERT_EQ(at, k);
    const Rgb c = kWater2[k];
    EXPECT_TRUE(ShowsColour(draw.GroundTextures[static_cast<size_t>(at)].get(), c.r, c.g, c.b)) << k;
  }
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(KeldDrawLoadTest, AMissingTextureIsReportedAndDrawnWithTheDefault) {
  draw.LoadMap("1400");  // slot 0 "Dirt1" is decoded just before the missing "Poison"
  // One box for one missing texture, with the name followed by the GBK text.
  ASSERT_EQ(boxes.texts, std::vector<std::string>{"Poison" + GBK("缺图")});
  const int32_t at = draw.SlotPicture[1];
  ASSERT_EQ(at, 1);
  // The slot keeps its own picture number, but its pixels must be the default ones. Dirt1 was
  // decoded just before, so a reused decoding buffer would show kDirt here.
  EXPECT_TRUE(ShowsColour(draw.GroundTextures[1].get(), kDefaultDirt.r, kDefaultDirt.g, kDefaultDirt.b));
  EXPECT_TRUE(ShowsColour(draw.GroundTextures[0].get(), kDirt.r, kDirt.g, kDirt.b));
}

TEST_F(KeldDrawLoadTest, TwoBlocksOfMaps2000And1000AreAlwaysOpen) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> cleared;
    std::pair<int, int> kept;
  };
  // 6457 has no entry of its own and loads map 1000, so the same two blocks must be open under
  // that name too.
  const std::vector<Case> cases = {
      {"2000", {{8501, 5572}, {8836, 5751}}, {8501 + 16, 5572}},
      {"1000", {{9624, 2011}, {9305, 2200}}, {9305, 2200 + 16}},
      {"6457", {{9624, 2011}, {9305, 2200}}, {9305, 2200 + 16}},
  };
  for (const Case& c : cases) {
    draw.LoadMap(c.name);
    for (auto [x, y] : c.cleared) EXPECT_FALSE(draw.IsBlocked(x / 16, y / 16)) << c.name << " " << x << "," << y;
    // The kept position is 16 pixels further, exactly one block: 8517 / 16 = 532 and 2216 / 16 =
    // 138. Clearing more than the single block would fail here.
    EXPECT_TRUE(draw.IsBlocked(c.kept.first / 16, c.kept.second / 16)) << c.name;
  }
}

TEST_F(KeldDrawLoadTest, ASizeMismatchShowsExpressErrorOnceAndLoads) {
  // The three stated sizes are slightly too large, almost 2 GB and negative. The stream is
  // complete in each, so the map still loads after the one message.
  for (const char* name : {"3001", "3007", "3008"}) {
    boxes.texts.clear();
    draw.LoadMap(name);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"express error"}) << name;
    EXPECT_EQ(draw.MapWidth, 5) << name;
    EXPECT_EQ(draw.MapHeight, 4) << name;
  }
}

TEST_F(KeldDrawLoadTest, AnUnpackedSizeBeyondTheStreamReservesNothingNearIt) {
  size_t largest = 0;
  {
    vdtest::AllocationProbe probe;
    draw.LoadMap("3007");  // its header claims almost 2 GB
    // The value is taken while the probe is alive, and the scope closes before the checks so that
    // their own allocations do not count.
    largest = probe.Largest();
  }
  // Where the probe is not available only the map width is checked. The limit is 8 MiB, against
  // the 2147483632 bytes the header claims.
  if (vdtest::AllocationProbe::Available()) {
    EXPECT_LT(largest, 8u << 20);
  }
  EXPECT_EQ(draw.MapWidth, 5);
}

TEST_F(KeldDrawLoadTest, RefusedEntriesLeaveAnEmptyMap) {
  struct Case {
    const char* name;
    bool message;
  };
  const Case cases[] = {{"3002", true}, {"3003", false}, {"3999", false}, {"", false}};
  for (const Case& c : cases) {
    // Loading a full map before each refusal makes sure that the empty state below is set by the
    // refusal and is not just the initial one.
    draw.LoadMap("3004");  // lists and blocks that must not survive
    ASSERT_GT(draw.PlacementCount[0], 0);
    boxes.texts.clear();
    draw.LoadMap(c.name);
    EXPECT_EQ(boxes.texts.size(), c.message ? 1u : 0u) << c.name;
    if (c.message) {
      EXPECT_EQ(boxes.texts[0], "express error");
    }
    EXPECT_EQ(draw.MapWidth, 0) << c.name;
    EXPECT_EQ(draw.MapHeight, 0) << c.name;
    EXPECT_EQ(draw.PlacementCount, (std::array<int32_t, 4>{})) << c.name;
    // An empty map counts as blocked, while its cells can still be read and give 0.
    EXPECT_TRUE(draw.IsBlocked(0, 0)) << c.name;
    EXPECT_EQ(draw.Cell(0, 0)[0], 0) << c.name;
    EXPECT_EQ(draw.GroundCount, 0) << c.name;
    EXPECT_EQ(draw.GroundTextures.size(), 1u) << c.name;
  }
}

TEST_F(KeldDrawLoadTest, ListsKeepTheirFirst3600Records) {
  draw.LoadMap("3004");
  // List 0 stops at its limit, and list 2 was never filled, so a shifted read would show in the
  // counts of the later lists.
  EXPECT_EQ(draw.PlacementCount, (std::array<int32_t, 4>{3600, 1, 0, 2}));
  const TKeld_Placement& last = draw.Placements[0][3599];
  EXPECT_EQ(last.Picture, 3599u);
  // 3599 % 6 and 3599 / 600 are both 5, the last column and row of this 6 x 6 map.
  EXPECT_EQ(last.Col, 3599 % 6);
  EXPECT_EQ(last.Row, 3599 / 600);
  // The lists after the long one are read from their own places.
  EXPECT_EQ(draw.Placements[1][0].Picture, 77u);
  EXPECT_EQ(draw.Placements[1][0].Col, 3);
  EXPECT_EQ(draw.Placements[1][0].Row, 4);
  EXPECT_EQ(draw.Placements[3][1].Picture, 9996u);
  EXPECT_TRUE(draw.IsBlocked(17, 17));
  EXPECT_FALSE(draw.IsBlocked(16, 17));
}

TEST_F(KeldDrawLoadTest, FieldsPastTheEndOfAShortEntryReadZero) {
  draw.LoadMap("3005");
  // The short entry states its own short length, so there is no size mismatch to report.
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(draw.MapWidth, 5);
  EXPECT_EQ(draw.MapHeight, 4);
  // The last cell is the last thing the cut entry still holds: 6 + 5 * 4 * 5 = 106 bytes.
  EXPECT_EQ(draw.Cell(4, 3)[0], 44);
  EXPECT_EQ(draw.PlacementCount, (std::array<int32_t, 4>{}));
  // The source map had this block set; it is open because the block data was cut off and read as
  // zeros.
  EXPECT_FALSE(draw.IsBlocked(0, 0));
}

TEST_F(KeldDrawLoadTest, ALongSeaEntryIsCutToTheTable) {
  draw.LoadMap("3006");
  EXPECT_TRUE(draw.IsSeaBlocked(0, 0));
  // The last tile of the table, column 639 and row 479, is still filled; only the bytes after it
  // are dropped.
  EXPECT_TRUE(draw.IsSeaBlocked(639 * 48, 479 * 48));
  EXPECT_EQ(draw.MapWidth, 5);
}

TEST_F(KeldDrawLoadTest, TheMapEntryFillsCellsListsAndBlocks) {
  draw.LoadMap("3010");
  EXPECT_EQ(draw.MapWidth, 7);
  EXPECT_EQ(draw.MapHeight, 5);
  EXPECT_EQ(draw.WaterFlowX, -3);
  EXPECT_EQ(draw.WaterFlowY, 2);
  struct CellCase {
    int col, row;
    std::array<uint8_t, 5> bytes;
  };
  const CellCase cells[] = {
      {0, 0, {44, 1, 2, 3, 4}}, {6, 4, {80, 5, 0, 7, 8}}, {1, 3, {12, 0, 1, 0, 9}}, {3, 2, {0, 0, 0, 0, 0}}};
  for (const CellCase& c : cells) {
    // A column takes room for 480 rows of five bytes whatever the map's height, so cell (6, 4)
    // starts at 6 * 2400 + 4 * 5 = 14420.
    const uint8_t* p = draw.Cell(c.col, c.row);
    EXPECT_EQ(std::vector<uint8_t>(p, p + 5), std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()))
        << c.col << "," << c.row;
  }
  // Column-major, 2400 bytes a column.
  EXPECT_EQ(draw.Cells[6 * 2400 + 4 * 5], 80);
  EXPECT_EQ(draw.PlacementCount, (std::array<int32_t, 4>{1, 0, 1, 0}));
  EXPECT_EQ(draw.Placements[0][0].Picture, 1200u);
  EXPECT_EQ(draw.Placements[2][0].Col, 4);
  EXPECT_EQ(draw.MapReserved, (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(draw.IsBlocked(20, 14));
  EXPECT_FALSE(draw.IsBlocked(20, 13));
  // The view and the tile cache start over.
  EXPECT_EQ(draw.OffsetX, -16);
  EXPECT_EQ(draw.PrevFirstCol, -1);
  // The cache begins one column and one row before the first visible cell.
  EXPECT_EQ(draw.TileCache.OriginCol, draw.FirstCol - 1);
  EXPECT_EQ(draw.TileCache.OriginRow, draw.FirstRow - 1);
  // Loading must mark each cached tile as not drawn, or tiles of the previous map would appear in
  // the new one.
  for (int32_t c = 0; c < TKeld_Draw::kCacheCols; ++c)
    for (int32_t r = 0; r < TKeld_Draw::kCacheRows; ++r) {
      const auto cell = draw.TileCache.GetCell(c, r);
      EXPECT_EQ(cell.State, 0);
      EXPECT_EQ(cell.Item->Ready, (std::array<uint8_t, 3>{}));
    }

  // A second map replaces the cells of the first.
  draw.LoadMap("1200");
  EXPECT_EQ(draw.Cell(0, 0)[1], 0);
  // Map 1200 is 6 x 4, so cell (6, 4) lies outside it. The 80 left there by the first map must be
  // gone, which means the whole table is cleared and not just the new map's area.
  EXPECT_EQ(draw.Cell(6, 4)[0], 0);
}

TEST_F(KeldDrawLoadTest, ReleasingTheTexturesKeepsTheList) {
  draw.LoadMap("1200");
  // The entries stay in the list as null pointers, so the picture numbers in SlotPicture remain in
  // range. Loading the same map again decodes the textures anew.
  draw.ReleaseGroundTextures();
  ASSERT_EQ(draw.GroundTextures.size(), 3u);
  for (const auto& pic : draw.GroundTextures) EXPECT_EQ(pic, nullptr);
  draw.LoadMap("1200");
  EXPECT_NE(draw.GroundTextures[0], nullptr);
}

TEST(KeldDrawSeaFile, AMissing9857FileRaisesTheOpenError) {
  vdtest::TempDir dir;
  // No standard files are added, so dat\9857.sbk does not exist for the first call.
  OutdoorFiles().WriteTo(dir);
  TKeld_Draw draw;
  // Unlike a missing archive entry, which leaves the sea open, this file is required. The same
  // object can load normally once the file is there.
  EXPECT_THROW(draw.LoadSeaBlocks(), EFileOpenError);
  dir.WriteFile("dat\\9857.sbk", SeaBlockBuilder().Block(1, 2).Bytes() + std::string(100, '\xFF'));
  draw.LoadSeaBlocks();
  // Block (1, 2) is the tile at pixel (48, 96). The 100 extra bytes after the table are dropped,
  // and tile (0, 0) stays open.
  EXPECT_TRUE(draw.IsSeaBlocked(48, 96));
  EXPECT_FALSE(draw.IsSeaBlocked(0, 0));
}

}  // namespace
