// The map's drawing passes: what each scene kind queues and draws, the depth
// keys of the map's own pieces and the ship view's element rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/outdoor_map_writer.h"
#include "support/people_world.h"
#include "support/temp_dir.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"

namespace {

TEST(MapPasses, KindsWithoutAMapDrawNothingButClearThePendingItem) {
  vdtest::PeopleWorld w;
  Tvr_MapCtrl& camera = w.Camera();
  int pending = 0;
  for (uint8_t kind : {2, 3, 4, 5, 7, 9, 10, 11}) {
    w.scene.FSceneKind = kind;
    // A queued entry and a set pending pointer come before each Draw, so the zero count and the
    // null pointer checked after it show that Draw cleared both, not that they were empty from the
    // start.
    camera.AddToDrawList(nullptr, 1, 0, 0);
    camera.FPendingItem = &pending;
    camera.Draw();
    EXPECT_EQ(camera.FDrawCount, 0) << int{kind};
    EXPECT_EQ(camera.FPendingItem, nullptr) << int{kind};
  }
}

TEST(MapPasses, TileMapPicturesSortAmongMenByTheirTile) {
  vdtest::PeopleWorld w;
  vdtest::TempDir data;
  // Both pictures stand in row 3, and the one in the higher column is placed first, so that the
  // order of the records and the order of drawing differ.
  vdtest::OutdoorFiles()
      .Map("1000", vdtest::OutdoorMapBuilder(20, 20).Place(1, 1, 5, 3).Place(1, 1, 2, 3))
      .WriteTo(data);
  TKeld_Draw drawer;
  drawer.LoadMap("1000");
  vr_KeldDraw = &drawer;
  Tvr_Man& own = w.AddOwnMan(42);
  own.NowMap = 1000;
  own.SetX(5 * 48 + 10);  // right of the picture at column 5
  own.SetY(4 * 48);       // on the depth line below row 3
  Tvr_Man& left = w.AddManAt(43, 5 * 48 - 1, 4 * 48);
  Tvr_MapCtrl& camera = w.Camera();
  camera.Draw();
  struct Expected {
    TDrawClass cls;
    int32_t keyX, keyY;
    const void* obj;
  };
  // All four entries share KeyY 192, so KeyX alone orders them: 96, 239, 240, 250. A picture in
  // row 3 takes (3 + 1) * 48 = 192, the lower edge of its tile, which is why men at y = 4 * 48 tie
  // with it.
  const std::vector<Expected> expected = {{TDrawClass::Piece, 2 * 48, 192, nullptr},
                                          {TDrawClass::Man, 5 * 48 - 1, 192, &left},
                                          {TDrawClass::Piece, 5 * 48, 192, nullptr},
                                          {TDrawClass::Man, 5 * 48 + 10, 192, &own}};
  ASSERT_EQ(camera.FDrawCount, static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const TDrawEntry& e = camera.DrawEntry(static_cast<int32_t>(i));
    EXPECT_EQ(e.Class, expected[i].cls) << i;
    EXPECT_EQ(e.KeyX, expected[i].keyX) << i;
    EXPECT_EQ(e.KeyY, expected[i].keyY) << i;
    EXPECT_EQ(e.Obj, expected[i].obj) << i;
  }
  // The pieces carry their list-1 record.
  EXPECT_EQ(camera.DrawEntry(0).Element, 1);
  // Column 5 was placed first and keeps record 0, though it is drawn after record 1.
  EXPECT_EQ(camera.DrawEntry(2).Element, 0);
  // The hovered thing's class is read back from the list.
  EXPECT_EQ(camera.ClassOfDrawn(&own), TDrawClass::Man);
  // An address that was never queued matches no entry and gives Other.
  EXPECT_EQ(camera.ClassOfDrawn(&data), TDrawClass::Other);
  vr_KeldDraw = nullptr;
}

TEST(MapPasses, ShipViewElementCodes) {
  struct Row {
    int32_t code;
    uint8_t panel;
    bool drawn;
    uint8_t mode;
  };
  // The rows sit on both sides of the range ends: 199 gives mode 1 and 200 gives mode 0, 299 is
  // drawn and 300 is not. Codes 2, 6, 7 and 18 appear twice, drawn with one panel and left out
  // with another.
  const std::vector<Row> rows = {
      {6, 3, true, 0},   {6, 2, false, 0},  {350, 3, false, 0}, {300, 0, false, 0}, {107, 0, true, 6},
      {150, 0, true, 1}, {199, 5, true, 1}, {200, 0, true, 0},  {299, 0, true, 0},  {7, 4, true, 0},
      {7, 3, false, 0},  {18, 5, true, 0},  {18, 6, false, 0},  {19, 6, true, 0},   {1, 2, true, 0},
      {2, 2, true, 0},   {2, 0, false, 0},  {0, 0, true, 0},    {42, 1, true, 0},   {-1, 0, false, 0},
  };
  for (const Row& r : rows) {
    // No row expects 99, so a drawn row passes only when the call has written the mode. For a row
    // that is not drawn the mode is not checked.
    uint8_t mode = 99;
    EXPECT_EQ(Tvr_MapCtrl::ShipViewPieceMode(r.code, r.panel, mode), r.drawn) << r.code << "/" << int{r.panel};
    if (r.drawn) {
      EXPECT_EQ(mode, r.mode) << r.code;
    }
  }
}

}  // namespace
