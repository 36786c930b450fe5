// The item rules reach the wire through the real transport: use, drop,
// pick-up, equip, unequip, pack put, ring answer, stall visit and travel
// requests arrive at the loopback gateway byte-exact.
#include <gtest/gtest.h>

#include <functional>

#include "app/game_input_world.h"
#include "base/frame_tick.h"
#include "net/commute.h"
#include "platform/headless_host.h"
#include "platform/random.h"
#include "support/item_rules_world.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/item_use_gates.h"

namespace {

using vdtest::MakeRuleItem;

TEST(ItemsGateway, ItemRequestsArriveByteExact) {
  platform::ScopedHeadlessHost host;
  vdtest::ItemRulesWorld w(
      {MakeRuleItem(3001, 18), MakeRuleItem(3002, 18), MakeRuleItem(11001, 0, 6), MakeRuleItem(1001, 0)});
  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, *host, done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, *host));

  w.PlaceOwnMan(400, 300);
  w.ownMan.FId = 500;
  w.role.FBaseLoad = 100;
  w.sender.SetSerial(40);
  vd::Rng().Seed(7);
  std::vector<std::string> want;

  // Use (mode 3, bag 3).
  const auto [useBag, useIndex] = w.Give(3001, 0x0102, 3);
  (void)useBag;
  w.role.UseBagEntry(3, useIndex);
  const int32_t serial = w.sender.GetSerial();
  want.push_back(
      vdtest::RequestPattern().Byte(11).Word(3001).Word(0x0102).Byte(3).Byte(1).Serial().Check().DWord(0).Build(
          serial));
  // Drop: the point lies beside the own man.
  const auto [dropBag, dropIndex] = w.Give(3002, 4, 5);
  w.role.DropBagEntry(dropBag, dropIndex);
  const Tvr_GroundItem* dropped = w.ground.ItemAt(0);
  ASSERT_NE(dropped, nullptr);
  want.push_back(
      vdtest::RequestPattern().Byte(13).Word(3002).Word(4).Byte(5).Word(dropped->X).Word(dropped->Y).Build());
  // At the map's corner the point may lie before the edge: it goes out as its
  // 16 bits, the same the pending drop keeps.
  w.PlaceOwnMan(0, 0);
  const auto [edgeBag, edgeIndex] = w.Give(3002, 6, 7);
  w.role.DropBagEntry(edgeBag, edgeIndex);
  const Tvr_GroundItem* atEdge = w.ground.ItemAt(1);
  ASSERT_NE(atEdge, nullptr);
  want.push_back(vdtest::RequestPattern().Byte(13).Word(3002).Word(6).Byte(7).Word(atEdge->X).Word(atEdge->Y).Build());
  w.PlaceOwnMan(400, 300);
  // Pick-up of a lying item dragged onto the own man.
  Tvr_GroundItem* lying = w.ground.AddItem(3001, 6, 7, 320, 410);
  lying->BeginDrag();
  lying->EndDrag(&w.ownMan);
  want.push_back(vdtest::RequestPattern().Byte(15).Word(3001).Word(6).Byte(7).Word(410).Word(320).Check().Build());
  // Equip into an empty slot 6, then take it off again.
  vr_NowTime = 100000;
  const auto [equipBag, equipIndex] = w.Give(11001, 8, 9);
  w.role.RequestEquip(6, equipBag, equipIndex);
  want.push_back(vdtest::RequestPattern().Byte(21).Byte(6).Word(11001).Word(8).Byte(9).Build());
  w.role.ConfirmEquip(6, 11001, 8, 9);
  w.role.RequestUnequip(6);
  want.push_back(vdtest::RequestPattern().Byte(22).Byte(6).Build());
  // Pack put into an empty slot.
  vr_NowTime += 500;
  const auto [packBag, packIndex] = w.Give(1001, 10, 11);
  w.role.PutOnWaistPack(0, packBag, packIndex);
  want.push_back(vdtest::RequestPattern().Byte(152).Byte(14).Word(1001).Word(10).Byte(11).Build());
  // Ring answer while the cursor holds the ring.
  w.cursor.ItemId = 23045;
  AnswerRingOffer(true, 77);
  want.push_back(vdtest::RequestPattern().Byte(155).Byte(0x34).DWord(77).Byte(1).Word(23045).Build());
  // Stall visit.
  w.ground.AddOwnedItem(3001, 1, 23, 88, 1, 5, 5)->BeginDrag();
  want.push_back(vdtest::RequestPattern().Byte(160).Byte(47).DWord(88).Byte(3).Build());
  // Travel with item 48022 to the 12th place.
  OnTravelPlaceChosenKind3(true, PlaceName(12));
  want.push_back(vdtest::RequestPattern().Byte(153).Byte(34).Byte(3).Build());

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    return got.size() >= want.size();
  }));
  EXPECT_EQ(got, want);
  EXPECT_EQ(gw.BadFrames(), 0);
  vr_NowTime = 0;
}

// The window manager over the game's input routing, in place while it lives
// (an assertion that ends a test early leaves no stale manager behind).
struct GameMenu {
  GameMenu() : old(MenuHandler) {
    menu.World = &input;
    MenuHandler = &menu;
  }
  ~GameMenu() { MenuHandler = old; }
  GameMenu(const GameMenu&) = delete;
  GameMenu& operator=(const GameMenu&) = delete;
  Tvr_GameInputWorld input;
  Tvr_MenuHandler menu;
  Tvr_MenuHandler* old;
};

