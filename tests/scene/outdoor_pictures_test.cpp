// The placed pictures of the outdoor map: the picture cache and its byte
// budget, animation frames, the gathering-work pictures and the work and
// child picks, probed on the back buffer and the drawer's hover fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "app/stage_ctrl.h"
#include "base/frame_tick.h"
#include "resources/plain_pic.h"
#include "support/outdoor_draw_fixtures.h"
#include "support/outdoor_map_writer.h"
#include "support/people_world.h"
#include "support/temp_dir.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/items/list_window_actions.h"
#include "windows/items/marn_form.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_work.h"

namespace {

using vdtest::FramedEntry;
using vdtest::KeldComRecord;
using vdtest::OutdoorFiles;
using vdtest::OutdoorMapBuilder;

constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kYellow = 0xFFE0, kCyan = 0x07FF, kGrey = 0x8410;

KeldComRecord Picture(int32_t number, const std::string& name, int32_t id, uint16_t w = 48, uint16_t h = 48,
                      uint8_t frames = 255, uint8_t delay = 0) {
  KeldComRecord r;
  r.number = number;
  r.fileName = name + ".bmp";
  r.pictureId = id;
  r.width = w;
  r.height = h;
  r.frameCount = frames;
  r.frameDelay = delay;
  return r;
}

class OutdoorPictures : public ::testing::Test {
 protected:
  OutdoorPictures() : oldMenus_(MenuHandler), oldCursor_(vr_Cursor) {
    MenuHandler = &menus;
    vr_Cursor = &cursor;
    world.AddOwnMan(7).NowMap = 1000;
  }
  ~OutdoorPictures() override {
    MenuHandler = oldMenus_;
    vr_Cursor = oldCursor_;
  }

  TKeld_Draw& Load(OutdoorFiles files, const OutdoorMapBuilder& map, const std::string& name = "1000") {
    files.Map(name, map);
    files.WriteTo(dir);
    UpdateFrameTick();
    draw = std::make_unique<TKeld_Draw>();
    draw->SetPictureBudget(3145728);
    draw->LoadMap(name);
    return *draw;
  }
  void Frame(int32_t X = 0, int32_t Y = 0) {
    world.Frame();
    draw->DrawFrame(X, Y, depth);
  }
  void Mouse(int32_t x, int32_t y) {
    menus.FMouseX = x;
    menus.FMouseY = y;
  }
  static uint16_t At(int32_t x, int32_t y) { return BackBuffer.PixelAt(x, y); }

  vdtest::PeopleWorld world;
  vdtest::TempDir dir;
  Tvr_MenuHandler menus;
  Tvr_Cursor cursor;
  std::unique_ptr<TKeld_Draw> draw;
  std::vector<int32_t> depth;

 private:
  Tvr_MenuHandler* oldMenus_;
  Tvr_Cursor* oldCursor_;
};

TEST_F(OutdoorPictures, TheBudgetFreesTheOldestSlotsAndAPictureIsLoadedAgain) {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  const uint16_t colours[4] = {kRed, kGreen, kBlue, kYellow};
  std::vector<KeldComRecord> records;
  OutdoorMapBuilder map(30, 20);
  for (int k = 0; k < 4; ++k) {
    const std::string name = "p" + std::to_string(k);
    records.push_back(Picture(k + 1, name, 101 + k));
    f.Add("pic\\Keld_Com.mrg", name, FramedEntry(48, 48, {colours[k]}));
    map.Place(0, static_cast<uint32_t>(k + 1), 1 + 2 * k, 1);
  }
  f.Catalogue(records);
  Load(f, map);
  // Two 48 x 48 pictures (4,608 bytes each) fit, a third does not.
  draw->SetPictureBudget(10000);
  Frame();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(At((1 + 2 * k) * 48 + 5, 48 + 5), colours[k]) << k;
  std::vector<int32_t> ids;
  for (const auto& slot : draw->PictureCache) ids.push_back(slot.Id);
  EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 5), (std::vector<int32_t>{-1, -1, 103, 104, -1}));
  EXPECT_EQ(draw->NextCacheSlot, 4);
  EXPECT_EQ(draw->PictureCache[0].Picture->Pixels, nullptr);
  // Needed again: each is loaded again into the next slot, the oldest going.
  Frame();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(At((1 + 2 * k) * 48 + 5, 48 + 5), colours[k]) << k;
  ids.clear();
  for (const auto& slot : draw->PictureCache) ids.push_back(slot.Id);
  EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 9),
            (std::vector<int32_t>{-1, -1, -1, -1, -1, -1, 103, 104, -1}));
  // Within the budget nothing goes.
  draw->SetPictureBudget(3145728);
  Frame();
  Frame();
  int used = 0;
  for (const auto& slot : draw->PictureCache) used += slot.Id != -1;
  EXPECT_EQ(used, 4);
}

