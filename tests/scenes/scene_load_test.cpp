/*
 * Checks LoadScene from the name to the finished scene. A name is turned into an id, resolved
 * through the aliases and padded to four digits; the entry is then looked up in the scene
 * archives, checked as a whole and copied into the scene, after which the background, the element
 * pictures and the fix-ups of certain scenes follow. Each test collects its entries in `files`,
 * and Make writes them out before the scene is created. The last tests cover the forced snow,
 * which also depends on the player's map, bag and battle.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/range_error.h"
#include "support/archive_writer.h"
#include "support/scene_world.h"
#include "world/scene/weather_manager.h"

namespace {

using vdtest::SceneBattleBlockSpec;
using vdtest::SceneElementSpec;
using vdtest::SceneEntryBuilder;
using vdtest::SceneFiles;

// A small scene whose width tells the entry apart.
SceneEntryBuilder Marked(uint16_t width) {
  SceneEntryBuilder e(width, 600, 30, 40);
  e.Background("1802");
  return e;
}

class SceneLoadTest : public ::testing::Test {
 protected:
  // Everything a test wants to load must be in `files` by now, since the archives are written only
  // here.
  TVQ_SceneHandle& Make() {
    files.WriteTo(w.dir);
    return w.MakeScene();
  }
  vdtest::SceneWorld w;
  SceneFiles files;
};

// A load of the scene already present returns early: the altered Visibility and PixelWidth
// survive, and only stage slots 1 to 22 are cleared. The comparison uses the padded name, so "15",
// "015" and "0015" are the same scene.
TEST_F(SceneLoadTest, AShortIdIsPaddedAndASecondLoadOfTheSameSceneOnlyClearsTheStageSlots) {
  files.Scene("1802", Marked(801).Element(2, {.name = "a"}));
  files.Scene("0015", Marked(815));
  TVQ_SceneHandle& scene = Make();

  scene.LoadScene("1802");
  EXPECT_TRUE(scene.Loaded);
  EXPECT_EQ(scene.CurrentName, "1802");
  EXPECT_EQ(scene.PixelWidth, 801);
  EXPECT_EQ(scene.LayerCountOf(2), 1);

  // Marks that a reload would undo.
  scene.Element(2, 0).Visibility = 7;
  // No entry has this width, so a real reload would replace it.
  scene.PixelWidth = 1;
  w.Send169(std::string{98, 1, 18});  // event flags 1 and 18
  for (int slot = 1; slot <= 22; ++slot) w.ShowStageSlot(slot);
  ASSERT_EQ(w.controlBar.StageSlotFlag(22), 1);
  scene.LoadScene("1802");
  EXPECT_EQ(scene.Element(2, 0).Visibility, 7);
  EXPECT_EQ(scene.PixelWidth, 1);
  for (int slot = 1; slot <= 22; ++slot) EXPECT_EQ(w.controlBar.StageSlotFlag(slot), 0) << slot;
  EXPECT_EQ(w.controlBar.FEventCounters[1], 1) << "the event flags below the slots stay";
  EXPECT_EQ(w.controlBar.FEventCounters[18], 1);

  scene.LoadScene("15");
  EXPECT_EQ(scene.CurrentName, "0015");
  EXPECT_EQ(scene.PixelWidth, 815);
  EXPECT_EQ(scene.Element(2, 0).Visibility, 0) << "the new load reset the elements";
  scene.PixelWidth = 2;
  scene.LoadScene("015");
  EXPECT_EQ(scene.PixelWidth, 2) << "\"015\" reads as 15, padded to the loaded \"0015\"";
}

// The alias is applied before the padding: 67 becomes 15 and then "0015". Entry "0067" exists with
// a width of its own to show that it is not read, and "21000" is long enough to need no padding.
TEST_F(SceneLoadTest, AnAliasedMapLoadsItsBaseScenesEntry) {
  files.Scene("0015", Marked(815));
  files.Scene("0067", Marked(867));
  files.Scene("21000", Marked(2100));
  TVQ_SceneHandle& scene = Make();
  scene.LoadScene("67");
  EXPECT_EQ(scene.CurrentName, "0015");
  EXPECT_EQ(scene.PixelWidth, 815);
  scene.LoadScene("21005");
  EXPECT_EQ(scene.CurrentName, "21000");
  EXPECT_EQ(scene.PixelWidth, 2100);
  scene.LoadScene("70");  // no entry: the elements are reset, the rest stays
  EXPECT_EQ(scene.CurrentName, "21000");
}

// Archives are ranked by the number in their name, and the one without a number comes last.
// Numbers are compared by value: WSG10 beats WSG2, which a comparison as text would reverse. The
// width of the loaded scene tells which archive was read.
TEST_F(SceneLoadTest, TheNewestArchiveHoldingTheEntryIsRead) {
  files.Scene("0100", Marked(100), "dat\\WSG.dat").Scene("0100", Marked(300), "dat\\WSG3.dat");
  files.Scene("0200", Marked(111), "dat\\WSG11.dat").Scene("0200", Marked(999), "dat\\WSG99.dat");
  files.Scene("0300", Marked(110), "dat\\WSG10.dat").Scene("0300", Marked(200), "dat\\WSG2.dat");
  files.Scene("0400", Marked(400), "dat\\WSG.dat");
  TVQ_SceneHandle& scene = Make();
  const std::pair<const char*, uint16_t> cases[] = {{"100", 300}, {"200", 999}, {"300", 110}, {"400", 400}};
  for (const auto& [name, width] : cases) {
    scene.LoadScene(name);
    EXPECT_EQ(scene.PixelWidth, width) << name;
  }
}

// The names g11314 and g11311 are exchanged on loading, except in a battle of kind 3 with a number
// from 5609 to 5708. With no battle g11314 therefore loads the entry of width 311. Other g names
// are loaded as they are.
TEST_F(SceneLoadTest, TheArenaHalvesSwapExceptInArenaBattles) {
  files.Scene("g11314", Marked(314)).Scene("g11311", Marked(311)).Scene("g5000", Marked(50));
  TVQ_SceneHandle& scene = Make();
  struct Case {
    const char* what;
    int kind;  // -1: no battle
    int32_t number;
    const char* name;
    uint16_t width;
  };
  const Case cases[] = {
      {"arena battle on 5650", 3, 5650, "g11314", 314},
      {"arena battle on 5609", 3, 5609, "g11311", 311},
      {"arena battle on 5708", 3, 5708, "g11314", 314},
      {"kind 3 on 5608", 3, 5608, "g11314", 311},
      {"kind 3 on 5709", 3, 5709, "g11311", 314},
      {"kind 2 on 5650", 2, 5650, "g11314", 311},
      {"other battle", 1, 7, "g11311", 314},
      {"another g name stays", 1, 7, "g5000", 50},
      {"no battle", -1, 0, "g11314", 311},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases end up on the same scene, and with the old name still set LoadScene would
    // return early and leave the former width in place.
    scene.CurrentName.clear();
    c.kind < 0 ? w.EndBattle() : w.StartBattle(static_cast<uint8_t>(c.kind), c.number);
    scene.LoadScene(c.name);
    EXPECT_EQ(scene.PixelWidth, c.width);
  }
}

// A row takes cols / 8 + 1 bytes: 6 for 40 columns and 2 for 13. Column 9 is bit 1 of byte 1, and
// column 39 is bit 7 of byte 4. The spare sixth byte is filled with ones to show that it blocks
// nothing.
TEST_F(SceneLoadTest, WalkBitsAreReadLowestBitFirstWithOneSpareByteForWholeBytes) {
  // 40 columns: 6 bytes a row, the sixth carries no cell.
  SceneEntryBuilder e(800, 600, 3, 40);
  e.Block(0, 0).Block(0, 9).Block(0, 39).Block(1, 8).Block(2, 38);
  e.WalkByte(0, 5, 0xFF).WalkByte(1, 5, 0xFF);
  files.Scene("0001", e);
  SceneEntryBuilder odd(800, 600, 2, 13);  // 2 bytes a row
  odd.Block(0, 12).Block(1, 0);
  files.Scene("0002", odd);
  TVQ_SceneHandle& scene = Make();
  scene.WalkGrid[0 * TVQ_SceneHandle::kGridSide + 40] = 1;  // a cell beyond the scene keeps its value
  scene.LoadScene("1");
  EXPECT_EQ(scene.GridCols, 40);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 40; ++c) {
      const bool blocked = (r == 0 && (c == 0 || c == 9 || c == 39)) || (r == 1 && c == 8) || (r == 2 && c == 38);
      EXPECT_EQ(scene.IsBlocked(r, c), blocked) << r << "," << c;
    }
  EXPECT_EQ(scene.WalkCell(0, 40), 1);
  // The spare byte of row 1 was all ones as well, so a 0 here shows that its bits are not copied
  // past the last column.
  EXPECT_EQ(scene.WalkCell(1, 40), 0);
  scene.LoadScene("2");
  // Column 12 is bit 4 of the row's second byte. Row 1 starts at the third byte, so a wrong row
  // length would show up in the checks of row 1.
  EXPECT_TRUE(scene.IsBlocked(0, 12));
  EXPECT_FALSE(scene.IsBlocked(0, 11));
  EXPECT_TRUE(scene.IsBlocked(1, 0));
  EXPECT_FALSE(scene.IsBlocked(1, 1));
}

// Each record is followed by a footprint whose cells are skipped, and its size differs from
// element to element. A wrong skip would shift all that comes after, so the later elements and the
// battle block act as the proof.
TEST_F(SceneLoadTest, ElementRecordsFillTheSlotsOfTheirLayersAndTheirFootprintsAreSkipped) {
  SceneEntryBuilder e(800, 600, 2, 2);
  e.Element(2, {.interval = 120,
                .name = "pond",
                .frameWidth = 30,
                .frameHeight = 20,
                .x = 5,
                .y = 6,
                .reserved = 77,
                .depthRow = -3,
                .animMode = 1,
                .frameCount = 4,
                .footprintWidth = 3,
                .footprintHeight = 2});
  // A footprint of 0 x 9 has no cells, so the next record must start right behind this one.
  e.Element(3, {.name = "tree", .x = 100, .y = 200, .depthRow = 11, .footprintWidth = 0, .footprintHeight = 9});
  e.Element(3, {.name = "house", .x = 300, .y = 400, .footprintWidth = 7, .footprintHeight = 5});
  // Longer than the name field; only the first 50 characters arrive.
  e.Element(5, {.name = std::string(60, 'n')});
  // The negative origin and the grid position above 255 show that the origin is signed and that
  // the position needs more than one byte.
  e.BattleBlock({.originX = -4, .originY = 9, .gridX = 300, .gridY = 301, .size = 2});
  files.Scene("0001", e);
  TVQ_SceneHandle& scene = Make();
  scene.LoadScene("1");
  // Index 0 of LayerCount stands for layer 2, so the four counts belong to layers 2 to 5.
  EXPECT_EQ(scene.LayerCount, (std::array<uint16_t, 4>{1, 2, 0, 1}));
  const TElmHandle& pond = scene.Element(2, 0);
  EXPECT_EQ(pond.FrameInterval, 120);
  EXPECT_EQ(pond.Name, "pond");
  EXPECT_EQ(pond.FrameWidth, 30);
  EXPECT_EQ(pond.FrameHeight, 20);
  EXPECT_EQ(pond.X, 5);
  EXPECT_EQ(pond.Y, 6);
  EXPECT_EQ(pond.Reserved, 77);
  EXPECT_EQ(pond.DepthRow, -3);
  EXPECT_EQ(pond.AnimMode, 1);
  EXPECT_EQ(pond.FrameCount, 4);
  EXPECT_EQ(pond.FootprintWidth, 3);
  EXPECT_EQ(pond.FootprintHeight, 2);
  EXPECT_EQ(scene.Element(3, 0).Name, "tree");
  EXPECT_EQ(scene.Element(3, 0).DepthRow, 11);
  EXPECT_EQ(scene.Element(3, 1).Name, "house");
  EXPECT_EQ(scene.Element(3, 1).Y, 400);
  EXPECT_EQ(scene.Element(5, 0).Name.size(), 50u);
  // The blocks after the elements are read in place.
  EXPECT_EQ(scene.BattleBlockCount, 1);
  EXPECT_EQ(scene.BattleBlocks[0].OriginX, -4);
  EXPECT_EQ(scene.BattleBlocks[0].GridY, 301);
  EXPECT_EQ(scene.BattleBlocks[0].Cell(1, 0), (BattleGridCell{1, 0, 0, 7}));
}

// Old blocks are cleared over the size they had, before the new sizes are read. Clearing writes
// {0, 0, 0, 1}, which differs from the {0, 0, 0, 0} of a cell never touched, so the checks can
// tell how far it reached. Blocks past the new count keep their old GridSize, and readers must go
// by BattleBlockCount.
TEST_F(SceneLoadTest, BattleBlocksAreClearedToTheirOldSizeBeforeTheNextScenesBlocks) {
  SceneEntryBuilder first(800, 600, 1, 1);
  first.BattleBlock({.originX = 1, .size = 3}).BattleBlock({.size = 0}).BattleBlock({.size = 2});
  SceneEntryBuilder second(800, 600, 1, 1);
  second.BattleBlock({.originX = 50, .originY = 60, .size = 1, .cells = {{9, 9, 9, 9}}});
  files.Scene("0001", first).Scene("0002", second);
  TVQ_SceneHandle& scene = Make();
  // Block 1 will be loaded with size 0. This value must survive, since neither clearing nor
  // reading has a cell to visit.
  scene.BattleBlocks[1].Cell(0, 0) = {5, 5, 5, 5};
  scene.LoadScene("1");
  EXPECT_EQ(scene.BattleBlockCount, 3);
  EXPECT_EQ(scene.BattleBlocks[0].Cell(2, 2), (BattleGridCell{2, 2, 0, 7}));
  EXPECT_EQ(scene.BattleBlocks[1].GridSize, 0);
  EXPECT_EQ(scene.BattleBlocks[1].Cell(0, 0), (BattleGridCell{5, 5, 5, 5})) << "a block of size 0 has no cells";
  scene.LoadScene("2");
  EXPECT_EQ(scene.BattleBlockCount, 1);
  EXPECT_EQ(scene.BattleBlocks[0].OriginX, 50);
  EXPECT_EQ(scene.BattleBlocks[0].GridSize, 1);
  EXPECT_EQ(scene.BattleBlocks[0].Cell(0, 0), (BattleGridCell{9, 9, 9, 9}));
  EXPECT_EQ(scene.BattleBlocks[0].Cell(2, 2), (BattleGridCell{0, 0, 0, 1})) << "cleared to the old size 3";
  EXPECT_EQ(scene.BattleBlocks[2].Cell(1, 1), (BattleGridCell{0, 0, 0, 1}));
  EXPECT_EQ(scene.BattleBlocks[2].GridSize, 2) << "the size itself stays";
  EXPECT_EQ(scene.BattleBlocks[2].OriginX, 0);
  EXPECT_EQ(scene.BattleBlocks[2].Cell(2, 2), (BattleGridCell{0, 0, 0, 0})) << "beyond the old size untouched";
}

// The elements are reset before the entry is looked up: the picture is unloaded, Visibility is 0
// and the stage slots are cleared. Place, layer counts, walk grid and name come from the entry,
// and without one they keep the values of the old scene.
TEST_F(SceneLoadTest, AMissingEntryResetsTheElementsAndKeepsTheRestOfTheOldScene) {
  files.Scene("0001", SceneEntryBuilder(640, 480, 4, 5).Block(1, 1).Element(3, {.name = "p", .x = 9}));
  files.Picture("p", vdtest::ScenePicture(4, 4, 0x07E0));
  TVQ_SceneHandle& scene = Make();
  scene.LoadScene("1");
  ASSERT_NE(scene.Element(3, 0).Picture->Pixels, nullptr);
  scene.Element(3, 0).Visibility = 1;
  w.ShowStageSlot(4);
  scene.LoadScene("2");
  EXPECT_EQ(scene.CurrentName, "0001");
  EXPECT_EQ(scene.PixelWidth, 640);
  EXPECT_EQ(scene.LayerCountOf(3), 1);
  EXPECT_EQ(scene.Element(3, 0).X, 9);
  EXPECT_TRUE(scene.IsBlocked(1, 1));
  EXPECT_EQ(scene.Element(3, 0).Picture->Pixels, nullptr);
  EXPECT_EQ(scene.Element(3, 0).Visibility, 0);
  EXPECT_EQ(w.controlBar.StageSlotFlag(4), 0);
}

// Each limit is tested with the last value that fits and the first that does not: 350 rows, 343
// columns, 200 elements in a layer, 10 blocks, and 251 cells for a block's side. Entries that end
// too early are refused as well, while extra bytes at the end do no harm.
TEST_F(SceneLoadTest, EntriesBeyondTheLimitsOrShorterThanTheirCountsAreRefusedLikeMissingOnes) {
  auto withElements = [](int layer, int count) {
    SceneEntryBuilder e(800, 600, 2, 2);
    for (int k = 0; k < count; ++k) e.Element(layer, {.name = "e"});
    return e;
  };
  auto withBlocks = [](int count, uint8_t size) {
    SceneEntryBuilder e(800, 600, 2, 2);
    for (int k = 0; k < count; ++k) e.BattleBlock({.size = size});
    return e;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
  };
  // The cut positions follow from this entry's layout: a header of 59 bytes, then 3 rows of 9 / 8
  // + 1 = 2 walk bytes, then 8 + 69 bytes to the end of the element's fixed part. Cutting two
  // bytes later lands inside its footprint, and 60 falls in the first walk row.
  const std::string good =
      SceneEntryBuilder(800, 600, 3, 9).Element(4, {.name = "x", .footprintWidth = 4}).BattleBlock({.size = 3}).Bytes();
  std::vector<Case> cases = {
      {"350 rows", SceneEntryBuilder(800, 600, 350, 8).Bytes(), true},
      {"351 rows", SceneEntryBuilder(800, 600, 351, 8).Bytes(), false},
      {"343 columns", SceneEntryBuilder(800, 600, 2, 343).Bytes(), true},
      {"344 columns", SceneEntryBuilder(800, 600, 2, 344).Bytes(), false},
      {"200 elements", withElements(3, 200).Bytes(), true},
      {"201 elements", withElements(5, 201).Bytes(), false},
      {"10 blocks", withBlocks(10, 2).Bytes(), true},
      {"11 blocks", withBlocks(11, 2).Bytes(), false},
      {"a block of 251", withBlocks(1, 251).Bytes(), true},
      {"a block of 252", withBlocks(1, 252).Bytes(), false},
      {"a count above the elements", SceneEntryBuilder(800, 600, 2, 2).Element(2, {}).StatedLayerCount(2, 2).Bytes(),
       false},
      {"more rows stated than stored", SceneEntryBuilder(800, 600, 2, 2).StatedGrid(200, 2).Bytes(), false},
      {"trailing bytes", good + "more", true},
      {"complete", good, true},
      {"no block count",
       good.substr(0, SceneEntryBuilder(800, 600, 3, 9)
                          .Element(4, {.name = "x", .footprintWidth = 4})
                          .BattleBlock({.size = 3})
                          .BlockCountOffset()),
       false},
      {"cut in the last cell", good.substr(0, good.size() - 1), false},
      {"cut in the footprint", good.substr(0, 59 + 3 * 2 + 8 + 69 + 2), false},
      {"cut in the walk bits", good.substr(0, 60), false},
      {"cut in the header", good.substr(0, 58), false},
      {"empty", "", false},
  };
  // Names from 1000 up have four digits already and are used without padding.
  for (size_t k = 0; k < cases.size(); ++k) files.Scene(std::to_string(1000 + k), cases[k].bytes);
  files.Scene("0001", SceneEntryBuilder(123, 45, 2, 2).Block(0, 0).Element(2, {.name = "old"}));
  TVQ_SceneHandle& scene = Make();
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    // Brings the known scene back after a case that loaded; after a refused one it is still the
    // current scene.
    scene.LoadScene("1");
    ASSERT_EQ(scene.CurrentName, "0001");
    scene.LoadScene(std::to_string(1000 + k));
    if (cases[k].loads) {
      EXPECT_EQ(scene.CurrentName, std::to_string(1000 + k));
      EXPECT_EQ(scene.PixelWidth, 800);
    } else {
      // Even an entry cut in its very last cell must leave these values alone, so the whole entry
      // has to be checked before the first field of the scene is written.
      EXPECT_EQ(scene.CurrentName, "0001");
      EXPECT_EQ(scene.PixelWidth, 123);
      EXPECT_EQ(scene.LayerCountOf(2), 1);
      EXPECT_TRUE(scene.IsBlocked(0, 0));
      EXPECT_FALSE(scene.IsBlocked(0, 1));
    }
  }
}

// An unknown background still replaces BackgroundName, but Ground keeps the tiles loaded before.
// The name alone therefore does not tell which picture Ground holds.
TEST_F(SceneLoadTest, TheBackgroundOfTheEntryIsLoaded) {
  files.Scene("0001", SceneEntryBuilder(300, 300, 2, 2).Background("bg1"));
  files.Scene("0002", SceneEntryBuilder(300, 300, 2, 2).Background("nowhere"));
  files.Background("bg1", vdtest::SceneBackgroundJpeg(300, 300), "Pic\\SceneBG4.mrg");
  TVQ_SceneHandle& scene = Make();
  EXPECT_FALSE(scene.Loaded);
  scene.LoadScene("1");
  EXPECT_TRUE(scene.Loaded);
  EXPECT_EQ(scene.BackgroundName, "bg1");
  EXPECT_TRUE(scene.Ground->Decoder.Loaded);
  EXPECT_EQ(scene.Ground->TilesWide, 5);
  scene.LoadScene("2");
  EXPECT_EQ(scene.BackgroundName, "nowhere");
  EXPECT_EQ(scene.Ground->TilesWide, 5) << "an unknown background changes nothing";
}

// The background's name decides, not the scene's: 9900 shifts and sets the bands, 9904 only sets
// the bands, and 9905 and g9900 do neither. The band height is the frame height divided by a
// number that depends on the element's name: 120 stays 120 for 990009, becomes 60 for 990107 and
// 30 for 990123.
TEST_F(SceneLoadTest, TheBandScenesFixUpTheirElements) {
  auto bands = [](const char* background) {
    SceneEntryBuilder e(800, 600, 2, 2);
    e.Background(background);
    e.Element(2, {.name = "990009", .frameHeight = 120, .y = 300});
    e.Element(3, {.name = "990107", .frameHeight = 120});
    e.Element(4, {.name = "990123", .frameHeight = 120});
    e.Element(5, {.name = "990200", .frameHeight = 121});
    e.Element(5, {.name = "990009", .frameHeight = 8, .y = 10});
    return e;
  };
  files.Scene("9900", bands("9900")).Scene("9901", bands("9904")).Scene("9902", bands("9905"));
  files.Scene("9903", bands("g9900"));
  TVQ_SceneHandle& scene = Make();

  scene.LoadScene("9900");
  EXPECT_EQ(scene.Element(2, 0).Y, 280);
  EXPECT_EQ(scene.Element(2, 0).BandHeight, 120);
  EXPECT_EQ(scene.Element(3, 0).BandHeight, 60);
  EXPECT_EQ(scene.Element(4, 0).BandHeight, 30);
  EXPECT_EQ(scene.Element(5, 0).BandHeight, 121);
  // The shift is 20 upwards, and 10 - 20 = -10 is stored in 16 unsigned bits as 65536 - 10.
  EXPECT_EQ(scene.Element(5, 1).Y, 65526) << "the 16-bit position wraps";

  scene.LoadScene("9901");  // background 9904: no shift
  EXPECT_EQ(scene.Element(2, 0).Y, 300);
  EXPECT_EQ(scene.Element(2, 0).BandHeight, 120);
  EXPECT_EQ(scene.Element(4, 0).BandHeight, 30);

  for (const char* other : {"9902", "9903"}) {
    SCOPED_TRACE(other);
    // A load does not reset BandHeight, so in a scene without bands the field may hold a value
    // from an earlier one.
    scene.Element(3, 0).BandHeight = 7;  // left from an earlier scene
    scene.LoadScene(other);
    EXPECT_EQ(scene.Element(2, 0).Y, 300);
    EXPECT_EQ(scene.Element(3, 0).BandHeight, 7);
  }
}

// Two names in layer 3 are moved by fixed amounts: 2100008 by (-60, +20), from (500, 400) to (440,
// 420), and 2100602 by (+7, +2). The neighbouring name 2100603 and the same name in layer 2 serve
// as counterchecks.
TEST_F(SceneLoadTest, TheHouseScenesMoveTwoFurnishingsOfLayer3) {
  auto house = [](const char* background) {
    SceneEntryBuilder e(800, 600, 2, 2);
    e.Background(background);
    e.Element(3, {.name = "2100008", .x = 500, .y = 400});
    e.Element(3, {.name = "2100602", .x = 500, .y = 400});
    e.Element(3, {.name = "2100603", .x = 500, .y = 400});
    e.Element(2, {.name = "2100008", .x = 500, .y = 400});
    return e;
  };
  files.Scene("21000", house("21003")).Scene("22000", house("22006")).Scene("22007", house("22007"));
  files.Scene("21010", house("21010"));
  TVQ_SceneHandle& scene = Make();
  for (const char* name : {"21000", "22000"}) {
    SCOPED_TRACE(name);
    scene.LoadScene(name);
    EXPECT_EQ(scene.Element(3, 0).X, 440);
    EXPECT_EQ(scene.Element(3, 0).Y, 420);
    EXPECT_EQ(scene.Element(3, 1).X, 507);
    EXPECT_EQ(scene.Element(3, 1).Y, 402);
    EXPECT_EQ(scene.Element(3, 2).X, 500);
    EXPECT_EQ(scene.Element(2, 0).X, 500) << "layer 2 keeps its place";
  }
  // 22007 and 21010 are the first ids past the two house ranges, and nothing is moved there.
  for (const char* name : {"22007", "21010"}) {
    scene.LoadScene(name);
    EXPECT_EQ(scene.Element(3, 0).X, 500) << name;
  }
}

// A name must be a plain number within 32 bits or begin with a small g; a leading space, a
// trailing letter, a capital G and eleven digits all fail. The refusal comes before any reset, so
// the stage slot stays shown, unlike after a missing entry.
TEST_F(SceneLoadTest, ANameThatIsNoMapIdNorBattleSceneIsRefused) {
  files.Scene("0001", Marked(1));
  TVQ_SceneHandle& scene = Make();
  scene.LoadScene("1");
  w.ShowStageSlot(1);
  for (const char* name : {"", "12a", "G11314", " 15", "99999999999"}) {
    scene.LoadScene(name);
    EXPECT_EQ(scene.CurrentName, "0001") << name;
  }
  EXPECT_EQ(w.controlBar.StageSlotFlag(1), 1);
}

// A numbered picture archive goes before the unnumbered one, so "both" has the width 3 from Scene5
// and not 5. "old" exists only in the unnumbered archive and is still found, and a name found
// nowhere leaves the element without pixels and does not stop the load.
TEST_F(SceneLoadTest, ElementPicturesComeFromTheNewestPictureArchive) {
  SceneEntryBuilder e(800, 600, 2, 2);
  e.Element(2, {.name = "both"}).Element(2, {.name = "old"}).Element(2, {.name = "none"});
  files.Scene("0001", e);
  files.Picture("both", vdtest::ScenePicture(3, 2, 0x001F), "pic\\Scene5.mrg");
  files.Picture("both", vdtest::ScenePicture(5, 5, 0xF800));
  files.Picture("old", vdtest::ScenePicture(6, 1, 0x07E0));
  TVQ_SceneHandle& scene = Make();
  scene.LoadScene("1");
  EXPECT_EQ(scene.Element(2, 0).Picture->Width, 3);
  EXPECT_EQ(scene.Element(2, 0).Picture->PixelAt(0, 0), 0x001F);
  EXPECT_EQ(scene.Element(2, 1).Picture->Width, 6);
  EXPECT_EQ(scene.Element(2, 2).Picture->Pixels, nullptr);
}

// The same damaged bytes have two outcomes. In a numbered archive the element stays without a
// picture and the next one loads; in the unnumbered one the RangeError leaves LoadScene, so a
// caller has to be ready for it.
TEST_F(SceneLoadTest, ADamagedPictureCostsOnlyItselfInTheNumberedArchivesButEndsTheLoadInTheOldest) {
  SceneEntryBuilder e(800, 600, 2, 2);
  e.Element(2, {.name = "broken"}).Element(2, {.name = "fine"});
  files.Scene("0001", e).Scene("0002", SceneEntryBuilder(800, 600, 2, 2).Element(3, {.name = "bad"}));
  const std::string damaged = vdtest::Pic8EntryStating(4, 4, 1000, "xx");
  files.Picture("broken", damaged, "pic\\Scene12.mrg").Picture("fine", vdtest::ScenePicture(2, 2, 0xFFFF));
  files.Picture("bad", damaged);
  TVQ_SceneHandle& scene = Make();
  scene.LoadScene("1");
  EXPECT_EQ(scene.Element(2, 0).Picture->Pixels, nullptr);
  EXPECT_NE(scene.Element(2, 1).Picture->Pixels, nullptr);
  EXPECT_THROW(scene.LoadScene("2"), vd::RangeError);
}

// SetUp creates the scene for all tests of this group, which then fetch it through w.Scene(). The
// scenes needed are fixed here because the archives are already written when a test body starts.
class ForcedSnowTest : public SceneLoadTest {
 protected:
  void SetUp() override {
    files.Scene("1000", Marked(1)).Scene("10802", Marked(2)).Scene("10830", Marked(3));
    Make();
  }
};

// FSavedWeather holds the player's own switch while snow is forced: 0 for nothing saved, 1 for on,
// 2 for off. The switch is off here, so 2 is saved and FWeatherOn is forced to 1. Were it saved
// again on the next snow map, the forced 1 would replace the player's choice and the snow would
// stay on after leaving.
TEST_F(ForcedSnowTest, TheSnowMapsForceSnowWhileTheItemIsHeldAndRestoreThePlayersSwitchAfterwards) {
  TVQ_SceneHandle& scene = w.Scene();
  w.sceneCtrl.FWeatherOn = 0;
  w.GiveItem(60547, 1);
  // The rule looks at the map the player is on, so the map has to be set before the load. Scene
  // 10805 itself is an alias of 10802.
  w.OnMap(10805);
  scene.LoadScene("10805");
  EXPECT_EQ(w.sceneCtrl.FSavedWeather, 2);
  EXPECT_EQ(w.sceneCtrl.FWeatherOn, 1);
  ASSERT_NE(MapWeather, nullptr);
  EXPECT_EQ(MapWeather->Kind, 1);
  ASSERT_EQ(MapWeather->Elements.size(), 700u) << "a heavy snow";
  EXPECT_EQ(MapWeather->Elements[0].Amount, 3);

  // A second snow map must not take the forced switch for the player's.
  w.OnMap(10830);
  scene.LoadScene("10830");
  EXPECT_EQ(w.sceneCtrl.FSavedWeather, 2);
  scene.LoadScene("10830");  // the same scene again still applies the rule
  EXPECT_EQ(w.sceneCtrl.FSavedWeather, 2);

  w.OnMap(1000);
  scene.LoadScene("1000");
  EXPECT_EQ(w.sceneCtrl.FWeatherOn, 0);
  EXPECT_EQ(w.sceneCtrl.FSavedWeather, 0);
  EXPECT_EQ(MapWeather->Kind, 0) << "the player's own switch (off) again: the snow stops, the manager stays";
}

// All cases load the same scene, 10802, so only the map, the bag and the battle make the
// difference. Maps 10803 and 10853 lie outside the snow maps at either end.
TEST_F(ForcedSnowTest, NoSnowWithoutTheItemOffTheSnowMapsOrInABattle) {
  TVQ_SceneHandle& scene = w.Scene();
  w.sceneCtrl.FWeatherOn = 1;
  struct Case {
    const char* what;
    uint16_t map;
    int items;
    bool battle;
  };
  const Case cases[] = {
      {"no item", 10805, 0, false},
      {"below the maps", 10803, 1, false},
      {"above the maps", 10853, 1, false},
      {"in a battle", 10805, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the first bag, or the item from an earlier case would still count in the next one.
    w.role.FBags[0] = Tvr_Role::TBag{};
    w.GiveItem(60547, c.items);
    w.OnMap(c.map);
    if (c.battle) w.StartBattle(1, 1);
    // Without this the second case would find its scene already loaded and take the short path.
    scene.CurrentName.clear();
    scene.LoadScene("10802");
    w.EndBattle();
    EXPECT_EQ(w.sceneCtrl.FSavedWeather, 0);
    EXPECT_EQ(MapWeather, nullptr);
  }
  // A saved switch is restored on the first load off the snow maps: on.
  w.sceneCtrl.FSavedWeather = 1;
  // Set against the saved value, so that the 1 expected below can only come from the restore.
  w.sceneCtrl.FWeatherOn = 0;
  w.OnMap(1000);
  scene.LoadScene("1000");
  EXPECT_EQ(w.sceneCtrl.FWeatherOn, 1);
  EXPECT_EQ(w.sceneCtrl.FSavedWeather, 0);
}

}  // namespace
