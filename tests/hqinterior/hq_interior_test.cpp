// The headquarters interior: layout slots of the maps and battles, the room
// set-up on entry, the categories and their variants, the stored layouts
// with their fixed objects, the arrangement layout's limit, the culling of
// the drawing, the clicks on beds, cabinets and altars and the requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/growth/sivo_holy_grow_item.h"
#include "features/growth/sivo_zone_compound_pop.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/battle_state_builder.h"
#include "support/hq_interior_world.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "world/people/man.h"
#include "world/scene/scene_handle.h"

namespace hq_interior_test {

using vdtest::HqInteriorWorld;

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". The log tests use it to tell one warning from several.
size_t Occurrences(const std::string& Text, const std::string& What) {
  size_t n = 0;
  for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1)) ++n;
  return n;
}

// A battle of Kind on battle map Map installed as the battle state.
struct HqBattle {
  // The member is built before the body runs, so QMFight gets a finished battle. It is a plain
  // pointer into this object, which therefore has to outlive every use of the battle state.
  HqBattle(uint8_t Kind, int32_t Map) : fight(vdtest::BattleStateBuilder().Kind(Kind).Map(Map).Build()) {
    QMFight = fight.get();
  }
  // The destructor body runs before the member is destroyed, so QMFight is cleared while the
  // battle still exists. It goes back to null and not to an earlier value, so two of these must
  // not be nested.
  ~HqBattle() { QMFight = nullptr; }
  std::unique_ptr<TQM_Fight> fight;
};

// The banners along x 90 of the grounds: y 45, 50, ..., 80.
std::vector<std::string> GroundBanners() {
  // Each entry is "template x y", the form in which Objects lists a slot. The loop gives eight
  // entries, which is where the counts 9, 11 and 12 in the tests below come from.
  std::vector<std::string> out;
  for (int y = 45; y <= 80; y += 5) out.push_back("42 90 " + std::to_string(y));
  return out;
}

// The slots interleave two map ranges: a 96xx map takes 2 * (map - 9600) and a 97xx map takes 2 *
// (map - 9700) + 1, so 9612 gives 24 and 9705 gives 11. Slot 0 is left for places without a layout
// of their own and for the working copy.
TEST(HqLayoutSlot, ByMapAndBattle) {
  HqInteriorWorld w;
  struct Row {
    int32_t own;
    uint8_t battleKind;  // 0: no battle
    int32_t battleMap;
    int32_t slot;
  };
  // The battle rows show which map decides. Battle kinds 12, 13 and 15 take the slot of the battle
  // map, so 9602 gives 4 even from map 1000, and 9610 gives 20 although the man stands on 9603. A
  // man in an inner room keeps the room's slot 11 during a battle on 9604, and battle kind 5 does
  // not count.
  const std::vector<Row> rows = {
      {9705, 0, 0, 11},  {9612, 0, 0, 24},     {1000, 0, 0, 0},     {9601, 0, 0, 2},
      {9700, 0, 0, 1},   {1000, 12, 9602, 4},  {9705, 12, 9604, 11}, {1000, 13, 9607, 14},
      {1000, 5, 9603, 0}, {9603, 15, 9610, 20},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.own) + " battle " + std::to_string(r.battleKind) + " " + std::to_string(r.battleMap));
    w.men.MyRole->SetMapId(static_cast<uint16_t>(r.own));
    // The battle lives until the end of the pass, so QMFight is null again before the next row,
    // and a row with kind 0 really runs without a battle.
    std::unique_ptr<HqBattle> battle = r.battleKind ? std::make_unique<HqBattle>(r.battleKind, r.battleMap) : nullptr;
    EXPECT_EQ(TKeld_KBuildingNPC::HqLayoutSlot(), r.slot);
  }
}

TEST(HqLayoutSlot, AMapBeyondTheSlotsHasNoLayout) {
  HqInteriorWorld w;
  vdtest::LogCapture log;
  // By the rule for 96xx maps this would be slot 100, which lies beyond the table. The lookup is
  // made twice because the warning must come once and not with every call.
  w.men.MyRole->SetMapId(9650);
  EXPECT_EQ(TKeld_KBuildingNPC::HqLayoutSlot(), -1);
  EXPECT_EQ(TKeld_KBuildingNPC::HqLayoutSlot(), -1);
  EXPECT_EQ(Occurrences(log.ErrorText(), "has no layout slot"), 1u) << "one warning";
  w.hqObjects.PlaceTemplate(7, 10, 20);
  // Slot 0 is part of the loop, so placing an object without a layout slot must leave the working
  // copy empty as well.
  for (int32_t s = 0; s < TKeld_KBuildingNPC::kSlotCount; ++s) EXPECT_TRUE(w.Objects(s).empty()) << s;
  EXPECT_EQ(w.drawer->ListCount(1), 0);
}

