// Clicks through the window manager while the scene holds interaction back:
// a battle request awaiting its battle and a running scene effect refuse
// every click on the empty map; a change of map awaited and a new map whose
// world is not ready yet pass an NPC or a horse under the mouse over, so the
// click is one on the empty map. Riding a public cart or ferry the own
// character is not idle: a click on the empty map neither walks him nor asks
// for a walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "support/cart_riding.h"
#include "support/handler_messages.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/scene_switch_world.h"
#include "ui/menu_handler.h"
#include "world/people/horse.h"
#include "world/people/npc.h"
#include "world/scene/keld_effect.h"
#include "world/scene/map_ctrl.h"

namespace {

using platform::MouseButton;

// The own man on scene map 1500 and the window manager over the game.
class ClickScene {
 public:
  ClickScene() {
    Tvr_Man& own = w.AddOwnMan(42);
    own.PlaceAt(500, 500, 0);
    own.NowMap = 1500;
    w.scene.FMapId = 1500;
    w.Scene("1500", vdtest::SceneEntryBuilder(1200, 1200, 60, 60));
    w.UseScene(60, 60);
    w.Camera();
    w.menus.World = &game;
    w.stage.Stage = 3;  // the game stage, as the world entry leaves it
  }
  ~ClickScene() { w.menus.World = nullptr; }

  Tvr_Man& Own() { return *w.men.MyRole; }
  // A scene effect of Kind from an NPC of the map, run as the frame does.
  void RunEffect(uint8_t Kind) {
    w.scene.AddPendingEffect(TKeld_EventSource(&npc)).Kind = Kind;
    w.scene.RunEffect();
  }
  // A left click at (300, 300) with Hover under the mouse, past the quiet
  // time after the last change of map.
  void Click(void* Hover) {
    w.Frames(20);
    w.Take();
    w.menus.FHoverObject = Hover;
    w.menus.MouseDown(MouseButton::Left, {}, 300, 300);
    w.menus.MouseUp(MouseButton::Left, {}, 300, 300);
    w.menus.FHoverObject = nullptr;
  }

