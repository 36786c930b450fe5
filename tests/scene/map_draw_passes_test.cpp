// The map's drawing passes by scene kind: the queue order, the main pass by
// class, the late passes (ships put aside while Ctrl is held, ground items
// twice, remains last), the ride and ship views, the interiors, the sea
// editing and the overlay passes. The order is read from the world's drawing
// probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "features/events/guess_light_handler.h"
#include "features/events/let_cash_gift.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/professions/item_npc.h"
#include "features/professions/wish_light.h"
#include "features/sea/boat.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/npc_boat.h"
#include "features/sea/sea_zone_edit.h"
#include "features/sea/sea_zone_equ.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "resources/dx_sur_item_db.h"
#include "support/archive_writer.h"
#include "support/cart_riding.h"
#include "support/data_writers.h"
#include "support/man_record_writer.h"
#include "support/people_world.h"
#include "support/scene_world.h"
#include "support/ship_writers.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/air_light_manager.h"
#include "world/own/child_manager.h"
#include "world/people/body_manager.h"
#include "world/people/gd_item_manager.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/world_draw_probe.h"

namespace {

using Calls = std::vector<std::string>;

// Records the probe's calls; with Filter, only the calls made on those things.
class DrawRecorder {
 public:
  DrawRecorder() {
    WorldDrawProbe = [this](std::string_view call, const void* obj) { calls.emplace_back(std::string(call), obj); };
  }
  ~DrawRecorder() { WorldDrawProbe = nullptr; }
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;
  Calls Names() const {
    Calls out;
    for (const auto& c : calls) out.push_back(c.first);
    return out;
  }
  // "Call@tag" for the calls made on tagged things, in order.
  Calls On(const std::vector<std::pair<const void*, std::string>>& tags) const {
    Calls out;
    for (const auto& c : calls)
      for (const auto& [obj, tag] : tags)
        if (c.second == obj) out.push_back(c.first + "@" + tag);
    return out;
  }
  void Clear() { calls.clear(); }
  std::vector<std::pair<std::string, const void*>> calls;
};

// The outdoor map with one thing of every queued class, each on its own
// depth line; no ground drawer, so only the things draw.
class MapPassFixture : public ::testing::Test {
 protected:
  MapPassFixture() : camera(w.Camera()) {
    vr_GameSet = &gameSet;
    vr_ControlForm = &bar;
    vr_HunterManager = &hunters;
    vr_CartManager = &carts;
    vr_BoatManager = &boats;
    vr_ItemNpcManager = &itemNpcs;
    vr_GdItemManager = &ground;
    vr_BodyManager = &bodies;
    vr_AirLightManager = &lanterns;
    vr_ChildManager = &w.children;
    own = &w.AddOwnMan(500);
    own->NowMap = 1000;
    own->SetX(100);
    own->SetY(100);
    w.children.ClearOtherChildren();
    hunter = hunters.HunterAt(hunters.AddHunter(0, 0, 0));
    hunter->FX = 100, hunter->FY = 120;
    item = ground.AddItem(3001, 1, 1, 130, 100);
    body = bodies.AddBody(7, 40937, 100, 140, 0);
    cart.FX = 100, cart.FY = 150;
    boat = boats.BoatAt(boats.AddShip(77, 1, 100, 100, 160, 100, "S"));
    boats.FNpcShips[0] = std::make_unique<TMarn_NpcBoat>(1);
    npcBoat = boats.FNpcShips[0].get();
    boats.FNpcCount = boats.FNpcTop = 1;
    npcBoat->FX = 100, npcBoat->FY = 170;
    npcBoat->FShown = 1;
    boats.FFacilities[0] = std::make_unique<Ttolv_SeaZoneEqu>();
    facility = boats.FFacilities[0].get();
    boats.FFacilityCount = 1;
    facility->FRecord.X = 100, facility->FRecord.Y = 190;
    itemNpc = itemNpcs.ObjectAt(itemNpcs.AddObject(500, TMarn_ItemNpc::kCampfire, 100, 180, 255, 0));
  }
  ~MapPassFixture() override {
    vr_GameSet = nullptr;
    vr_ControlForm = nullptr;
    vr_HunterManager = nullptr;
    vr_CartManager = nullptr;
    vr_BoatManager = nullptr;
    vr_ItemNpcManager = nullptr;
    vr_GdItemManager = nullptr;
    vr_BodyManager = nullptr;
    vr_AirLightManager = nullptr;
    vr_ChildManager = nullptr;
    vr_CommandForm = nullptr;
    vr_SeaBuild = nullptr;
    vr_SeaZoneEdit = nullptr;
    vr_LetCashGift = nullptr;
  }
  std::vector<std::pair<const void*, std::string>> Tags() const {
    return {{own, "man"},   {hunter, "hunter"},   {item, "item"},      {body, "remains"},     {&cart, "cart"},
            {boat, "ship"}, {npcBoat, "npcship"}, {itemNpc, "object"}, {facility, "facility"}};
  }
  void WithOwnChild() {
    w.children.AddChild(30000500);  // the own man's child
    w.children.FOwnChild->FX = 100;
    w.children.FOwnChild->FY = 110;
    w.children.FOwnChild->FMapId = w.scene.FMapId;
  }

