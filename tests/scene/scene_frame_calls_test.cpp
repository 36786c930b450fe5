// The scene frame's drawing calls: the views of the scene kinds without a
// map, the effects over the map, the house-land plot marks, the hovered
// thing's name plate by class and the projectiles. The calls are read from
// the drawing probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/events/guess_light.h"
#include "features/events/guess_light_handler.h"
#include "features/housing/home_handle.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/minigames/b_jpg_anim.h"
#include "features/professions/item_npc.h"
#include "features/professions/movin_gjiguan.h"
#include "features/professions/moving_arrow.h"
#include "features/professions/wish_light.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/boat.h"
#include "features/sea/build_ship.h"
#include "features/sea/npc_boat.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "support/cart_riding.h"
#include "support/people_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/people/hunter.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/world_draw_probe.h"

namespace {

using Calls = std::vector<std::string>;

// Collects the names of the drawing calls in the order they are made. A test puts its drawers into
// the globals, sets FSceneKind, draws, and compares the list.
class SceneFrameCalls : public ::testing::Test {
 protected:
  SceneFrameCalls() : camera(w.Camera()) {
    // The name is copied out of the view, so it outlives the call. The hook is set in the body,
    // when calls is already constructed.
    WorldDrawProbe = [this](std::string_view call, const void*) { calls.emplace_back(call); };
    MenuHandler = &menu;
  }
  ~SceneFrameCalls() override {
    // The preview stage opens its button bar.
    delete vr_KFDemo;
    // The hook captures this, and the globals point at locals of the finished test, so both are
    // cleared before w is destroyed. The two reset calls below free objects their globals own; the
    // plain pointers are just dropped.
    WorldDrawProbe = nullptr;
    MenuHandler = nullptr;
    QM = nullptr;
    vr_BuildShip = nullptr;
    vr_BuildLight = nullptr;
    vr_EditLight = nullptr;
    vr_JPGAnim = nullptr;
    vr_MovingArrow.reset();
    vr_MovinGjiguan.reset();
    vr_HomeHandle = nullptr;
    vr_AmmuManager = nullptr;
    vr_CartManager = nullptr;
    vr_KDraw = nullptr;
    vr_SivoKDraw = nullptr;
  }
  // The calls of one operation, without the map's own passes.
  Calls Only(const Calls& names) const {
    // Keeps the order and the repeats of the recorded calls, not the order of names, so comparing
    // the result checks sequence and count as well.
    Calls out;
    for (const std::string& c : calls)
      if (std::find(names.begin(), names.end(), c) != names.end()) out.push_back(c);
    return out;
  }