TEST(HqRoom, ScenesAndRectanglesByMapClass) {
  struct Row {
    int32_t map;
    bool battle;
    const char* scene;
    std::vector<int32_t> place;  // empty: unchanged
  };
  // The rows sit on the borders of the map classes: 9605 is the last ground and 9606 the first
  // hall, and 9613 is the last hall, with nothing set up for 9614. With the battle flag set the
  // grounds' scene is chosen even for hall 9607 and for map 1000.
  const std::vector<Row> rows = {
      {9601, false, "1234", {21, 45, 86, 84}}, {9605, false, "1234", {21, 45, 86, 84}},
      {9606, false, "9606", {}},               {9613, false, "9613", {}},
      {9600, false, "", {}},                   {9614, false, "", {}},
      {9701, false, "1235", {62, 60, 77, 81}}, {9799, false, "1235", {62, 60, 77, 81}},
      {9607, true, "1234", {21, 45, 86, 84}},  {1000, true, "1234", {21, 45, 86, 84}},
      {1000, false, "", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.map);
    const THqZoneSetup s = TKeld_KDraw::ZoneSetupOf(r.map, r.battle);
    EXPECT_EQ(s.Scene, r.scene);
    EXPECT_EQ(s.SetsRects, !r.place.empty());
    if (!r.place.empty()) {
      EXPECT_EQ(std::vector<int32_t>(s.Place, s.Place + 4), r.place);
    }
  }
  const THqZoneSetup room = TKeld_KDraw::ZoneSetupOf(9701, false);
  // The free rectangle is wider than the placing one: 79 against 77 on the right here. On the
  // grounds it reaches 93 against 86, so the banners at x 90 stand inside the free rectangle but
  // outside the one for placing.
  EXPECT_EQ(std::vector<int32_t>(room.Free, room.Free + 4), (std::vector<int32_t>{62, 60, 79, 81}));
  const THqZoneSetup ground = TKeld_KDraw::ZoneSetupOf(9602, false);
  EXPECT_EQ(std::vector<int32_t>(ground.Free, ground.Free + 4), (std::vector<int32_t>{20, 45, 93, 84}));
}

TEST(HqRoom, EnteringLoadsTheSceneAndSizesTheGridByItsBattleBlock) {
  HqInteriorWorld w;
  w.Enter(9701);
  EXPECT_EQ(vr_SceneHandle->CurrentName, "1235");
  EXPECT_EQ(w.drawer->GridWidth(), 2400);
  EXPECT_EQ(w.drawer->GridHeight(), 1600);
  EXPECT_EQ(std::vector<int32_t>(w.drawer->FPlace, w.drawer->FPlace + 4), (std::vector<int32_t>{62, 60, 77, 81}));
  // A hall's set-up has no rectangles, so the ones checked afterwards are still those of room
  // 9701. The result depends on the order in which the maps are entered.
  w.Enter(9606);
  EXPECT_EQ(vr_SceneHandle->CurrentName, "9606");
  EXPECT_EQ(w.drawer->GridWidth(), 3200);
  EXPECT_EQ(std::vector<int32_t>(w.drawer->FPlace, w.drawer->FPlace + 4), (std::vector<int32_t>{62, 60, 77, 81}))
      << "the halls keep the rectangles";
  // A battle view loads the grounds' scene whatever the own man's map.
  HqBattle battle(13, 9606);
  w.Enter(9701);
  EXPECT_EQ(vr_SceneHandle->CurrentName, "1234");
}

