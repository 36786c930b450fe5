// The house interior: the room set-up of each kind of house map, the two
// drawing lists, the arrangement view's scrolling, the layout slots of the
// furniture store and what a click on a piece of furniture asks the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/economy/trade/player_trade_handle.h"
#include "features/housing/home_handle.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/tolv_game_board_form.h"
#include "platform/code_page.h"
#include "support/house_room_world.h"
#include "support/payload_builder.h"
#include "support/scene_world.h"
#include "ui/ok_cancel_form.h"
#include "world/people/man.h"

namespace house_room_test {

using vdtest::Bytes;

// Each row goes through two steps: the house type gives a room kind, then map and kind together
// give the scene name and the floor's limits. The same type can lead to different scenes on
// different maps, as type 4 does on 23003, 23045 and 23046.
TEST(HouseRoomSetup, SceneAndFloorByMapAndRoomKind) {
  struct Row {
    int32_t map;
    uint8_t type;
    const char* scene;
    // Both ends belong to the floor: 17 to 23 is seven columns.
    int32_t left, top, right, bottom;
  };
  const Row rows[] = {
      {23004, 1, "23002", 17, 18, 23, 25},  {23003, 4, "23004", 17, 18, 23, 25}, {23003, 1, "23001", 17, 18, 23, 25},
      {23045, 4, "24004", 17, 19, 24, 25},  {23045, 8, "24001", 16, 18, 23, 24}, {23046, 4, "24002", 17, 19, 24, 25},
      {23046, 7, "24002", 16, 18, 23, 24},  {24003, 15, "23007", 18, 19, 27, 29}, {24003, 12, "23005", 18, 19, 27, 29},
      {24024, 12, "23006", 19, 19, 26, 29}, {24025, 15, "24007", 17, 19, 27, 28}, {24025, 17, "24005", 17, 19, 27, 28},
      {24026, 15, "24006", 18, 21, 28, 28},
  };
  for (const Row& r : rows) {
    // Packs map and type into one number for the failure message: map 23004 with type 1 reads
    // 2300401.
    SCOPED_TRACE(r.map * 100 + r.type);
    const THouseRoomSetup s = TSIVO_KDraw::RoomSetupOf(r.map, TSIVO_KDraw::RoomKindOfType(r.type));
    // Must stop the test here, since building a std::string from a null pointer is undefined.
    ASSERT_NE(s.Scene, nullptr);
    EXPECT_EQ(std::string(s.Scene), r.scene);
    EXPECT_EQ(s.Left, r.left);
    EXPECT_EQ(s.Top, r.top);
    EXPECT_EQ(s.Right, r.right);
    EXPECT_EQ(s.Bottom, r.bottom);
  }
  EXPECT_EQ(TSIVO_KDraw::RoomSetupOf(21003, 1).Scene, nullptr) << "not a house map";
}

TEST(HouseRoomSetup, EnteringLoadsTheSceneAndSizesTheGrid) {
  vdtest::SceneWorld w;
  vdtest::SceneFiles files;
  files.Scene("24007", vdtest::SceneEntryBuilder(1000, 512, 20, 40));
  files.WriteTo(w.dir);
  w.MakeScene();
  Ttolv_homeHandle home;
  // The globals point to objects on this test's stack, so they are cleared at the end before those
  // objects go.
  vr_HomeHandle = &home;
  TSIVO_KDraw k;
  vr_SivoKDraw = &k;
  w.OnMap(24025);
  home.FHouseType = 15;
  k.EnterHouseMap(24025);
  // Type 15 gives room kind 7, which on map 24025 selects the scene 24007 written above.
  EXPECT_EQ(k.FRoomKind, 7);
  EXPECT_EQ(w.Scene().CurrentName, "24007");
  EXPECT_EQ(k.FBlocks.GridWidth(), 960);
  EXPECT_EQ(k.FBlocks.GridHeight(), 512);
  EXPECT_EQ(k.FFloorLeft, 17);
  // A house of type 21 keeps the room kind.
  home.FHouseType = 21;
  // Type 21 sets no kind of its own, so the 7 from the first entry stays. The result therefore
  // depends on the entry before it.
  k.EnterHouseMap(24025);
  EXPECT_EQ(k.FRoomKind, 7);

  // Arranging in a 512-pixel-high room cannot scroll down; a mouse at the
  // left edge moves the view 96 pixels left on the next frame, never below 0.
  k.FViewX = 96;
  k.SetMousePoint(3, 300);
  k.EdgeScroll();
  EXPECT_EQ(k.FViewX, 0);
  k.EdgeScroll();
  EXPECT_EQ(k.FViewX, 0);
  // The pointer is at the lower edge, which would scroll down, but the room is only 512 high and
  // the view has nowhere to go.
  k.SetMousePoint(400, 590);
  k.EdgeScroll();
  EXPECT_EQ(k.FViewY, 0);
  k.ScrollView(4);
  EXPECT_EQ(k.FViewX, 96) << "960 wide: up to 160";
  // A full step would reach 96 + 96 = 192; the view stops at 160, which leaves 800 of the 960
  // pixels in sight.
  k.ScrollView(4);
  EXPECT_EQ(k.FViewX, 160);
  vr_SivoKDraw = nullptr;
  vr_HomeHandle = nullptr;
}

TEST(HouseRoomLists, PiecesSortByDepthThenXAndAFullListDrops) {
  vdtest::SceneWorld w;
  TSIVO_KDraw k;
  k.FBlocks.SetRoomSize(960, 640);
  // Same depth (x + y = 8): the greater x lies further left.
  k.AddPiece(5, 4, 4, 1, 1);
  k.AddPiece(6, 6, 2, 2, 1);
  k.AddPiece(7, 1, 1, 3, 1);
  k.AddPiece(8, 2, 6, 4, 1);
  ASSERT_EQ(k.ListCount(1), 4);
  std::vector<int32_t> order;
  for (int32_t i = 0; i < 4; ++i) order.push_back(k.Piece(1, i).ObjectIndex);
  // Object 3 has depth 1 + 1 = 2 and comes first. The other three share depth 8 and follow by
  // falling x: 6, 4, 2, which are objects 2, 1 and 4.
  EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 1, 4}));
  for (int32_t i = 1; i < 4; ++i) {
    const RDrawPiece& a = k.Piece(1, i - 1);
    const RDrawPiece& b = k.Piece(1, i);
    // The same rule in terms of the stored keys: depth never falls, and at equal depth XKey never
    // falls. A greater cell x therefore means a smaller XKey.
    EXPECT_TRUE(a.DepthKey < b.DepthKey || (a.DepthKey == b.DepthKey && a.XKey <= b.XKey));
  }
  for (int32_t i = 0; i < TSIVO_KDraw::kListSize; ++i) k.AddPiece(9, 3, 3, 0, 0);
  EXPECT_EQ(k.ListCount(0), TSIVO_KDraw::kListSize);
  EXPECT_EQ(k.ListCount(1), 4) << "the other list is apart";
}