  vdtest::PeopleWorld w;
  Tvr_MapCtrl& camera;
  Tvr_GameSet gameSet;
  Tvr_ControlForm bar;
  Tvr_HunterManager hunters;
  TMarn_CartManager carts;
  TMarn_BoatManager boats;
  TMarn_ItemNpcManager itemNpcs;
  Tvr_GdItemManager ground;
  Tvr_BodyManager bodies;
  Tqe_AirLightManager lanterns;
  Tvr_Man* own = nullptr;
  Tvr_Hunter* hunter = nullptr;
  Tvr_GroundItem* item = nullptr;
  Tvr_Body* body = nullptr;
  // A vehicle the manager holds.
  TMarn_Cart& cart = *carts.CartAt(carts.TakeSlot(101));
  TMarn_Boat* boat = nullptr;
  TMarn_NpcBoat* npcBoat = nullptr;
  Ttolv_SeaZoneEqu* facility = nullptr;
  TMarn_ItemNpc* itemNpc = nullptr;
  DrawRecorder rec;
};

TEST_F(MapPassFixture, KindsWithoutAMapDrawOnlyThePendingItem) {
  for (uint8_t kind : {2, 3}) {
    w.scene.FSceneKind = kind;
    rec.Clear();
    camera.FPendingItem = item;
    camera.Draw();
    EXPECT_EQ(camera.FDrawCount, 0) << int{kind};
    EXPECT_EQ(rec.Names(), (Calls{"Tvr_GroundItem.Draw"})) << int{kind};
    EXPECT_EQ(rec.calls[0].second, item);
    EXPECT_EQ(camera.FPendingItem, nullptr);
  }
  // A pointer that is no live ground item is only cleared.
  int stale = 0;
  rec.Clear();
  camera.FPendingItem = &stale;
  camera.Draw();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(camera.FPendingItem, nullptr);
}

TEST_F(MapPassFixture, OutdoorMainPassInDepthOrderWithTheLateSteps) {
  WithOwnChild();
  gameSet.SetSpecial(TSpecialOption::ShowLanterns, 1);
  camera.FPendingItem = item;
  camera.Draw();
  // Depth order; the facility is only drawn on the sea-zone map.
  const Calls main = {"Tvr_Man.Draw@man",         "TMarn_ChildMan.Draw@child",  "Tvr_Hunter.Draw@hunter",
                      "Tvr_GroundItem.Draw@item", "Tvr_Body.Draw@remains",      "TMarn_Cart.HitTest@cart",
                      "TMarn_Boat.Draw@ship",     "TMarn_NpcBoat.Draw@npcship", "TMarn_ItemNpc.Draw@object"};
  Calls want = main;
  want.push_back("Tvr_GroundItem.Draw@item");  // the pending item on top
  auto tags = Tags();
  tags.emplace_back(w.children.FOwnChild, "child");
  EXPECT_EQ(rec.On(tags), want);
  const Calls names = rec.Names();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), "Tqe_AirLightManager.DrawUnder");
  EXPECT_EQ(names[names.size() - 3], "TMarn_BoatManager.DrawEffects");
  EXPECT_EQ(names[names.size() - 2], "Tqe_AirLightManager.Draw");
  EXPECT_EQ(names.back(), "Tvr_GroundItem.Draw");

  // On map 9857 the facility is drawn in its place.
  w.scene.FMapId = 9857;
  w.children.FOwnChild->FMapId = 9857;  // children are drawn on their own map only
  gameSet.SetSpecial(TSpecialOption::ShowLanterns, 0);
  rec.Clear();
  camera.Draw();
  want = main;
  want.push_back("Ttolv_SeaZoneEqu.Draw@facility");
  EXPECT_EQ(rec.On(tags), want);
  EXPECT_EQ(rec.Names().front(), "Tvr_Man.Draw") << "no lower lantern layer with option 72 off";
}