TEST(HqCategories, TablesByMapAndVariantJumps) {
  HqInteriorWorld w;
  struct Row {
    int32_t map;
    int32_t start;
    std::vector<int32_t> clicks;  // the template after each right click
  };
  // The variants of a category need not have neighbouring ids: 98 goes on to 155 and back, while
  // 51 runs through 52, 53 and 54 before it returns. A category with one variant stays put, and so
  // does template 42 on map 1000, although it changes to 43 on the grounds.
  const std::vector<Row> rows = {
      {9606, 98, {155, 98, 155}}, {9606, 99, {156, 99}},   {9606, 100, {100}},
      {9701, 3, {35, 3}},         {9701, 72, {80, 72}},     {9701, 51, {52, 53, 54, 51}},
      {9601, 42, {43, 42}},       {9601, 1, {1}},          {1000, 42, {42}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.map) + " template " + std::to_string(r.start));
    w.men.MyRole->SetMapId(static_cast<uint16_t>(r.map));
    // One drawer serves all rows, so the variant reached in the row before has to be reset or the
    // first click would start from the wrong place.
    w.drawer->FVariant = 0;
    w.drawer->SelectTemplate(r.start);
    std::vector<int32_t> seen;
    for (size_t i = 0; i < r.clicks.size(); ++i) {
      w.drawer->NextVariant();
      seen.push_back(w.drawer->FTemplateId);
    }
    EXPECT_EQ(seen, r.clicks);
  }
  w.men.MyRole->SetMapId(9701);
  // The lookup goes from any variant back to the first template of its category, within the table
  // of the map the own man stands on. That is why the map is set first, and why bed 3 gives 0 once
  // the man is in hall 9608.
  EXPECT_EQ(w.drawer->CategoryStartOf(80), 72);
  EXPECT_EQ(w.drawer->CategoryStartOf(17), 14);
  EXPECT_EQ(w.drawer->VariantCountOf(14), 4);
  EXPECT_EQ(w.drawer->Categories(2).size(), 34u);
  EXPECT_EQ(TKeld_KDraw::CategoryName(2, 33), GBK("气震山河"));
  w.men.MyRole->SetMapId(9608);
  EXPECT_EQ(w.drawer->CategoryStartOf(155), 98);
  EXPECT_EQ(w.drawer->CategoryStartOf(3), 0) << "beds are no hall category";
}

TEST(HqStore, ItemIdsRowsAndForcedKinds) {
  HqInteriorWorld w;
  const std::vector<std::pair<int32_t, uint16_t>> items = {
      {1, 45001},  {35, 45004}, {34, 45003}, {91, 45012}, {95, 44005}, {97, 44007}, {155, 45028},
      {156, 45029}, {104, 45024}, {161, 41392}, {80, 45017}, {11, 0},    {0, 0},      {162, 41393}};
  // Templates 0 and 11 have no item and give 0 without an error. 162 is the last id accepted, and
  // the next one throws.
  for (const auto& [t, item] : items) EXPECT_EQ(TKeld_KBuildingNPC::ItemIdOf(t), item) << t;
  EXPECT_THROW(TKeld_KBuildingNPC::ItemIdOf(163), vd::RangeError);
  EXPECT_EQ(TKeld_KBuildingNPC::VisibleRowsOf(13), 12);
  EXPECT_EQ(TKeld_KBuildingNPC::VisibleRowsOf(86), 1);
  EXPECT_EQ(TKeld_KBuildingNPC::VisibleRowsOf(160), 8);
  EXPECT_EQ(TKeld_KBuildingNPC::VisibleRowsOf(3), 0);
  // The table says standing (kind 0) for every template; the ids force theirs.
  w.drawer->ReadTemplate(110);
  // ReadTemplate fills the shared FTemplate, so the kind must be checked before the next template
  // is read.
  EXPECT_EQ(w.drawer->FTemplate.Kind, 1);
  w.drawer->ReadTemplate(106);
  EXPECT_EQ(w.drawer->FTemplate.Kind, 7);
  EXPECT_EQ(TKeld_KDraw::LayerOfKind(7), 0);
  w.drawer->ReadTemplate(79);
  EXPECT_EQ(TKeld_KDraw::LayerOfKind(w.drawer->FTemplate.Kind), 2);
}