TEST_F(OutdoorPictures, StillPicturesAndMissingPictures) {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  f.Add("pic\\Keld_Com.mrg", "still", FramedEntry(48, 48, {kRed, kBlue}));
  // A newer archive's picture of the same name wins.
  f.Add("pic\\Keld_Com7.mrg", "still", FramedEntry(48, 48, {kCyan, kBlue}));
  f.Catalogue({Picture(1, "still", 300), Picture(2, "missing", 301)});
  OutdoorMapBuilder map(30, 20);
  map.Place(0, 1, 2, 2).Place(0, 2, 5, 2).Place(0, 6000, 8, 2);  // 6000: no catalogue index
  Load(f, map);
  for (int n = 0; n < 30; ++n) {
    Frame();
    ASSERT_EQ(At(96 + 5, 96 + 47), kCyan) << n;
    ASSERT_NE(At(96 + 5, 96 + 48), kBlue) << n;
    ASSERT_EQ(draw->Catalogue[1].SourceRect, Rect(0, 0, 48, 48));
  }
  // The missing picture takes its slot but nothing is drawn.
  EXPECT_EQ(draw->PictureCache[1].Id, 301);
  EXPECT_EQ(draw->PictureCache[1].Picture->Pixels, nullptr);
  EXPECT_NE(At(5 * 48 + 5, 96 + 5), kCyan);
}

TEST_F(OutdoorPictures, AnimatedFramesStepByTheirDrawPositionsDelay) {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  f.Add("pic\\Keld_Com.mrg", "still", FramedEntry(48, 48, {kGrey}));
  const std::vector<uint16_t> frames = {kRed, kGreen, kBlue, kYellow};
  f.Add("pic\\Keld_Com.mrg", "anim", FramedEntry(48, 48, frames));
  f.Catalogue({Picture(1, "still", 300), Picture(2, "anim", 302, 48, 48, 4, 3)});
  OutdoorMapBuilder map(30, 20);
  for (int k = 0; k < 5; ++k) map.Place(0, 1, k, 0);
  map.Place(0, 2, 3, 3);  // the sixth drawn: draw index 5
  Load(f, map);
  draw->DelayTable[5] = 2;  // delay 2 + 3
  draw->PhaseTable[5] = 0;
  for (int n = 0; n < 21; ++n) {
    Frame();
    // The phase moves on the frames whose counter + 1 is a multiple of 5.
    const int expected = (n + 1) / 5 % 4;
    ASSERT_EQ(At(3 * 48 + 5, 3 * 48 + 5), frames[static_cast<size_t>(expected)]) << n;
  }
}

TEST(OutdoorPictureFrames, DelaysOfZeroOrLessBecomeTwoAndAFrameCountOfZeroKeepsTheRectangle) {
  vdtest::TempDir dir;
  vdtest::OutdoorDrawFiles().WriteTo(dir);
  TKeld_Draw d;
  TKeld_Com e;
  e.Width = 5;
  e.Height = 10;
  e.FrameCount = 2;
  e.FrameDelay = 253;  // -3 as a signed byte
  e.SourceRect = Rect(0, 0, 5, 10);
  d.DelayTable[7] = 1;
  d.PhaseTable[7] = 0;
  d.FrameCounter = 0;
  e.StepFrame(d, 7 + 1024);  // positions repeat every 1,024
  EXPECT_EQ(e.SourceRect, Rect(0, 0, 5, 10)) << "(0 + 1) mod 2 is not 0";
  d.FrameCounter = 1;
  e.StepFrame(d, 7);
  EXPECT_EQ(e.SourceRect, Rect(0, 10, 5, 20));
  e.FrameCount = 0;
  e.StepFrame(d, 7);
  EXPECT_EQ(e.SourceRect, Rect(0, 10, 5, 20));
}