TEST_F(MapPassFixture, CtrlHeldAndRemainsLast) {
  struct Row {
    const char* name;
    bool ctrl;
    bool remainsLast;
    Calls want;
  };
  const std::vector<Row> rows = {
      {"plain",
       false,
       false,
       {"Tvr_Man.Draw@man", "Tvr_Hunter.Draw@hunter", "Tvr_GroundItem.Draw@item", "Tvr_Body.Draw@remains",
        "TMarn_Cart.HitTest@cart", "TMarn_Boat.Draw@ship", "TMarn_NpcBoat.Draw@npcship", "TMarn_ItemNpc.Draw@object"}},
      {"Ctrl held: ships last, ground items twice",
       true,
       false,
       {"Tvr_Man.Draw@man", "Tvr_Hunter.Draw@hunter", "Tvr_GroundItem.Draw@item", "Tvr_Body.Draw@remains",
        "TMarn_Cart.HitTest@cart", "TMarn_ItemNpc.Draw@object", "TMarn_Boat.Draw@ship", "TMarn_NpcBoat.Draw@npcship",
        "Tvr_GroundItem.Draw@item"}},
      {"option 65: remains last",
       false,
       true,
       {"Tvr_Man.Draw@man", "Tvr_Hunter.Draw@hunter", "Tvr_GroundItem.Draw@item", "TMarn_Cart.HitTest@cart",
        "TMarn_Boat.Draw@ship", "TMarn_NpcBoat.Draw@npcship", "TMarn_ItemNpc.Draw@object", "Tvr_Body.Draw@remains"}},
      {"both",
       true,
       true,
       {"Tvr_Man.Draw@man", "Tvr_Hunter.Draw@hunter", "Tvr_GroundItem.Draw@item", "TMarn_Cart.HitTest@cart",
        "TMarn_ItemNpc.Draw@object", "TMarn_Boat.Draw@ship", "TMarn_NpcBoat.Draw@npcship", "Tvr_GroundItem.Draw@item",
        "Tvr_Body.Draw@remains"}},
  };
  for (const Row& r : rows) {
    bar.FCtrlHeld = r.ctrl ? 1 : 0;
    gameSet.SetSpecial(TSpecialOption::FloatingItems, r.remainsLast ? 1 : 0);
    rec.Clear();
    camera.Draw();
    // The overlay pass draws the ground items once more while Ctrl is held.
    EXPECT_EQ(rec.On(Tags()), r.want) << r.name;
  }
}

// A ground item that lies behind the own man (a line above him) is drawn
// before him; with the mouse on a visible pixel of its picture it becomes the
// hover and is drawn once more after everything else.
TEST_F(MapPassFixture, AHoveredItemBehindAManIsDrawnAgainOnTop) {
  vdtest::TempDir dir;
  Item3Record record;
  record.ItemId = 3002;
  record.GroundPic.assign("gr1");
  vdtest::ScopedItemRecords records({record});
  dir.WriteFile(
      "pic\\items.mrg",
      vdtest::ArchiveWriter().Add("gr1", vdtest::Pic16Entry(36, 36, std::vector<uint16_t>(36 * 36, 0x07E0))).Build());
  BindItemPictures();
  Tvr_DXSurItemDB pictures(false);
  pictures.OpenArchives(DataRoot + "pic\\items.mrg");
  vr_DXSurItemDB = &pictures;
  Tvr_MenuHandler menus;
  Tvr_MenuHandler* const oldMenus = MenuHandler;
  MenuHandler = &menus;
  Tvr_GroundItem* behind = ground.AddItem(3002, 1, 1, 90, 100);
  const int32_t sx = behind->X - camera.FViewX, sy = behind->Y - camera.FViewY;

  struct Row {
    const char* name;
    int32_t mouseX, mouseY;
    Calls want;
  };
  const std::vector<Row> rows = {
      {"on the item", sx, sy, {"Tvr_GroundItem.Draw@behind", "Tvr_Man.Draw@man", "Tvr_GroundItem.Draw@behind"}},
      {"beside the item", sx + 40, sy, {"Tvr_GroundItem.Draw@behind", "Tvr_Man.Draw@man"}},
  };
  for (const Row& r : rows) {
    menus.FHoverObject = nullptr;
    menus.FMouseX = r.mouseX;
    menus.FMouseY = r.mouseY;
    rec.Clear();
    camera.Draw();
    EXPECT_EQ(rec.On({{own, "man"}, {behind, "behind"}}), r.want) << r.name;
    EXPECT_EQ(menus.FHoverObject == behind, r.want.size() == 3) << r.name;
    EXPECT_EQ(camera.FPendingItem, nullptr) << r.name;
  }
  MenuHandler = oldMenus;
  vr_DXSurItemDB = nullptr;
}