class HouseRoom : public ::testing::Test {
 protected:
  vdtest::HouseRoomWorld w;
};

TEST_F(HouseRoom, LayoutSlotsAndAFullSlot) {
  // The house slots fit twice the last two digits of the map, plus 1 for the 24xxx maps: 23007
  // gives 14, 24007 gives 15 and 24059 gives 2 × 59 + 1 = 119. House number 60 is out of range and
  // gives -1, while a map that is no house gives 0.
  EXPECT_EQ(TSIVO_KBuildingNPC::SlotOfMap(23007), 14);
  EXPECT_EQ(TSIVO_KBuildingNPC::SlotOfMap(24007), 15);
  EXPECT_EQ(TSIVO_KBuildingNPC::SlotOfMap(21003), 0);
  EXPECT_EQ(TSIVO_KBuildingNPC::SlotOfMap(24059), 119);
  EXPECT_EQ(TSIVO_KBuildingNPC::SlotOfMap(23060), -1);
  w.EnterRoom(23007, 1);
  // All 120 pieces go on one cell: PlaceTemplate doesn't apply the editor's collision rule, so
  // only the slot's size limits it.
  for (int32_t i = 0; i < 120; ++i) w.houseObjects.PlaceTemplate(5, 20, 20);
  EXPECT_EQ(w.houseObjects.Count(14), 120);
  EXPECT_EQ(w.drawer->ListCount(1), 120);
  // A full slot adds nothing, and no pieces for object 0.
  w.houseObjects.PlaceTemplate(5, 21, 21);
  EXPECT_EQ(w.houseObjects.Count(14), 120);
  EXPECT_EQ(w.drawer->ListCount(1), 120);
  EXPECT_EQ(w.houseObjects.AddToLayout(5, 1, 1, 1, 1, 1), -1);
  // Rugs lie in the floor list.
  w.houseObjects.ClearMapLayout();
  w.houseObjects.PlaceTemplate(69, 20, 20);
  EXPECT_EQ(w.drawer->ListCount(0), 1);
  EXPECT_EQ(w.drawer->ListCount(1), 0);
  EXPECT_EQ(w.houseObjects.Record(14, 0).Layer, 0);
}