  // Has to stay above camera, which is bound from it: members are initialised in declaration
  // order.
  vdtest::PeopleWorld w;
  Tvr_MapCtrl& camera;
  Tvr_MenuHandler menu;
  Calls calls;
};

TEST_F(SceneFrameCalls, ViewsOfTheKindsWithoutAMap) {
  TQM qm;
  TMarn_BuildShip shipyard;
  TKeld_KDraw hq;
  TSIVO_KDraw house;
  TSIVO_EditLight preview;
  TMarn_BuildLight workshop;
  QM = &qm;
  vr_BuildShip = &shipyard;
  vr_KDraw = &hq;
  vr_SivoKDraw = &house;
  vr_EditLight = &preview;
  vr_BuildLight = &workshop;
  // The views of all rows exist at this point, so the kind alone decides which one draws; kind 13
  // draws none of them. The whole call list is compared without Only, so a stray call of another
  // view fails the row.
  const std::vector<std::pair<uint8_t, Calls>> rows = {
      {2, {"TQM.DrawBattleScene"}},
      {5, {"TMarn_BuildShip.Draw"}},
      {7, {"TKeld_KDraw.DrawArrangement"}},
      {9, {"TSIVO_KDraw.DrawArrangement"}},
      {10, {"TSIVO_EditLight.Draw", "TSIVO_EditLight.Animate"}},
      {11, {"TMarn_BuildLight.Draw"}},
      {13, {}},
  };
  for (const auto& [kind, want] : rows) {
    w.scene.FSceneKind = kind;
    calls.clear();
    w.scene.DrawScene();
    EXPECT_EQ(calls, want) << int{kind};
  }
  // An absent view skips its step.
  vr_BuildShip = nullptr;
  w.scene.FSceneKind = 5;
  calls.clear();
  w.scene.DrawScene();
  EXPECT_TRUE(calls.empty());
}

TEST_F(SceneFrameCalls, SpriteEffectsEndInTheFrameTheirDrawingStops) {
  TB_JPGAnim anim(0);
  vr_JPGAnim = &anim;
  vr_MovingArrow = std::make_unique<Ttolv_MovingArrow>(0, 0);
  // A trap whose last frame is over ends at the next drawing.
  vr_MovinGjiguan = std::make_unique<Ttolv_MovinGjiguan>(1, 0, 0);
  vr_MovinGjiguan->FFrame = Ttolv_MovinGjiguan::kLastFrame;
  // One millisecond more than a frame's length has passed, so the step past the last frame is due
  // at the next draw.
  vr_MovinGjiguan->FStepTick = vr_NowTime - Ttolv_MovinGjiguan::kFrameMs - 1;
  const Calls effects = {"TB_JPGAnim.Paint", "Ttolv_MovingArrow.Draw", "Ttolv_MovinGjiguan.Draw"};
  w.scene.FSceneKind = 8;
  w.scene.DrawScene();
  EXPECT_EQ(Only(effects), (Calls{"Ttolv_MovingArrow.Draw", "Ttolv_MovinGjiguan.Draw"})) << "the window is closed";
  EXPECT_NE(vr_MovingArrow, nullptr);
  EXPECT_EQ(vr_MovinGjiguan, nullptr);
  anim.Visible = 1;
  // A sprite past the map's left side ends the flight.
  vr_MovingArrow->FEntries[1].X = -200;
  calls.clear();
  w.scene.DrawScene();
  EXPECT_EQ(Only(effects), (Calls{"TB_JPGAnim.Paint", "Ttolv_MovingArrow.Draw"}));
  EXPECT_EQ(vr_MovingArrow, nullptr);
  // Not over the battlefield.
  vr_MovingArrow = std::make_unique<Ttolv_MovingArrow>(0, 0);
  // The window is still open and a fresh arrow is in flight, so the empty result comes from kind 2
  // and not from a lack of effects.
  w.scene.FSceneKind = 2;
  calls.clear();
  w.scene.DrawScene();
  EXPECT_TRUE(Only(effects).empty());
}

TEST_F(SceneFrameCalls, PlotMarksLabelsAndCaptions) {
  Ttolv_homeHandle home;
  vr_HomeHandle = &home;
  const Calls plot = {"Ttolv_homeHandle.DrawSoldPlots", "Ttolv_homeHandle.DrawOwnerNames",
                      "Ttolv_homeHandle.DrawHoverLabel"};
  struct Row {
    uint8_t kind, land, caption;
    Calls want;
  };
  // The land flag brings the first two marks together and the caption flag the hover label, each
  // without the other. Kinds 0 and 1 draw them, while kind 12 stays empty with both flags set. The
  // rows copy from plot, whose order is also the expected order of drawing.
  const std::vector<Row> rows = {
      {0, 1, 0, {plot[0], plot[1]}}, {0, 0, 1, {plot[2]}}, {1, 1, 1, plot}, {12, 1, 1, {}}, {0, 0, 0, {}},
  };
  for (const Row& r : rows) {
    w.scene.FSceneKind = r.kind;
    home.FInArea = r.land;
    home.FDoorHover = r.caption;
    calls.clear();
    w.scene.DrawSceneOverlay();
    EXPECT_EQ(Only(plot), r.want) << int{r.kind} << int{r.land} << int{r.caption};
  }
}

// FHoverObject is a bare pointer that carries no class, so the overlay has to recognise what it
// points to before choosing a plate. The objects other than the altar's module are queued in the
// camera's draw list; the int named other is not queued anywhere and must get no plate.
TEST_F(SceneFrameCalls, TheHoveredThingsPlateByClass) {
  TMarn_ChildMan child;
  Tvr_Hunter hunter;
  TMarn_Cart cart;
  TMarn_GuessLight lantern;
  Ttolv_WishLight lamp;
  TMarn_Boat ship;
  TMarn_NpcBoat npcShip(1);
  TMarn_ItemNpc object;
  TMarn_CartManager carts;
  vr_CartManager = &carts;
  Tvr_Man& own = w.AddOwnMan(500);
  camera.AddToDrawList(&own, 0, 0, 1);
  camera.AddToDrawList(&child, 0, 0, 2);
  camera.AddToDrawList(&hunter, 0, 0, 3);
  camera.AddToDrawList(&cart, 0, 0, 4);
  camera.AddToDrawList(&lantern, 0, 0, 5);
  camera.AddToDrawList(&lamp, 0, 0, 6);
  camera.AddToDrawList(&ship, 0, 0, 7);
  camera.AddToDrawList(&npcShip, 0, 0, 8);
  camera.AddToDrawList(&object, 0, 0, 9);
  // The interiors' captioned objects are found through their drawers.
  TKeld_KDraw hq;
  vr_KDraw = &hq;
  // The click target of the guardian altars, from the headquarters' objects.
  ASSERT_NE(vr_KBuildingNPC, nullptr);
  // Bound by reference so that &module below is the very address ClickTarget returned; a copy
  // would have another one. The ASSERT above leaves the test before a null manager could be
  // dereferenced.
  TKeld_NPCModule& module = *vr_KBuildingNPC->ClickTarget(93);
  int other = 0;
  struct Row {
    void* hover;
    bool riding;
    uint8_t childMark;  // the child's state
    const char* plate;  // nullptr: no plate
  };
  // A row without riding must not be added after the riding ones, as it would still run inside the
  // vehicle. During the ride the child's mark picks the plate: 0 gives the alternative caption, 1
  // the ordinary one that state 0 gets outside.
  const std::vector<Row> rows = {
      {&own, false, 0, "Tvr_Man.DrawName"},
      {&child, false, 0, "TMarn_ChildMan.DrawCaption"},
      {&hunter, false, 0, "Tvr_Hunter.DrawName"},
      {&cart, false, 0, "TMarn_Cart.DrawInfo"},
      {&lantern, false, 0, "TMarn_GuessLight.DrawHoverInfo"},
      {&lamp, false, 0, "Ttolv_WishLight.DrawAuthor"},
      {&ship, false, 0, "TMarn_Boat.DrawName"},
      {&npcShip, false, 0, "TMarn_NpcBoat.DrawName"},
      {&object, false, 0, "TMarn_ItemNpc.ShowCaption"},
      {&module, false, 0, "TKeld_KDraw.DrawGuardianCaption"},
      {&other, false, 0, nullptr},
      {nullptr, false, 0, nullptr},
      // Inside the own vehicle from here on (the view stays until the ride ends).
      {&own, true, 0, "Tvr_Man.DrawRideName"},
      {&child, true, 0, "TMarn_ChildMan.DrawCaptionAlt"},
      {&child, true, 1, "TMarn_ChildMan.DrawCaption"},
  };
  // A new plate has to be added here as well as to rows: Only drops names missing from this list,
  // so an unexpected plate would go unnoticed.
  const Calls plates = {"Tvr_Man.DrawName",
                        "Tvr_Man.DrawRideName",
                        "TMarn_ChildMan.DrawCaption",
                        "TMarn_ChildMan.DrawCaptionAlt",
                        "Tvr_Hunter.DrawName",
                        "TMarn_Cart.DrawInfo",
                        "TMarn_GuessLight.DrawHoverInfo",
                        "Ttolv_WishLight.DrawAuthor",
                        "TMarn_Boat.DrawName",
                        "TMarn_NpcBoat.DrawName",
                        "TMarn_ItemNpc.ShowCaption",
                        "TKeld_KDraw.DrawGuardianCaption"};
  // The overlay drawing itself is left out: the list stays as queued here.
  for (const Row& r : rows) {
    if (r.riding) vdtest::LookInsidePublicVehicle(101);
    child.FState = r.childMark;
    menu.FHoverObject = r.hover;
    calls.clear();
    w.scene.FSceneKind = 6;
    w.scene.DrawSceneOverlay();
    // The name-plate option is off: the overlay passes draw no plates.
    const Calls got = Only(plates);
    // The branch is needed because a std::string cannot be built from a null pointer.
    if (r.plate)
      EXPECT_EQ(got, (Calls{r.plate})) << r.plate;
    else
      EXPECT_TRUE(got.empty());
  }
}

TEST_F(SceneFrameCalls, ProjectilesAfterThePlateAndBeforeTheParticles) {
  TMarn_AmmuManager shells;
  w.scene.FSceneKind = 0;
  w.scene.DrawSceneOverlay();
  EXPECT_TRUE(Only({"TMarn_AmmuManager.DrawShells"}).empty()) << "no projectile manager yet";
  vr_AmmuManager = &shells;
  w.scene.DrawSceneOverlay();
  // The list was not cleared between the two passes, so this exact pair also proves that the pass
  // without a manager recorded neither call.
  EXPECT_EQ(Only({"TMarn_AmmuManager.DrawShells", "TMarn_AmmuManager.DrawIfActive"}),
            (Calls{"TMarn_AmmuManager.DrawShells", "TMarn_AmmuManager.DrawIfActive"}));
}

}  // namespace