TEST_F(MapPassFixture, RideAndShipViewsReplaceTheOutdoorPass) {
  struct Row {
    const char* name;
    int32_t vehicle;
    bool riding;
    int32_t ship;
    bool hasShip, flagA, flagB;
    bool outdoor;
  };
  const std::vector<Row> rows = {
      {"ride number without the riding flag", 301, false, 0, false, false, false, true},
      {"cart line", 301, true, 0, false, false, false, false},
      {"sailing", 0, false, 9, true, true, true, false},
      {"one sailing flag", 0, false, 9, true, true, false, true},
      {"no own ship held", 0, false, 9, false, true, true, true},
      {"no ship number", 0, false, 0, true, true, true, true},
  };
  for (const Row& r : rows) {
    // The inside view stays on until the ride ends: the rows that ride
    // without it come before the one that looks inside.
    if (r.riding)
      vdtest::LookInsidePublicVehicle(r.vehicle);
    else
      vdtest::RidePublicVehicle(r.vehicle);
    w.role.FShip = r.ship;
    boats.FOwnShipId = 77;
    boats.FOwnShip = r.hasShip ? boat : nullptr;
    boats.FAtSea = r.flagA ? 1 : 0;
    boats.FDeckView = r.flagB ? 1 : 0;
    camera.FPendingItem = item;
    rec.Clear();
    camera.Draw();
    const Calls names = rec.Names();
    const bool drewItem = std::find(names.begin(), names.end(), "Tvr_GroundItem.Draw") != names.end();
    EXPECT_EQ(drewItem, r.outdoor) << r.name;
    // The early views keep the pending item for the next frame.
    EXPECT_EQ(camera.FPendingItem == nullptr, r.outdoor) << r.name;
    const bool fires = !names.empty() && names.back() == "TMarn_BoatManager.DrawFires";
    EXPECT_EQ(fires, r.ship != 0 && !r.outdoor) << r.name;
  }
}

TEST_F(MapPassFixture, InteriorsDrawTheirFloorPiecesAndPeopleOnly) {
  w.UseInterior(8);
  // Standing pieces of depth 128 and 96: the list keeps them in depth order.
  vr_SivoKDraw->AddPiece(5, 3, 4, 0, 1);
  vr_SivoKDraw->AddPiece(5, 2, 3, 1, 1);
  vr_KDraw->AddPiece(5, 3, 4, true, 0, 1);
  vr_KDraw->AddPiece(5, 2, 3, true, 1, 1);
  for (uint8_t kind : {6, 8}) {
    w.scene.FSceneKind = kind;
    rec.Clear();
    camera.Draw();
    const std::string drawer = kind == 6 ? "TKeld_KDraw" : "TSIVO_KDraw";
    Calls names = rec.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), drawer + ".DrawRoom");
    // Object 1 (y 95 or 96) lies before the man (y 100), object 0 (y 125 or 128) after
    // him; no creatures, vehicles, ships or placed objects of the map.
    EXPECT_EQ(rec.On(Tags()), (Calls{"Tvr_Man.Draw@man", "Tvr_GroundItem.Draw@item", "Tvr_Body.Draw@remains"}))
        << int{kind};
    std::vector<int32_t> pieces;
    for (const auto& c : rec.calls)
      if (c.first == drawer + ".DrawObjectPiece") pieces.push_back(static_cast<const TDrawEntry*>(c.second)->Element);
    // Both hand their standing list's entries, already in depth order.
    EXPECT_EQ(pieces, (std::vector<int32_t>{0, 1})) << int{kind};
    EXPECT_EQ(names.back(), "Tqe_AirLightManager.Draw");
  }
}