TEST_F(HouseRoom, AppliedArrangementReplacesTheRoom) {
  w.EnterRoom(23007, 1);
  w.houseObjects.PlaceTemplate(5, 20, 20);
  w.houseObjects.PlaceTemplate(13, 21, 21);
  // With no stock of either category, the counts below come only from the pieces placed: template
  // 5 belongs to category 1 and template 13 to category 3.
  w.Own(1, 0);
  w.Own(3, 0);
  w.houseObjects.RecountCategories();
  EXPECT_EQ(w.drawer->FCategories[1].Owned, 1);
  w.StartArranging();
  EXPECT_EQ(w.drawer->FCategories[1].Owned, 0) << "the placed piece went into the buffer";
  w.drawer->DeleteAt(20, 20);
  EXPECT_EQ(w.drawer->FCategories[1].Owned, 1);
  // Until this call the deletion exists only in the edit buffer; now the room's own slot takes it
  // over.
  w.houseObjects.ApplyArrangement();
  EXPECT_EQ(w.houseObjects.TemplateAt(1), 0) << "deleted while arranging";
  // The second object keeps its number 2 after the first is gone, so a deleted object leaves a gap
  // and the count drops to 1.
  EXPECT_EQ(w.houseObjects.TemplateAt(2), 13);
  EXPECT_EQ(w.houseObjects.Count(14), 1);
}

TEST_F(HouseRoom, EachFurnitureClickAsksTheServer) {
  w.EnterRoom(23007, 1);
  // The order matters: Module(i) below is the i-th template of this list.
  const uint8_t kTemplates[] = {3, 18, 22, 27, 77, 40};
  for (uint8_t t : kTemplates) w.houseObjects.PlaceTemplate(t, 20, 20);
  w.houseObjects.UpdateModuleFlags();
  struct Row {
    int32_t object;
    bool occupant;
    std::vector<std::string> sent;
  };
  // Objects 3 and 4 appear only for a visitor, because for the occupant they open a question and
  // the game board, which are checked after the loop.
  const Row rows[] = {
      {0, true, {Bytes({157, 5, 1})}}, {0, false, {Bytes({157, 5, 1})}}, {1, true, {Bytes({158, 16})}},
      {1, false, {Bytes({158, 16})}},  {2, true, {Bytes({158, 20})}},    {2, false, {Bytes({158, 20})}},
      {3, false, {Bytes({158, 34})}},  {4, false, {Bytes({158, 33})}},   {5, true, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.object * 10 + r.occupant);
    w.home.FHouseOwnerId = r.occupant ? 500 : 7;
    w.home.FInputMode = 0;
    // Empties the record of requests, so each row sees only what its own click sent.
    w.Requests();
    w.houseObjects.UseObject(w.houseObjects.Module(r.object));
    EXPECT_EQ(w.Requests(), r.sent);
    // For object 2 the request is the same for both, but only the occupant is also put into input
    // mode 5.
    EXPECT_EQ(w.home.FInputMode, r.object == 2 && r.occupant ? 5 : 0);
  }
  // The occupant is asked before he rests; the game board opens for him.
  w.home.FHouseOwnerId = 500;
  w.houseObjects.UseObject(w.houseObjects.Module(3));
  // Nothing may be sent until the question is confirmed. The occupant's request then ends in 35,
  // where a visitor's click sent 34 at once.
  EXPECT_TRUE(w.Requests().empty());
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({158, 35})});
  w.houseObjects.UseObject(w.houseObjects.Module(4));
  ASSERT_NE(vr_GameBoardForm, nullptr);
  EXPECT_EQ(vr_GameBoardForm->Visible, 1);
  EXPECT_EQ(w.home.FGameBoardOpen, 1);
  // Some own ids never use furniture; others not while trading.
  w.men.MyRole->FId = 200;
  w.houseObjects.UseObject(w.houseObjects.Module(0));
  EXPECT_TRUE(w.Requests().empty());
  // The new id no longer matches the house owner 500, but object 0 sends the same request for
  // occupant and visitor, so the checks below hold.
  w.men.MyRole->FId = 2000;
  TVQ_PlayerTradeHandle trade;
  vr_PlayerTradeHandle = &trade;
  w.houseObjects.UseObject(w.houseObjects.Module(0));
  vr_PlayerTradeHandle = nullptr;
  EXPECT_TRUE(w.Requests().empty());
  // The same click works once the trade is gone, which shows that only the trade held it back.
  w.houseObjects.UseObject(w.houseObjects.Module(0));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({157, 5, 1})});
  // Object 5 can be clicked although using it sent nothing in the table.
  EXPECT_EQ(w.houseObjects.Module(5).FClickable, 1);
  EXPECT_TRUE(w.drawer->AsModule(&w.houseObjects.Module(5)));
  EXPECT_FALSE(w.drawer->AsModule(&w.home));
}

}  // namespace house_room_test