// The window manager routes the mouse to the ground things: a left press on
// a lying item or remains begins its drag, the release over the own man picks
// it up, a release elsewhere only ends the drag, and a stall good is visited.
TEST(ItemsGateway, MousePressAndReleaseOverTheOwnManPickUp) {
  platform::ScopedHeadlessHost host;
  vdtest::ItemRulesWorld w({MakeRuleItem(3001, 18), MakeRuleItem(40937, 18)});
  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, *host, done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, *host));

  w.PlaceOwnMan(400, 300);
  w.ownMan.FId = 500;
  w.role.FBaseLoad = 100;
  w.stage.Stage = 3;
  GameMenu game;
  Tvr_MenuHandler& menu = game.menu;
  vr_NowTime = 100000;
  auto pressAndRelease = [&](void* pressed, void* released) {
    menu.FHoverObject = pressed;
    menu.MouseDown(platform::MouseButton::Left, 0, 410, 320);
    const bool dragging = w.cursor.Holding != 0 && w.cursor.HeldMapItem == pressed;
    menu.FHoverObject = released;
    menu.MouseUp(platform::MouseButton::Left, 0, 400, 300);
    return dragging;
  };
  std::vector<std::string> want;

  // Released beside the own man: the drag ends, nothing is sent.
  Tvr_GroundItem* lying = w.ground.AddItem(3001, 6, 7, 320, 410);
  EXPECT_TRUE(pressAndRelease(lying, nullptr));
  EXPECT_EQ(lying->Dragged, 0);
  EXPECT_EQ(w.cursor.Holding, 0);
  EXPECT_EQ(lying->Kind, Tvr_GroundItem::kLying);
  // Released over the own man: picked up.
  EXPECT_TRUE(pressAndRelease(lying, &w.ownMan));
  want.push_back(vdtest::RequestPattern().Byte(15).Word(3001).Word(6).Byte(7).Word(410).Word(320).Check().Build());
  EXPECT_EQ(w.cursor.Holding, 0);
  // The remains the same way.
  Tvr_Body* remains = w.bodies.AddBody(500, 40937, 380, 290, 3);
  EXPECT_TRUE(pressAndRelease(remains, &w.ownMan));
  want.push_back(vdtest::RequestPattern().Byte(15).Word(40937).Word(3).Byte(0).Word(380).Word(290).Check().Build());
  EXPECT_EQ(remains->Pending, 1);
  // A stall good is visited, not dragged.
  EXPECT_FALSE(pressAndRelease(w.ground.AddOwnedItem(3001, 1, 23, 88, 1, 5, 5), &w.ownMan));
  want.push_back(vdtest::RequestPattern().Byte(160).Byte(47).DWord(88).Byte(3).Build());
  // A cursor reset during a drag drops the item where the mouse is.
  Tvr_GroundItem* second = w.ground.AddItem(3001, 8, 9, 330, 420);
  w.cursor.World.DropHeld = [](int32_t, int32_t) { Tvr_GameInputWorld::DropHeldThing(); };
  menu.FHoverObject = second;
  menu.MouseDown(platform::MouseButton::Left, 0, 420, 330);
  menu.MouseUp(platform::MouseButton::Right, 0, 420, 330);
  ASSERT_EQ(w.cursor.HeldMapItem, second);
  menu.FHoverObject = &w.ownMan;
  w.cursor.Reset();
  want.push_back(vdtest::RequestPattern().Byte(15).Word(3001).Word(8).Byte(9).Word(420).Word(330).Check().Build());
  EXPECT_EQ(second->Dragged, 0);

  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    // Only the item requests: the stage's own traffic goes on beside them.
    for (const auto& r : gw.TakeReceived())
      if (r.code == 15 || r.code == 160) got.push_back(r.Bytes());
    return got.size() >= want.size();
  }));
  EXPECT_EQ(got, want);
  EXPECT_EQ(gw.BadFrames(), 0);
  vr_NowTime = 0;
}

// While Ctrl is held every ground item shows its name, and the name catches
// the mouse as the picture does; without Ctrl only the hovered item's name is
// drawn by the scene and the name place is empty.
TEST(GroundItemNames, HoldingCtrlShowsTheNamesAndTheyCatchTheMouse) {
  platform::ScopedHeadlessHost host;
  vdtest::ItemRulesWorld w({MakeRuleItem(3001, 18)});
  w.PlaceOwnMan(400, 300);
  w.stage.Stage = 3;
  GameMenu game;
  Tvr_MenuHandler& menu = game.menu;
  Tvr_GroundItem* item = w.ground.AddItem(3001, 6, 7, 320, 410);
  ASSERT_NE(item, nullptr);
  // A point on the name, left of the picture (the camera at 0, 0).
  menu.MouseMove(0, item->X - 12 + 2, item->Y - 8 + 2);
  const auto hovered = [&] {
    menu.FHoverObject = nullptr;
    item->Draw(0, 0);
    return menu.FHoverObject == item;
  };
  EXPECT_FALSE(hovered());
  uint16_t ctrl = 17;
  menu.KeyDown(ctrl, 4);  // Ctrl down, with the Ctrl shift state
  EXPECT_TRUE(hovered()) << "Ctrl held: the name shows and catches the mouse";
  menu.KeyUp(ctrl, 0);
  EXPECT_FALSE(hovered());
}

}  // namespace