TEST_F(MapPassFixture, SeaEditingClosesOrDrawsItsFacilities) {
  w.scene.FSceneKind = 12;
  auto* edit = new TVLT_SeaZoneEdit();
  edit->LoadLayout(std::string("\x02\x00", 2) + TVLT_SZFacilityRd{40, 2000, 2000, 2000}.Bytes() +
                   TVLT_SZFacilityRd{50, 3000, 3000, 100}.Bytes());
  ASSERT_EQ(edit->Count(), 2);
  vr_SeaZoneEdit = edit;
  camera.Draw();
  // No manager queues anything in the editing.
  EXPECT_EQ(camera.FDrawCount, 0);
  EXPECT_EQ(rec.On({{&edit->Facility(0), "a"}, {&edit->Facility(1), "b"}}),
            (Calls{"DrawSeaFacility@a", "DrawSeaFacility@b"}));

  // The sea war began (the server's sea headquarters answer) and the editor
  // is open: the editing is left, the editor closes and the frame ends there
  // (the pending item waits).
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  Tvr_StageCtrl stage;
  stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
  vr_SeaBuild = new TSea_Build();
  camera.FPendingItem = item;
  rec.Clear();
  camera.Draw();
  EXPECT_EQ(vr_SeaBuild, nullptr);
  EXPECT_EQ(vr_SeaZoneEdit, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 1);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(camera.FPendingItem, item);
}

// A mode byte of exactly 14 keeps the man's name plate out of the caption
// pass; with state bit 6 or 7 on top of it the plate is drawn.
TEST_F(MapPassFixture, AModeByteOfFourteenHidesTheNamePlate) {
  gameSet.SetSpecial(TSpecialOption::ShowNames, 1);
  struct Row {
    uint8_t mode;
    bool plate;
  };
  int32_t id = 900;
  for (const Row& r : {Row{14, false}, Row{14 | 0x80, true}, Row{14 | 0x40, true}, Row{13 | 0x80, true}}) {
    Tvr_Man& man = w.AddManAt(id++, 0, 0);
    vdtest::ManRecord record;
    record.x = 100;
    record.y = 105;
    record.mode = r.mode;
    std::string buffer = vdtest::FullManRecord(record);
    man.ApplyFullInfo(buffer);
    camera.Draw();
    rec.Clear();
    camera.DrawOverlays();
    const Calls plates = rec.On({{&man, "man"}});
    EXPECT_EQ(std::find(plates.begin(), plates.end(), "Tvr_Man.DrawName@man") != plates.end(), r.plate)
        << int{r.mode};
  }
}

TEST_F(MapPassFixture, OverlayPassesInTheirOrder) {
  bar.FCtrlHeld = 1;
  gameSet.SetSpecial(TSpecialOption::ShowNames, 1);
  gameSet.SetSpecial(TSpecialOption::ShowLanterns, 1);
  TMarn_ChildMan* kid = w.children.ChildAt(w.children.AddChild(30000001));
  kid->FX = 100, kid->FY = 110;
  kid->FMapId = w.scene.FMapId;
  // An empty throw: stepped, drawn and then freed by the pass.
  vr_LetCashGift = new TMarn_LetCashGift();
  camera.Draw();
  rec.Clear();
  camera.DrawOverlays();
  auto tags = Tags();
  tags.emplace_back(kid, "child");
  const Calls want = {
      "Tvr_Man.DrawStateEffect@man", "TMarn_ChildMan.DrawStateIcon@child", "Tvr_Hunter.DrawEffect@hunter",
      "Tvr_Man.DrawSpeech@man",      "TMarn_ItemNpc.DrawOverlay@object",   "Tvr_Man.DrawStatusMarks@man",
      "Tvr_Man.DrawName@man",        "TMarn_ChildMan.DrawCaption@child",   "Tvr_Hunter.DrawName@hunter",
      "TMarn_Boat.DrawName@ship",    "TMarn_NpcBoat.DrawName@npcship",     "Tvr_GroundItem.Draw@item",
  };
  EXPECT_EQ(rec.On(tags), want);
  const Calls names = rec.Names();
  const Calls tail(names.end() - 3, names.end());
  EXPECT_EQ(tail, (Calls{"Tqe_AirLightManager.DrawOver", "TMarn_LetCashGift.Update", "TMarn_LetCashGift.Draw"}));

  // Riding a public vehicle: the men's ride plates, and the child's while it
  // follows its owner (state 0).
  vdtest::LookInsidePublicVehicle(101);
  for (uint8_t mark : {0, 1}) {
    kid->FState = mark;
    rec.Clear();
    camera.DrawOverlays();
    const Calls plates = rec.On({{own, "man"}, {kid, "child"}});
    const std::string childPlate =
        mark == 0 ? "TMarn_ChildMan.DrawCaptionAlt@child" : "TMarn_ChildMan.DrawCaption@child";
    EXPECT_NE(std::find(plates.begin(), plates.end(), "Tvr_Man.DrawRideName@man"), plates.end());
    EXPECT_NE(std::find(plates.begin(), plates.end(), childPlate), plates.end()) << int{mark};
  }
  rec.Clear();
  camera.DrawCaptions();
  EXPECT_EQ(rec.On(tags), (Calls{"Tvr_Man.DrawCaption@man"}));
}