// A tree whose top-left quarter is transparent, a rock and a fishing spot,
// all on tile (2, 2), and a plain picture.
OutdoorFiles PickFiles() {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  f.Add("pic\\Keld_Com.mrg", "tree", FramedEntry(96, 96, {kGreen}, Rect(0, 0, 48, 48)));
  f.Add("pic\\Keld_Com.mrg", "rock", FramedEntry(96, 96, {kGrey}));
  f.Add("pic\\Keld_Com.mrg", "fish", FramedEntry(96, 96, {kBlue}));
  f.Add("pic\\Keld_Com.mrg", "plain", FramedEntry(96, 96, {kRed}));
  f.Catalogue({Picture(1, "tree", 3545, 96, 96), Picture(2, "rock", 3555, 96, 96), Picture(3, "fish", 3558, 96, 96),
               Picture(4, "plain", 200, 96, 96)});
  return f;
}

TEST_F(OutdoorPictures, TheFirstWorkPictureUnderTheMouseWinsAndTransparentPixelsDoNotPick) {
  OutdoorMapBuilder map(30, 20);
  map.Place(0, 1, 2, 2).Place(0, 2, 2, 2).Place(0, 3, 2, 2);
  Load(PickFiles(), map);
  draw->WorkPick = true;
  Mouse(96 + 10, 96 + 10);  // on the tree's transparent quarter
  Frame();
  EXPECT_EQ(draw->HoverWorkKind, 3) << "the rock, not the tree, nor the fishing spot after it";
  EXPECT_EQ(draw->HoverObject, 2);
  Mouse(96 + 60, 96 + 60);  // on the tree itself
  Frame();
  EXPECT_EQ(draw->HoverWorkKind, 1);
  EXPECT_EQ(draw->HoverObject, 1);
  // Off every picture: nothing, and the last hit object stays.
  Mouse(400, 400);
  Frame();
  EXPECT_EQ(draw->HoverWorkKind, -1);
  EXPECT_EQ(draw->HoverObject, 1);
}

TEST_F(OutdoorPictures, AHitWithoutAWorkKindLeavesTheTestOpen) {
  OutdoorMapBuilder map(30, 20);
  map.Place(0, 4, 2, 2).Place(0, 3, 2, 2);
  Load(PickFiles(), map);
  draw->WorkPick = true;
  Mouse(96 + 10, 96 + 10);
  Frame();
  EXPECT_EQ(draw->HoverWorkKind, 2);
  EXPECT_EQ(draw->HoverObject, 2);
  // Without the work pick nothing is picked.
  draw->WorkPick = false;
  draw->HoverObject = 0;
  Frame();
  EXPECT_EQ(draw->HoverWorkKind, -1);
  EXPECT_EQ(draw->HoverObject, 0);
}

TEST_F(OutdoorPictures, TheChildPickSetsTheCursorAndTheChildsWork) {
  OutdoorMapBuilder map(30, 20);
  map.Place(0, 1, 2, 2);
  Load(PickFiles(), map);
  world.children.FWorkKind = 3;
  draw->ChildPick = true;
  draw->ChildPickValue = -1;
  Mouse(96 + 10, 96 + 10);  // transparent
  Frame();
  EXPECT_EQ(cursor.Kind, 64);
  EXPECT_EQ(draw->ChildPickValue, -1);
  EXPECT_FALSE(draw->ChildPicked);
  Mouse(96 + 60, 96 + 60);
  Frame();
  EXPECT_EQ(cursor.Kind, 67);
  EXPECT_TRUE(draw->ChildPicked);
  EXPECT_EQ(draw->ChildPickValue, 3);
  EXPECT_EQ(draw->HoverWorkKind, 1);
  EXPECT_EQ(draw->HoverObject, 1);
}

// The child menu's work command arms the work-place pick; a right click
// through the window manager cancels it, beside a work place (cursor 64) or
// over one (cursor 67), and the next frame over a work picture neither marks
// it nor shows a pick cursor.
// The game's input routing over the fixture: a stage controller at the game
// stage (not the program's, so it frees nothing) and the map as the outdoor
// map of the scene.
struct OutdoorClickRouting {
  OutdoorClickRouting(Tvr_MenuHandler& Menus, TKeld_Draw& Draw) : menus(Menus) {
    vr_StageCtrl = &stage;
    stage.Stage = 3;
    menus.World = &input;
    vr_KeldDraw = &Draw;
  }
  ~OutdoorClickRouting() {
    vr_KeldDraw = nullptr;
    menus.World = nullptr;
    vr_StageCtrl = nullptr;
  }
  Tvr_MenuHandler& menus;
  Tvr_StageCtrl stage;
  Tvr_GameInputWorld input;
};