  vdtest::SceneSwitchWorld w;
  Tvr_GameInputWorld game;
  Tvr_NPC npc;
};

TEST(MapClickBlocks, BlocksHoldClicksBackAsTheSceneSays) {
  enum class Under { Nothing, Horse };
  struct Case {
    const char* what;
    std::function<void(ClickScene&)> block;
    Under under;
    bool walks, mounts;
  };
  const Case cases[] = {
      {"no block, the empty map", [](ClickScene&) {}, Under::Nothing, true, false},
      {"no block, the own horse", [](ClickScene&) {}, Under::Horse, false, true},
      {"a battle request, the empty map", [](ClickScene& t) { t.RunEffect(2); }, Under::Nothing, false, false},
      {"a battle request, the own horse", [](ClickScene& t) { t.RunEffect(2); }, Under::Horse, false, false},
      {"a running effect, the empty map", [](ClickScene& t) { t.RunEffect(25); }, Under::Nothing, false, false},
      {"a change of map asked, the own horse",
       [](ClickScene& t) { t.w.scene.OnJumpTargetEntered(true, "9000-120-340"); }, Under::Horse, true, false},
      {"the world not ready, the own horse",
       [](ClickScene& t) { t.w.stage.DispatchMessage(8, vdtest::MapChangePayload(1500, 500, 500, 0)); }, Under::Horse,
       true, false},
      {"riding the cart of line 1, the empty map", [](ClickScene&) { vdtest::BoardPublicVehicle(101); }, Under::Nothing,
       false, false},
      {"riding the ferry of line 5, the empty map", [](ClickScene&) { vdtest::BoardPublicVehicle(501); },
       Under::Nothing, false, false},
      {"off the cart again, the empty map",
       [](ClickScene&) {
         vdtest::BoardPublicVehicle(101);
         vdtest::LeavePublicVehicle(101);
       },
       Under::Nothing, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickScene t;
    c.block(t);
    t.Own().Mount(2);
    Tvr_Horse* horse = t.Own().FHorse.get();
    ASSERT_NE(horse, nullptr);
    t.Click(c.under == Under::Horse ? static_cast<void*>(horse) : nullptr);
    const std::vector<std::string> sent = t.w.Take();
    EXPECT_EQ(t.Own().FAction == 1, c.walks);
    EXPECT_EQ(horse->FState == 2, c.mounts);
    if (!c.walks) {
      EXPECT_TRUE(sent.empty()) << "the click sends nothing";
    }
  }
}

// A wait whose owner is gone holds no click: a study go or a furnace start
// with no window to end its busy cursor arms nothing, and a battle effect
// whose battle never comes is dropped when the wait ends (its time-out or
// the server's refusal), so the runner goes on and the map click walks.
TEST(MapClickBlocks, AWaitWithoutItsOwnerHoldsNoClick) {
  struct Case {
    const char* what;
    std::function<void(ClickScene&)> wait;
  };
  const Case cases[] = {
      {"184/171 with no learning window",
       [](ClickScene& t) { t.w.stage.DispatchMessage(184, std::string{static_cast<char>(171)}); }},
      {"188/94 with no crystal furnace",
       [](ClickScene& t) { t.w.stage.DispatchMessage(188, std::string{static_cast<char>(94)}); }},
      {"a battle effect, 20,001 ms without the battle",
       [](ClickScene& t) {
         t.RunEffect(2);
         t.w.Frame(20001);
         t.w.scene.Update();
       }},
      {"a battle effect, the server refuses it (182/17)",
       [](ClickScene& t) {
         t.RunEffect(2);
         t.w.stage.DispatchMessage(182, std::string{17});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickScene t;
    c.wait(t);
    EXPECT_EQ(t.w.cursor.ActionMode, 0);
    EXPECT_EQ(t.w.scene.FEffectRunning, 0) << "the runner is idle";
    EXPECT_EQ(t.w.scene.FEffectCount, 0);
    t.Click(nullptr);
    EXPECT_EQ(t.Own().FAction, 1) << "the man walks";
  }
}

// The world-ready message ends the wait: the horse is mounted again.
TEST(MapClickBlocks, TheWorldReadyMessageLetsTheHorseBeMounted) {
  ClickScene t;
  t.w.stage.DispatchMessage(8, vdtest::MapChangePayload(1500, 500, 500, 0));
  t.w.stage.DispatchMessage(49, std::string());
  t.Own().Mount(2);
  t.Click(t.Own().FHorse.get());
  EXPECT_EQ(t.Own().FHorse->FState, 2);
  EXPECT_NE(t.Own().FAction, 1);
}

// Code 113 moving the own man starts the quiet time after a change of map
// as code 8 does: a click 100 ms later does not walk, one 300 ms later does.
TEST(MapClickBlocks, AClickRightAfterATeleportOfTheOwnManWaits) {
  ClickScene t;
  t.w.Frames(20);
  t.w.stage.DispatchMessage(113, vdtest::PayloadBuilder().Int(42).Word(1500).Word(520).Word(520).Byte(0).Bytes());
  t.w.Take();
  const auto clickNow = [&t] {
    t.w.menus.MouseDown(MouseButton::Left, {}, 300, 300);
    t.w.menus.MouseUp(MouseButton::Left, {}, 300, 300);
  };
  t.w.Frames(5);
  clickNow();
  EXPECT_NE(t.Own().FAction, 1) << "+100 ms";
  t.w.Frames(10);
  clickNow();
  EXPECT_EQ(t.Own().FAction, 1) << "+300 ms";
}

// On a house area map a paralysed, sealed or unconscious character's click
// on a plot is refused as any other click on the map: the plot neither asks
// for the own plots nor opens the purchase prompt.
TEST(MapClickBlocks, AHeldBackCharacterClicksNoPlot) {
  struct Case {
    const char* what;
    uint8_t counter;  // the status counter raised, 0 none
    bool plotTakes;
  } cases[] = {
      {"free", 0, true},
      {"paralysed", 3, false},
      {"sealed points", 6, false},
      {"unconscious", 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickScene t;
    t.w.scene.FMapId = 21003;
    t.Own().NowMap = 21003;
    if (c.counter != 0) vdtest::ReceiveStatusCounter(c.counter, 5);
    t.w.Frames(20);
    t.w.Take();
    // The screen point (300, 300) on the map point (2200, 560), plot 5 of the area.
    Tvr_MapCtrl& camera = t.w.Camera();
    camera.FViewX = 1900;
    camera.FViewY = 260;
    t.w.menus.MouseDown(MouseButton::Left, {}, 300, 300);
    t.w.menus.MouseUp(MouseButton::Left, {}, 300, 300);
    EXPECT_EQ(t.w.Take(),
              c.plotTakes ? std::vector<std::string>{vdtest::Bytes({158, 24})} : std::vector<std::string>{});
    EXPECT_EQ(vr_TolvOkCancelForm != nullptr, c.plotTakes);
    EXPECT_NE(t.Own().FAction, 1) << "no walk either";
    if (vr_TolvOkCancelForm) {
      t.w.menus.UnregisterForm(vr_TolvOkCancelForm);
      delete vr_TolvOkCancelForm;
      vr_TolvOkCancelForm = nullptr;
    }
  }
}

}  // namespace