// The order of entries matters: stored objects come first, then the eight banners, then the
// guardian's altar. With two stored objects that makes 2 + 8 + 1 = 11 entries and puts the altar
// at index 10, the record checked below.
TEST(HqStore, StoredLayoutThenFixedObjectsInOrder) {
  HqInteriorWorld w;
  w.Enter(9603);
  ASSERT_TRUE(w.Send(180, vdtest::HqLayoutPayload({{7, 10, 20}, {79, 30, 40}})));
  std::vector<std::string> expected = {"7 10 20", "79 30 40"};
  for (const std::string& b : GroundBanners()) expected.push_back(b);
  expected.push_back("95 32 64");
  EXPECT_EQ(w.Objects(6), expected);
  EXPECT_EQ(w.Objects(0), expected) << "the working copy follows entry for entry";
  EXPECT_EQ(w.hqObjects.Count(6), 11);
  EXPECT_EQ(w.hqObjects.Count(0), 11);
  // The guardian's footprint is overridden; the trap lies in its own layer.
  EXPECT_EQ(w.hqObjects.Record(6, 10).Width, 3);
  EXPECT_EQ(w.hqObjects.Record(6, 10).Depth, 2);
  EXPECT_EQ(w.hqObjects.Record(6, 10).ItemId, 44005);
  EXPECT_EQ(w.hqObjects.Record(6, 10).VisibleRows, 7);
  EXPECT_EQ(w.hqObjects.Record(6, 1).Layer, 2);
  EXPECT_EQ(w.drawer->ListCount(2), 1);
  // The block bitmap follows: the altar's 3 x 2 footprint is blocked inside the free rectangle.
  EXPECT_TRUE(w.drawer->IsCellBlocked(30, 63));
  EXPECT_FALSE(w.drawer->IsCellBlocked(33, 64));
  EXPECT_FALSE(w.drawer->IsCellBlocked(50, 50));

  // An empty layout leaves exactly the banners and the guardian.
  ASSERT_TRUE(w.Send(180, vdtest::HqLayoutPayload({})));
  expected = GroundBanners();
  expected.push_back("95 32 64");
  EXPECT_EQ(w.Objects(6), expected);
  // Entering again adds nothing: the slot holds its fixed objects.
  w.Enter(9603);
  w.Enter(9603);
  EXPECT_EQ(w.Objects(6), expected);
  EXPECT_EQ(w.hqObjects.Count(6), 9);
  // The drawing list is checked besides the slot, since a second entry could leave the records
  // right and still draw the same nine objects twice.
  EXPECT_EQ(w.drawer->ListCount(1), 9);
}

TEST(HqStore, HallsGetTheirFixedObjectsOnce) {
  HqInteriorWorld w;
  w.Enter(9611);
  const std::vector<std::string> first = w.Objects(22);
  // Map 9611 uses slot 22. The size is asserted before the indexing below: the banners take
  // indices 0 to 4, the altar is at 5 and the hall pieces fill 6 to 14.
  ASSERT_EQ(first.size(), 5u + 10u) << "five banners, the altar and nine hall pieces";
  EXPECT_EQ(first[5], "160 83 101");
  EXPECT_EQ(first.back(), "154 84 108");
  w.Enter(9611);
  EXPECT_EQ(w.Objects(22), first);
}

TEST(HqStore, ABattleUsesTheBattleMapsSlot) {
  HqInteriorWorld w;
  // The man's own map has no headquarters layout, so slot 4 can come from battle map 9602 alone.
  w.men.MyRole->SetMapId(1000);
  HqBattle battle(12, 9602);
  w.hqObjects.PlaceTemplate(7, 10, 20);
  EXPECT_EQ(w.Objects(4), std::vector<std::string>{"7 10 20"});
  // The state is set by the object's index and must reach both the map's slot and the working
  // copy, or the two would no longer agree.
  w.hqObjects.SetObjectState(0, 3);
  EXPECT_EQ(w.hqObjects.Record(4, 0).State, 3);
  EXPECT_EQ(w.hqObjects.Record(0, 0).State, 3);
  vdtest::LogCapture log;
  w.hqObjects.SetObjectState(1500, 2);
  EXPECT_EQ(Occurrences(log.ErrorText(), "outside the layout"), 1u);
  // The battlefield's objects on a cell: every kind counts.
  w.hqObjects.PlaceTemplate(72, 10, 21);
  w.drawer->CollectObjectsAt(10, 21);
  EXPECT_EQ(w.drawer->FHitCount, 1);
  // The hits are object indices and not template ids: the cabinet placed second is index 1. The
  // list ends with -1. FindObjectsAt, used when arranging, leaves cabinets out, while this
  // collection reports them.
  EXPECT_EQ(w.drawer->FHits[0], 1);
  EXPECT_EQ(w.drawer->FHits[1], -1);
}