TEST_F(OutdoorPictures, ARightClickEndsTheChildsWorkPlacePick) {
  for (const int32_t over : {0, 1}) {
    SCOPED_TRACE(over ? "over the work place" : "beside it");
    OutdoorMapBuilder map(30, 20);
    map.Place(0, 1, 2, 2);
    Load(PickFiles(), map);
    OutdoorClickRouting routing(menus, *draw);
    TMarn_Form childMenu;
    ChildWorkChoose(childMenu, 1);
    ASSERT_TRUE(draw->ChildPick);
    ASSERT_EQ(cursor.PickPending, 1);
    const int32_t x = over ? 96 + 60 : 96 + 10, y = x;
    Mouse(x, y);
    Frame();
    ASSERT_EQ(cursor.Kind, over ? 67 : 64);
    menus.MouseDown(platform::MouseButton::Right, 0, x, y);
    menus.MouseUp(platform::MouseButton::Right, 0, x, y);
    EXPECT_FALSE(draw->ChildPick);
    Mouse(96 + 60, 96 + 60);
    Frame();
    EXPECT_EQ(cursor.Kind, 0);
    EXPECT_FALSE(draw->ChildPicked);
    EXPECT_EQ(draw->ChildPickValue, -1);
  }
}

TEST_F(OutdoorPictures, AFarmPlotShowsItsStageAndProduceInsteadOfItsPicture) {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  f.Add("pic\\Keld_Com.mrg", "field", FramedEntry(48, 48, {kGrey}));
  f.Add("pic\\Keld_Com.mrg", "farm3", FramedEntry(20, 20, {kRed}));
  f.Add("pic\\Keld_Com.mrg", "My", FramedEntry(10, 10, {kYellow}));
  f.Add("pic\\workpic2.mrg", "55030", FramedEntry(10, 10, {kCyan}));
  f.Catalogue({Picture(1, "field", 3544)});
  OutdoorMapBuilder map(30, 20);
  map.Place(0, 1, 2, 2).Place(0, 1, 5, 2).Place(0, 1, 8, 2);  // plots 1, 2 and 3
  world.men.MyRole->NowMap = 9501;
  Load(f, map, "9501");
  ASSERT_NE(Keld_Work, nullptr);
  Keld_Work->FPlots[0] = {7, 44202, 3, 0};
  Keld_Work->FPlots[1] = {7, 55030, 18, 0};  // no stage picture for 18
  Keld_Work->FPlots[2] = {7, 55030, 0, 0};   // empty
  Frame();
  EXPECT_EQ(At(96, 96), kRed);
  EXPECT_EQ(At(96 + 24, 96), kYellow);
  EXPECT_NE(At(96 + 30, 96 + 30), kGrey) << "the plot's own picture is not drawn";
  EXPECT_EQ(At(5 * 48 + 30, 96 + 30), kGrey);
  EXPECT_EQ(At(8 * 48 + 30, 96 + 30), kGrey);
  // Produce from the numbered work pictures: 55030 is entry 9 of pic\workpic2.mrg.
  Keld_Work->FPlots[1].State = 3;
  Frame();
  EXPECT_EQ(At(5 * 48 + 24, 96), kCyan);
}

TEST_F(OutdoorPictures, ATreeWithoutWoodShowsTheStump) {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  f.Add("pic\\Keld_Com.mrg", "tree", FramedEntry(48, 48, {kGreen}));
  f.Add("pic\\Keld_Com.mrg", "KTree", FramedEntry(16, 16, {kRed}));
  f.Add("pic\\Keld_Com.mrg", "KSTree", FramedEntry(16, 16, {kYellow}));
  f.Catalogue({Picture(1, "tree", 3545), Picture(2, "tree", 3548)});
  OutdoorMapBuilder map(170, 70);
  // Tile (160, 60) is pixel (7680, 2880), inside tree area 1 of map 1000.
  map.Place(0, 1, 160, 60).Place(0, 2, 150, 60);
  Load(f, map);
  ASSERT_NE(Keld_Work, nullptr);
  Keld_Work->FTreeSpots[0] = 1;
  // View (7480, 2680): the tree lies at screen (200, 200); the small tree at (-280, 200).
  Frame(7480, 2680);
  EXPECT_EQ(At(205, 205), kGreen);
  EXPECT_NE(At(248 + 2, 344 + 2), kRed);
  Keld_Work->FTreeSpots[0] = 0;
  Frame(7480, 2680);
  EXPECT_NE(At(205, 205), kGreen);
  EXPECT_EQ(At(248 + 2, 344 + 2), kRed);
  // Outside every chopping area: the small stump at (X + 48, Y + 144).
  Frame(7480 - 480, 2680);
  EXPECT_EQ(At(200 + 48 + 2, 200 + 144 + 2), kYellow);
}

