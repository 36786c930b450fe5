// The house interior's object tables, cell geometry, walk grid and object
// pictures, read from fixture files in the data folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "battle/client/qm.h"
#include "features/housing/home_handle.h"
#include "features/housing/ksivo_cache_pic.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/interior_table_writer.h"
#include "support/scene_world.h"
#include "support/temp_dir.h"

namespace interior_tables_test {

using vdtest::PictureRecord;
using vdtest::TemplatePartRecord;
using vdtest::TemplateRecord;

class InteriorTables : public ::testing::Test {
 protected:
  InteriorTables() {
    vr_HomeHandle = &home;
    vr_SivoBuildingNpc = &objects;
  }
  ~InteriorTables() override {
    vr_HomeHandle = nullptr;
    vr_SivoBuildingNpc = nullptr;
    vr_SivoKDraw = nullptr;
  }
  // The drawer over the files written so far, installed in its global.
  TSIVO_KDraw& MakeDrawer() {
    drawer = std::make_unique<TSIVO_KDraw>();
    vr_SivoKDraw = drawer.get();
    return *drawer;
  }
  vdtest::SceneWorld w;
  Ttolv_homeHandle home;
  TSIVO_KBuildingNPC objects;
  std::unique_ptr<TSIVO_KDraw> drawer;
};

TEST_F(InteriorTables, PictureAndTemplateTables) {
  // Two records of id 101 (the later wins), a lifted id, and two stray bytes.
  w.dir.WriteFile("Pic\\Sivo_Kbjs.pkb",
                  vdtest::PictureTableBytes({{101, 0, 1, 3}, {101, 1, 2, 5}, {113, 0, 1, 4}}) + "xy");
  w.dir.WriteFile("pic\\Sivo_Kcbs.pkb",
                  vdtest::TemplateFileBytes(
                      {TemplateRecord{}, TemplateRecord{7, 2, 3, {{443, 0, 0, 1}, {444, -1, 0, 0}, {500, 0, -1, 0}}},
                       TemplateRecord{0, 1, 1, {{501, 0, 0, 0}}, 52}}));
  TSIVO_KDraw& k = MakeDrawer();
  EXPECT_EQ(k.PicInfo(101).AnchorMode, 1);
  EXPECT_EQ(k.PicInfo(101).FrameCount, 2);
  EXPECT_EQ(k.PicInfo(101).Lift, 5);
  EXPECT_EQ(k.PicInfo(113).Lift, 20);
  EXPECT_EQ(k.PicInfo(999).Lift, 3) << "an id without a record takes record 0";

  k.SelectTemplate(1);
  EXPECT_EQ(k.FTemplateId, 1);
  EXPECT_EQ(k.FCategoryFirst, 1);
  EXPECT_EQ(k.FTemplate.Kind, 7);
  EXPECT_EQ(k.FTemplate.Width, 2);
  EXPECT_EQ(k.FTemplate.Depth, 3);
  ASSERT_EQ(k.FTemplate.PartCount, 3);
  EXPECT_EQ(k.FTemplate.Parts[0].PictureId, 444);
  EXPECT_EQ(k.FTemplate.Parts[1].PictureId, 443);
  EXPECT_EQ(k.FTemplate.Parts[1].DX, -1);
  EXPECT_EQ(k.FTemplate.Parts[2].PictureId, 500);
  EXPECT_EQ(k.FTemplate.Parts[2].DY, -1);
  // More than 51 parts, and an id past the file's count, read as empty templates.
  k.SelectTemplate(2);
  EXPECT_EQ(k.FTemplate.PartCount, 0);
  k.SelectTemplate(9);
  EXPECT_EQ(k.FTemplateId, 9);
  EXPECT_EQ(k.FTemplate.PartCount, 0);
  EXPECT_EQ(k.FTemplate.Width, 0);
}

TEST_F(InteriorTables, BadOrMissingTablesLeaveThemEmpty) {
  {
    TSIVO_KDraw& k = MakeDrawer();
    EXPECT_EQ(k.PicInfo(101).Lift, 0);
    k.SelectTemplate(1);
    EXPECT_EQ(k.FTemplate.PartCount, 0);
  }
  std::vector<PictureRecord> tooMany(2002, PictureRecord{7, 0, 0, 9});
  w.dir.WriteFile("Pic\\Sivo_Kbjs.pkb", vdtest::PictureTableBytes(tooMany));
  std::string templates = vdtest::TemplateFileBytes({TemplateRecord{0, 1, 1, {{501, 0, 0, 0}}}});
  w.dir.WriteFile("pic\\Sivo_Kcbs.pkb", templates.substr(0, templates.size() - 3));
  TSIVO_KDraw& k = MakeDrawer();
  EXPECT_EQ(k.PicInfo(7).Lift, 0);
  k.SelectTemplate(0);
  EXPECT_EQ(k.FTemplate.PartCount, 0) << "a file cut short is refused";
  w.dir.WriteFile("pic\\Sivo_Kcbs.pkb", vdtest::Le16(1001) + std::string(4004, '\0'));
  w.dir.WriteFile("Pic\\Sivo_Kbjs.pkb", vdtest::PictureTableBytes({{113, 0, 0, 250}}));
  TSIVO_KDraw& k2 = MakeDrawer();
  EXPECT_EQ(k2.PicInfo(113).Lift, 0) << "a lift past 255 refuses the table";
}

// The tables are data files: they are found under the data root even when
// the program runs from another folder (the installation's own).
TEST_F(InteriorTables, TablesAreReadUnderTheDataRootFromAnyWorkingFolder) {
  w.dir.WriteFile("Pic\\Sivo_Kbjs.pkb", vdtest::PictureTableBytes({{105, 1, 1, 0}}));
  w.dir.WriteFile("pic\\Sivo_Kcbs.pkb",
                  vdtest::TemplateFileBytes({TemplateRecord{}, TemplateRecord{0, 1, 1, {{105, 0, 0, 0}}}}));
  vdtest::TempDir elsewhere;  // the working folder now; DataRoot is set back below
  DataRoot = w.dir.Path();
  TSIVO_KDraw& k = MakeDrawer();
  EXPECT_EQ(k.PicInfo(105).AnchorMode, 1);
  k.SelectTemplate(1);
  EXPECT_EQ(k.FTemplate.PartCount, 1);
}

TEST_F(InteriorTables, Categories) {
  TSIVO_KDraw& k = MakeDrawer();
  struct Row {
    int32_t t;
    uint16_t base;
  };
  for (const Row& r : {Row{1, 1}, Row{4, 1}, Row{5, 5}, Row{72, 69}, Row{73, 73}, Row{74, 73}, Row{75, 75}, Row{77, 77},
                       Row{0, 0}, Row{78, 0}}) {
    EXPECT_EQ(TSIVO_KDraw::CategoryBaseOf(r.t), r.base) << r.t;
    k.SetCategoryOf(r.t);
    EXPECT_EQ(k.FCategoryFirst, r.base) << r.t;
  }
  EXPECT_EQ(k.FCategories[18].Variants, 2);
  EXPECT_EQ(TSIVO_KDraw::CategoryName(21), GBK("围棋盘"));
  w.OnMap(23001);
  EXPECT_EQ(k.CategoryStartOf(10), 9);
  w.OnMap(1000);
  EXPECT_EQ(k.CategoryStartOf(10), 0) << "off the house maps";
}

TEST_F(InteriorTables, CellsAndPixels) {
  // A 960 x 640 grid: cell (0, 0) is centred at (432, -304), x steps down-left, y down-right.
  int32_t x = 0, y = 0;
  TQM::CellCentre(x, y, 0, 0, 0, 0, 960, 640);
  EXPECT_EQ(x, 432);
  EXPECT_EQ(y, -304);
  TQM::CellCentre(x, y, 10, 12, 0, 0, 960, 640);
  EXPECT_EQ(x, 528);
  EXPECT_EQ(y, 48);
  TQM::CellCentre(x, y, 10, 12, -100, -50, 960, 640);
  EXPECT_EQ(x, 428);
  EXPECT_EQ(y, -2);
  struct Row {
    int32_t sx, sy, vx, vy, cx, cy;
  };
  const Row rows[] = {
      {528, 48, 0, 0, 10, 12}, {575, 48, 0, 0, 10, 12},    {528, 63, 0, 0, 10, 12}, {558, 58, 0, 0, 10, 13},
      {498, 58, 0, 0, 11, 12}, {428, -2, 100, 50, 10, 12}, {432, -900, 0, 0, 0, 0},
  };
  // The way back adds its view offset where CellCentre is given the negated view
  // origin: the origin goes in negated.
  for (const Row& r : rows) {
    TQM::ScreenToCell(x, y, r.sx, r.sy, -r.vx, -r.vy, 960, 640);
    EXPECT_EQ(x, r.cx) << r.sx << "," << r.sy;
    EXPECT_EQ(y, r.cy) << r.sx << "," << r.sy;
  }
  TSIVO_KDraw& k = MakeDrawer();
  k.FBlocks.SetRoomSize(1000, 650);  // a 960 x 640 grid
  k.CellToPixel(10, 12, x, y);
  EXPECT_EQ(x, 528);
  EXPECT_EQ(y, 48);
  k.PixelToCell(558, 58, x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 13);
  k.SnapToCell(558, 58, x, y);
  EXPECT_EQ(x, 576);
  EXPECT_EQ(y, 64);
}

TEST_F(InteriorTables, TheWalkGridOfARoom) {
  TSIVO_KDraw& k = MakeDrawer();
  k.FFloorLeft = k.FFloorTop = 10;
  k.FFloorRight = k.FFloorBottom = 22;
  k.FRoomKind = 1;
  w.OnMap(23003);
  home.FDoor2 = 1;
  RPlacedObject chest;
  chest.TemplateId = 9;
  chest.CellX = 20;
  chest.CellY = 22;
  chest.Layer = 1;
  chest.Width = 2;
  chest.Depth = 3;
  RPlacedObject rug = chest;
  rug.CellX = rug.CellY = 12;
  rug.Layer = 0;
  objects.Record(TSIVO_KBuildingNPC::SlotOfMap(23003), 0) = chest;
  objects.Record(TSIVO_KBuildingNPC::SlotOfMap(23003), 1) = rug;
  k.RebuildBlockMap();
  EXPECT_FALSE(k.IsCellBlocked(24, 22)) << "the door, outside the floor";
  EXPECT_FALSE(k.IsCellBlocked(16, 24)) << "the open upstairs door";
  EXPECT_TRUE(k.IsCellBlocked(0, 0));
  EXPECT_TRUE(k.IsCellBlocked(-1, 5));
  EXPECT_TRUE(k.IsCellBlocked(300, 5));
  EXPECT_TRUE(k.IsCellBlocked(5, 300));
  for (int32_t cx = 18; cx <= 21; ++cx)
    for (int32_t cy = 19; cy <= 22; ++cy)
      EXPECT_EQ(k.IsCellBlocked(cx, cy), cx >= 19 && cx <= 20 && cy >= 20) << cx << "," << cy;
  EXPECT_FALSE(k.IsCellBlocked(12, 12)) << "a rug blocks nothing";
  home.FDoor2 = 2;
  k.RebuildBlockMap();
  EXPECT_TRUE(k.IsCellBlocked(16, 24));

  // While arranging the stairs' cells are kept free of furniture.
  objects.Slot(TSIVO_KBuildingNPC::kEditSlot).fill(RPlacedObject{});
  w.OnMap(23001);
  k.FFloorRight = k.FFloorBottom = 30;
  k.RebuildEditBlockMap();
  EXPECT_TRUE(k.IsCellBlocked(17, 24));
  EXPECT_FALSE(k.IsCellBlocked(19, 20));

  // A low town first floor with the door closed: the walls and ten stair cells.
  k.FFloorLeft = k.FFloorTop = 0;
  k.FFloorRight = k.FFloorBottom = 5;
  k.FRoomKind = 5;
  w.OnMap(24001);
  k.RebuildBlockMap();
  EXPECT_FALSE(k.IsCellBlocked(28, 23));
  EXPECT_FALSE(k.IsCellBlocked(12, 21));
  EXPECT_TRUE(k.IsCellBlocked(11, 20));
  // Its second floor changes no door cells.
  w.OnMap(24002);
  k.RebuildBlockMap();
  EXPECT_TRUE(k.IsCellBlocked(28, 23));
  EXPECT_FALSE(k.IsCellBlocked(5, 5));

  // Footprints past the bitmap are ignored.
  k.SetCell(-1, 5, 0);
  k.SetCell(400, 5, 0);
  k.SetCell(303, 300, 0);
  EXPECT_TRUE(k.IsCellBlocked(-1, 5));
}

TEST_F(InteriorTables, PictureSlotsAreReusedInTurn) {
  EXPECT_EQ(TKSIVO_CachePic::PictureName(123), "t00123");
  EXPECT_EQ(TKSIVO_CachePic::PictureName(123456), "t123456");
  TKSIVO_CachePic& cache = MakeDrawer().Pictures();
  for (uint16_t id = 1; id <= 150; ++id) EXPECT_EQ(cache.GetSlot(id), id - 1);
  EXPECT_EQ(cache.GetSlot(40), 39) << "a cached picture keeps its slot";
  EXPECT_EQ(cache.GetSlot(151), 0);
  EXPECT_EQ(cache.GetSlot(152), 1);
  EXPECT_EQ(cache.SlotPicture(0), 151);
}

TEST_F(InteriorTables, ArrangementBlitsPixelByPixel) {
  // A 2 x 2 sprite with one transparent pixel.
  w.dir.WriteFile("pic\\HomeObj.mrg",
                  vdtest::ArchiveWriter().Add("t00101", vdtest::Pixels8(2, 2, {0x0001, 0, 0x0802, 0x1000})).Build());
  w.dir.WriteFile("Pic\\Sivo_Kbjs.pkb", vdtest::PictureTableBytes({{200, 0, 3, 0}, {101, 0, 1, 0}}));
  TSIVO_KDraw& k = MakeDrawer();
  k.FBlocks.SetRoomSize(960, 640);
  w.sceneCtrl.FSceneKind = 9;
  // Cell (10, 12) is centred at (528, 48): the picture stands on the lower
  // corner (top 48 - 2 + 16) with its left edge 48 left of the centre.
  struct Row {
    uint8_t checker, tint;
    std::array<uint16_t, 4> pixels;  // (480, 62), (481, 62), (480, 63), (481, 63)
  };
  const Row rows[] = {
      {0, 0, {0x0001, 0x7777, 0x0802, 0x1000}}, {0, 1, {0x5001, 0x7777, 0x5802, 0x6000}},
      {0, 8, {0x5001, 0x7777, 0x5802, 0x6000}}, {1, 0, {0x0001, 0x7777, 0x7777, 0x1000}},
      {1, 8, {0x5001, 0x7777, 0x7777, 0x6000}}, {2, 0, {0x7777, 0x7777, 0x7777, 0x7777}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.checker * 10 + r.tint);
    w.ClearBackBuffer(0x7777);
    k.DrawPieceChecked(0, 0, 10, 12, 101, 1, r.checker, r.tint, 0);
    EXPECT_EQ(BackBuffer.Row(62)[480], r.pixels[0]);
    EXPECT_EQ(BackBuffer.Row(62)[481], r.pixels[1]);
    EXPECT_EQ(BackBuffer.Row(63)[480], r.pixels[2]);
    EXPECT_EQ(BackBuffer.Row(63)[481], r.pixels[3]);
  }

  // Three frames, each shown for two drawn frames from the piece's own phase.
  k.FPhases[0] = 0;
  std::vector<uint8_t> phases;
  for (uint8_t frame = 0; frame < 6; ++frame) {
    k.FFrameCounter = frame;
    k.FPieceCounter = 0;
    k.DrawPieceChecked(0, 0, 10, 12, 200, 1, 0, 0, 0);
    phases.push_back(k.FPhases[0]);
  }
  EXPECT_EQ(phases, (std::vector<uint8_t>{1, 1, 2, 2, 0, 0}));
  EXPECT_EQ(k.FPieceCounter, 1);
}

TEST_F(InteriorTables, AWidePictureAndTheNudges) {
  std::vector<uint16_t> wide(120 * 2, 0x001F);
  w.dir.WriteFile("pic\\HomeObj.mrg", vdtest::ArchiveWriter()
                                          .Add("t00301", vdtest::Pixels8(120, 2, wide))
                                          .Add("t00401", vdtest::Pixels8(2, 2, {1, 1, 1, 1}))
                                          .Build());
  w.dir.WriteFile("Pic\\Sivo_Kbjs.pkb", vdtest::PictureTableBytes({{7, 1, 0, 0}, {301, 0, 1, 0}}));
  TSIVO_KDraw& k = MakeDrawer();
  k.FBlocks.SetRoomSize(960, 640);
  w.sceneCtrl.FSceneKind = 9;
  w.ClearBackBuffer(0x7777);
  // Picture 301: anchor 0 and 120 wide, so 60 + 48 left of the centre; nudged (+10, +15).
  k.DrawPieceChecked(0, 0, 10, 12, 301, 1, 0, 0, 0);
  EXPECT_EQ(BackBuffer.Row(62 + 15)[528 - 108 + 10], 0x001F);
  EXPECT_EQ(BackBuffer.Row(62 + 15)[528 - 108 + 9], 0x7777);
  // Picture 401 has no record (anchor of record 0, mode 1: at the centre) and is nudged (+5, 0).
  k.DrawPieceChecked(0, 0, 10, 12, 401, 1, 0, 0, 0);
  EXPECT_EQ(BackBuffer.Row(62)[533], 1);
  EXPECT_EQ(BackBuffer.Row(62)[532], 0x7777);
}

TEST_F(InteriorTables, AStandingPieceBeforeTheOwnManIsCheckered) {
  std::vector<uint16_t> tall(4 * 20, 0x001F);
  w.dir.WriteFile("pic\\HomeObj.mrg", vdtest::ArchiveWriter().Add("t00101", vdtest::Pixels8(4, 20, tall)).Build());
  TSIVO_KDraw& k = MakeDrawer();
  k.FBlocks.SetRoomSize(960, 640);
  w.sceneCtrl.FSceneKind = 8;
  // Cell (10, 12): the picture covers x 480..483 and y 44..53 (its lowest
  // ten rows are the floor it stands on).
  struct Row {
    int32_t manX, manY;
    uint8_t list;
    int32_t object;
    bool checkered;
  };
  const Row rows[] = {
      {481, 50, 1, 3, true},   // standing in front of the own man
      {481, 60, 1, 3, true},   // the next piece of the same object too
      {481, 60, 1, 4, false},  // another object
      {481, 50, 0, 5, false},  // a floor piece never
      {470, 50, 1, 6, false},  // the man beside it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.object);
    w.men.MyRole->PlaceAt(r.manX, r.manY, 4);
    w.ClearBackBuffer(0x7777);
    k.DrawPieceChecked(0, 0, 10, 12, 101, r.list, 0, 0, r.object);
    EXPECT_EQ(BackBuffer.Row(44)[480], 0x001F);
    EXPECT_EQ(BackBuffer.Row(44)[481], r.checkered ? 0x7777 : 0x001F);
  }
}

}  // namespace interior_tables_test