TEST(HqStore, AFullLayoutStoresAndDrawsNothingMore) {
  HqInteriorWorld w;
  w.men.MyRole->SetMapId(9701);
  // Slot 3 belongs to map 9701. The ids are written straight into the records, so the slot is full
  // while the working copy and the drawing list are untouched.
  for (int32_t i = 0; i < TKeld_KBuildingNPC::kSlotSize; ++i) w.hqObjects.Record(3, i).TemplateId = 5;
  const int32_t pieces = w.drawer->ListCount(1);
  // A full slot answers 0, which is also the index of a valid first object. Callers cannot tell
  // the two apart by the result, so PlaceTemplate must not go on to draw object 0.
  EXPECT_EQ(w.hqObjects.AddMapObject(7, 1, 1, 1, 1, 1), 0);
  w.hqObjects.PlaceTemplate(7, 10, 20);
  EXPECT_EQ(w.drawer->ListCount(1), pieces) << "no pieces for object 0";
  EXPECT_EQ(w.hqObjects.Record(0, 0).TemplateId, 0);
}

TEST(HqStore, TheArrangementHoldsAtMost1400Objects) {
  HqInteriorWorld w;
  w.men.MyRole->SetMapId(9701);
  // i % 200 and i / 200 give each object a cell of its own, x 0 to 199 and y 0 to 6, so the limit
  // is reached by number and not by a clash of cells. The result is the index of the new object.
  for (int32_t i = 0; i < TKeld_KBuildingNPC::kEditLimit; ++i)
    ASSERT_EQ(w.hqObjects.AddEditObject(51, i % 200, i / 200, 1, 1, 1), i);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(w.hqObjects.AddEditObject(51, 250, 250, 1, 1, 1), 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("布置物不能超过1400个物品")});
  EXPECT_EQ(w.hqObjects.Count(TKeld_KBuildingNPC::kEditSlot), 1400);
  EXPECT_EQ(w.hqObjects.Record(TKeld_KBuildingNPC::kEditSlot, 1400).TemplateId, 0);
  // The 1401st placed through the renderer adds no pieces either.
  w.drawer->ClearDrawing();
  // The list was emptied just before, so a count of 0 means that the refused object left no pieces
  // behind.
  w.hqObjects.PlaceEditTemplate(52, 260, 260);
  EXPECT_EQ(w.drawer->ListCount(1), 0);
}

TEST(HqArrangement, CopyFindDeleteUndoAndTheSentLayout) {
  HqInteriorWorld w;
  w.Enter(9603);
  ASSERT_TRUE(w.Send(180, vdtest::HqLayoutPayload({{7, 10, 20}, {72, 12, 20}, {36, 30, 31}})));
  TKeld_ZoneWorkForm* toolbar = new TKeld_ZoneWorkForm();
  // The toolbar is reached through this global while the test owns the object, so the global is
  // set back to null before the delete at the end.
  vr_ZoneWorkForm = toolbar;
  w.hqObjects.CopyMapToEditLayout();
  EXPECT_EQ(w.Objects(TKeld_KBuildingNPC::kEditSlot), w.Objects(6));
  EXPECT_EQ(w.hqObjects.Count(TKeld_KBuildingNPC::kEditSlot), 12);
  // The cabinet is never found; the 2 x 2 object is found on its far cells.
  w.drawer->FindObjectsAt(12, 20);
  EXPECT_EQ(w.drawer->FHitCount, 0);
  // The object at (30, 31) covers x 29 to 30 and y 30 to 31. (29, 30) is its far corner and (28,
  // 30) is one cell too far.
  w.drawer->FindObjectsAt(29, 30);
  EXPECT_EQ(w.drawer->FHitCount, 1);
  w.drawer->FindObjectsAt(28, 30);
  EXPECT_EQ(w.drawer->FHitCount, 0);
  // The backup has to be taken before the deletion, as it is the state that undo returns to.
  w.hqObjects.BackupEditLayout();
  w.drawer->DeleteAt(30, 31);
  EXPECT_EQ(w.drawer->Categories(1)[7].Owned, 1) << "the weapon racks back in the stock";
  EXPECT_EQ(w.hqObjects.Count(TKeld_KBuildingNPC::kEditSlot), 11);
  w.hqObjects.SwapWithBackup();
  EXPECT_EQ(w.hqObjects.Count(TKeld_KBuildingNPC::kEditSlot), 12);
  // Undo exchanges the layout with its backup, so a second swap brings the deletion back. The test
  // needs this, because the layout sent below must lack the weapon rack.
  w.hqObjects.SwapWithBackup();
  EXPECT_EQ(w.hqObjects.Count(TKeld_KBuildingNPC::kEditSlot), 11);
  // No banner at x 90 and no altar goes to the server.
  w.Requests();
  w.drawer->SendArrangement();
  // The map number goes low byte first: 9603 is 0x2583. Of the 11 objects left, the eight banners
  // and the altar are dropped, and the other two follow as three bytes each: template, x, y.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 5, 0x83, 0x25, 7, 10, 20, 72, 12, 20})});
  vr_ZoneWorkForm = nullptr;
  delete toolbar;
}