// Scenes and the ship view, over scene data with layer-3 elements.
class ScenePassFixture : public ::testing::Test {
 protected:
  ScenePassFixture() {
    vr_MapCtrl = &camera;
    vr_GameSet = &gameSet;
  }
  ~ScenePassFixture() override {
    vr_MapCtrl = nullptr;
    vr_GameSet = nullptr;
    vr_BoatManager = nullptr;
    vr_CtrlBoat = nullptr;
  }
  TVQ_SceneHandle& Load(const std::vector<std::string>& names) {
    vdtest::SceneEntryBuilder e(1600, 1200, 2, 2);
    for (size_t i = 0; i < names.size(); ++i)
      e.Element(3, {.name = names[i], .x = static_cast<uint16_t>(200 + 10 * i), .y = 300, .depthRow = 0});
    files.Scene("0001", e);
    files.WriteTo(w.dir);
    TVQ_SceneHandle& scene = w.MakeScene();
    scene.LoadScene("1");
    return scene;
  }
  std::vector<int32_t> DrawnElements() const {
    std::vector<int32_t> out;
    for (const auto& c : rec.calls)
      if (c.first == "TVQ_SceneHandle.DrawLayer3Element")
        out.push_back(static_cast<const TDrawEntry*>(c.second)->Element);
    // All lie on one depth line: their order among themselves is the list's.
    std::sort(out.begin(), out.end());
    return out;
  }

  vdtest::SceneWorld w;
  vdtest::SceneFiles files;
  Tvr_MapCtrl camera;
  Tvr_GameSet gameSet;
  DrawRecorder rec;
};

TEST_F(ScenePassFixture, AnElementOnAMansDepthLineIsDrawnAfterHim) {
  TVQ_SceneHandle& scene = Load({"elm"});
  int32_t count = 0;
  TPTarray pairs;
  scene.DrawGround(0, 0, count, pairs);
  ASSERT_EQ(count, 1);
  Tvr_Man* own = w.men.MyRole;
  own->SetX(400);
  own->SetY(pairs[0].Key);
  w.sceneCtrl.FSceneKind = 1;
  rec.Clear();
  camera.Draw();
  ASSERT_EQ(camera.FDrawCount, 2);
  EXPECT_EQ(camera.DrawEntry(0).Obj, own);
  EXPECT_EQ(camera.DrawEntry(1).KeyX, 65535);
  Calls order;
  for (const auto& c : rec.calls)
    if (c.first == "Tvr_Man.Draw" || c.first == "TVQ_SceneHandle.DrawLayer3Element") order.push_back(c.first);
  EXPECT_EQ(order, (Calls{"Tvr_Man.Draw", "TVQ_SceneHandle.DrawLayer3Element"}));
}

TEST_F(ScenePassFixture, ShipViewElementsFollowTheOwnPost) {
  // Elements 0..4: codes 6, 350, 107, 1006 (code 6) and a name that is no number.
  Load({"6", "350", "107", "1006", "mast"});
  TMarn_BoatManager boats;
  TMarn_CtrlBoat panel;
  vdtest::GiveOwnShip(boats, 3, 1);
  boats.FAtSea = boats.FDeckView = 1;
  vr_BoatManager = &boats;
  vr_CtrlBoat = &panel;
  w.role.FShip = 3;
  w.sceneCtrl.FSceneKind = 0;
  camera.FViewX = camera.FViewY = 0;
  // The post as the post assignment leaves it (ShipPanel tests the writer).
  panel.FPost = 3;
  camera.Draw();
  EXPECT_EQ(DrawnElements(), (std::vector<int32_t>{0, 2, 3}));
  rec.Clear();
  panel.FPost = 2;
  camera.Draw();
  EXPECT_EQ(DrawnElements(), (std::vector<int32_t>{2}));
  EXPECT_EQ(rec.Names().back(), "TMarn_BoatManager.DrawFires");
}

}  // namespace