TEST_F(OutdoorPictures, DugOutOreShowsStonesAndFishedOutSpotsDisappear) {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  f.Add("pic\\Keld_Com.mrg", "ore", FramedEntry(48, 48, {kGrey}));
  f.Add("pic\\Keld_Com.mrg", "fish", FramedEntry(48, 48, {kBlue}));
  f.Add("pic\\Keld_Com.mrg", "DropStone", FramedEntry(16, 16, {kRed}));
  f.Catalogue({Picture(1, "ore", 3556), Picture(2, "fish", 3560)});
  OutdoorMapBuilder map(160, 100);
  // Tile (152, 24) lies in rock area 1 of map 1000, tile (135, 88) in water area 1.
  map.Place(0, 1, 152, 24).Place(0, 2, 135, 88);
  Load(f, map);
  ASSERT_NE(Keld_Work, nullptr);
  const int32_t oreView[2] = {152 * 48 - 200, 24 * 48 - 200};
  const int32_t fishView[2] = {135 * 48 - 200, 88 * 48 - 200};
  Keld_Work->FRockSpots[0] = 1;
  Keld_Work->FWaterSpots[0] = 1;
  Frame(oreView[0], oreView[1]);
  EXPECT_EQ(At(205, 205), kGrey);
  EXPECT_NE(At(202, 226), kRed);
  Frame(fishView[0], fishView[1]);
  EXPECT_EQ(At(205, 205), kBlue);
  Keld_Work->FRockSpots[0] = 0;
  Keld_Work->FWaterSpots[0] = 0;
  Frame(oreView[0], oreView[1]);
  EXPECT_EQ(At(202, 226), kRed) << "the stones 24 pixels down";
  EXPECT_NE(At(205, 205), kGrey);
  Frame(fishView[0], fishView[1]);
  EXPECT_NE(At(205, 205), kBlue);
  // Off the outdoor scene kinds the work state is not consulted.
  world.scene.FSceneKind = 1;
  Frame(oreView[0], oreView[1]);
  EXPECT_EQ(At(205, 205), kGrey);
  Frame(fishView[0], fishView[1]);
  EXPECT_EQ(At(205, 205), kBlue);
}

TEST_F(OutdoorPictures, TheFourListsAndTheirWindows) {
  OutdoorFiles f = vdtest::OutdoorDrawFiles();
  f.Add("pic\\Keld_Com.mrg", "a", FramedEntry(48, 48, {kRed}));
  f.Add("pic\\Keld_Com.mrg", "b", FramedEntry(48, 48, {kBlue}));
  KeldComRecord anchored = Picture(2, "b", 401);
  anchored.anchorX = 10;
  anchored.anchorY = 20;
  f.Catalogue({Picture(1, "a", 400), anchored});
  OutdoorMapBuilder map(80, 60);
  // List 1 around the view (40, 30): rows 25 .. 30 + 13 + 12, columns 30 .. 40 + 19 + 10.
  map.Place(1, 1, 30, 25).Place(1, 1, 29, 25).Place(1, 1, 69, 55).Place(1, 1, 70, 55).Place(1, 1, 35, 24);
  map.Place(2, 1, 42, 32).Place(3, 2, 43, 32);
  Load(f, map);
  Frame(40 * 48, 30 * 48);
  EXPECT_EQ(depth, (std::vector<int32_t>{0, 2}));
  draw->DrawUpperObjects();
  draw->DrawTopObjects();
  EXPECT_EQ(At(96 + 5, 96 + 5), kRed);
  // Anchored 10 left and 20 up of its tile.
  EXPECT_EQ(At(3 * 48 - 10, 2 * 48 - 20), kBlue);
  EXPECT_NE(At(3 * 48 - 11, 2 * 48 - 20), kBlue);
  // A list-1 placement drawn among the depth-sorted objects.
  EXPECT_FALSE(draw->DrawPlacement(40 * 48, 30 * 48, 0, 0));
  EXPECT_FALSE(draw->DrawPlacement(40 * 48, 30 * 48, 99, 0)) << "no such record";
  draw->Placements[1][0] = {1, 41, 31};
  EXPECT_FALSE(draw->DrawPlacement(40 * 48, 30 * 48, 0, 0));
  EXPECT_EQ(At(48 + 5, 48 + 5), kRed);
}

}  // namespace