TEST(HqArrangement, HallsSendNoBannersNorHallPieces) {
  HqInteriorWorld w;
  w.Enter(9606);
  w.hqObjects.CopyMapToEditLayout();
  // In a hall the banner is dropped although it does not stand at x 90, while template 155, placed
  // in the same way, is sent.
  w.hqObjects.PlaceEditTemplate(42, 100, 100);
  w.hqObjects.PlaceEditTemplate(155, 101, 101);
  w.Requests();
  w.drawer->SendArrangement();
  // 9606 = 0x2586.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 5, 0x86, 0x25, 155, 101, 101})});
}

TEST(HqArrangement, ModeRequestOnlyInTheHeadquarters) {
  HqInteriorWorld w;
  w.men.MyRole->SetMapId(1000);
  // Reading the requests also empties them, so this call discards what the set-up sent and the
  // next check sees new requests alone.
  w.Requests();
  RequestHQArrangeMode();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices().back(), GBK("在总坛内才能布置"));
  w.men.MyRole->SetMapId(9705);
  RequestHQArrangeMode();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 4, 0xE9, 0x25})});
}

TEST(HqDraw, StandingPiecesNearTheViewAndOnScreen) {
  HqInteriorWorld w;
  w.Enter(9701);
  TKeld_KDraw& d = *w.drawer;
  w.hqObjects.PlaceTemplate(5, 70, 70);
  ASSERT_EQ(d.ListCount(1), 1);
  int32_t px = 0, py = 0;
  d.CellToPixel(70, 70, px, py);
  struct Row {
    int32_t vx, vy;
    bool listed;
  };
  // The rows test both sides of each border. A view may start up to 1200 pixels left of or above
  // the piece, and up to 400 right of it or 600 below it. One pixel more takes the piece off the
  // list.
  const std::vector<Row> rows = {
      {px - 1200, py - 1200, true}, {px - 1201, py, false}, {px + 400, py + 600, true},
      {px + 401, py, false},        {px, py - 1201, false}, {px, py + 601, false},
  };
  for (const Row& r : rows) {
    std::vector<int32_t> standing;
    d.DrawRoom(r.vx, r.vy, standing);
    EXPECT_EQ(standing.size(), r.listed ? 1u : 0u) << r.vx - px << " " << r.vy - py;
  }
  // The drawing test: the diamond's top 100 pixels below the screen's
  // bottom needs 4 visible rows; the halls reach a second screen.
  int32_t sx = 0, sy = 0;
  d.CellToPixel(70, 70, sx, sy);
  const int32_t vy = sy - 16 - 700;
  EXPECT_TRUE(d.IsPieceOnScreen(sx - 400, vy, 70, 70, 1, 4));
  EXPECT_FALSE(d.IsPieceOnScreen(sx - 400, vy, 70, 70, 1, 3));
  EXPECT_TRUE(d.IsPieceOnScreen(sx - 400, vy, 70, 70, 2, 0));
  // The diamond's left corner is 48 pixels left of the cell's point. The piece still counts as on
  // screen when the view starts 296 pixels right of that corner, and on the other side when it
  // starts 999 pixels left of it.
  const int32_t vx = sx - 48 + 296;
  EXPECT_TRUE(d.IsPieceOnScreen(vx, sy - 16, 70, 70, 1, 0));
  EXPECT_FALSE(d.IsPieceOnScreen(vx + 1, sy - 16, 70, 70, 1, 0));
  EXPECT_TRUE(d.IsPieceOnScreen(sx - 48 - 999, sy - 16, 70, 70, 1, 0));
  EXPECT_FALSE(d.IsPieceOnScreen(sx - 48 - 1000, sy - 16, 70, 70, 1, 0));
}

TEST(HqDraw, DamagePictures) {
  struct Row {
    uint16_t item;
    uint8_t state;
    int32_t picture, drawn, dx, dy;
  };
  // A drawn picture of 0 means that there is no damage picture for this item, state and picture.
  // The offset depends on the state too: picture 309 moves by (48, 0) in state 3 and by (48, 16)
  // in state 4.
  const std::vector<Row> rows = {
      {45025, 4, 305, 319, 0, 0}, {45025, 3, 309, 316, 48, 0}, {45025, 4, 309, 323, 48, 16},
      {45025, 4, 316, 323, 48, 0}, {45029, 4, 27, 0, 0, 0},    {45029, 3, 43, 46, 0, 0},
      {45028, 4, 21, 24, 0, 0},    {45023, 3, 359, 0, 0, 0},   {45001, 3, 101, 0, 0, 0},
  };
  for (const Row& r : rows) {
    // Starting from -1 shows that both offsets are written even when the result is 0.
    int32_t dx = -1, dy = -1;
    EXPECT_EQ(TKeld_KDraw::DamagePictureOf(r.item, r.state, r.picture, dx, dy), r.drawn) << r.item << " " << r.picture;
    EXPECT_EQ(dx, r.dx);
    EXPECT_EQ(dy, r.dy);
  }
}

TEST(HqDraw, ScrollingStopsAtTheGridsEdges) {
  HqInteriorWorld w;
  w.Enter(9701);
  TKeld_KDraw& d = *w.drawer;
  d.FViewX = d.FViewY = 0;
  d.ScrollView(1);
  EXPECT_EQ(d.FViewY, 0);
  d.ScrollView(2);
  EXPECT_EQ(d.FViewY, 32);
  d.SetMousePoint(795, 300);
  d.EdgeScroll();
  EXPECT_EQ(d.FViewX, 96);
  // The right limit is the grid's width less the screen's 800 pixels, here 700 - 800 = -100. The
  // view is pulled back to it from 96.
  d.FBlocks.SetGridSize(700, 1600);
  d.ScrollView(4);
  EXPECT_EQ(d.FViewX, -100) << "a grid narrower than the screen";
}

TEST(HqClicks, BedsCabinetsAndAltars) {
  HqInteriorWorld w;
  w.Enter(9701);
  auto click = [&w](uint16_t kind) {
    // ClickTarget finds an object by its template, or gives null for one that takes no clicks,
    // such as 5. The assertion leaves the lambda and not the test.
    TKeld_NPCModule* target = w.hqObjects.ClickTarget(kind);
    ASSERT_NE(target, nullptr) << kind;
    EXPECT_EQ(w.drawer->AsModule(target), target);
    w.hqObjects.ModuleClicked(*target);
  };
  w.Requests();
  click(34);
  w.confirm.CancelClick();
  EXPECT_TRUE(w.Requests().empty()) << "a bed refused sends nothing";
  click(3);
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({148, 6})});
  // The request carries the flag as it was before the click, and the click then turns it over: 0
  // is sent and the flag becomes 1. Cabinet 73 shares the flag with cabinet 80, so its click sends
  // 1 and sets it back to 0.
  click(80);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 9, 0})});
  EXPECT_EQ(w.drawer->CabinetFlag, 1);
  click(73);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 9, 1})});
  EXPECT_EQ(w.drawer->CabinetFlag, 0);
  EXPECT_EQ(w.hqObjects.ClickTarget(5), nullptr);
  // An altar opens the guardian pop-up once, and not over the growth window.
  click(161);
  ASSERT_NE(vr_ZoneCompoundPop, nullptr);
  Tsivo_ZoneCompound_Pop* pop = vr_ZoneCompoundPop;
  EXPECT_EQ(pop->FKind, 161);
  EXPECT_TRUE(MenuHandler->IsRegistered(pop));
  click(93);
  EXPECT_EQ(vr_ZoneCompoundPop, pop);
  EXPECT_EQ(pop->FKind, 161);
  // The pop-up is taken out of the menu handler before it is deleted, so the handler keeps no
  // pointer to a dead form.
  MenuHandler->UnregisterForm(pop);
  delete pop;
  Tsivo_HolyGrowItem growth;
  vr_HolyGrowItem = &growth;
  click(93);
  EXPECT_EQ(vr_ZoneCompoundPop, nullptr);
  // The growth window is a local object, so the global must be cleared before the test ends.
  vr_HolyGrowItem = nullptr;
  EXPECT_TRUE(w.Requests().empty());
}

}  // namespace hq_interior_test
