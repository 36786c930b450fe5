// The child table: slots and the top, children listed by the server, the own
// child on a change of map, and children following their owners.
#include <gtest/gtest.h>

#include "app/game_input_world.h"
#include "features/family/marn_kids_menu.h"
#include "platform/code_page.h"
#include "support/child_records.h"
#include "support/child_world.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"

namespace {

using vdtest::ChildRecordBytes;
using vdtest::ChildRecordSpec;

TEST(ChildTable, AddingAnIdTwiceGivesASlotOnceAndOneChild) {
  vdtest::ChildWorld w;
  TMarn_ChildManager& t = w.children;
  // AddChild returns the slot it used, or -1 when the id is already held, in which case the table
  // stays as it was.
  EXPECT_EQ(t.AddChild(30001234), 0);
  EXPECT_EQ(t.AddChild(30001234), -1);
  EXPECT_EQ(t.FTop, 1);
  EXPECT_EQ(t.IndexOfChild(30001234), 0);
  ASSERT_NE(t.ChildAt(0), nullptr);
  EXPECT_EQ(t.ChildAt(0)->FId, 30001234);
  EXPECT_EQ(t.ChildAt(1), nullptr) << "slot at the top";
  EXPECT_EQ(t.ChildAt(-1), nullptr);
  // Creation values.
  const TMarn_ChildMan& c = *t.ChildAt(0);
  EXPECT_EQ(c.FSpeed, 260);
  EXPECT_EQ(c.FVisible, 1);
  EXPECT_EQ(c.FFrameCount, 8);
  EXPECT_EQ(c.FFrameInterval, 100);
  EXPECT_EQ(c.FWalkFrameTime, 100);
  EXPECT_EQ(c.FCityGroup, 255);
  EXPECT_EQ(c.FFrameTime, vr_NowTime);
}

TEST(ChildTable, TopFallsPastEmptySlotsOnlyWhenTheHighestLeaves) {
  vdtest::ChildWorld w;
  TMarn_ChildManager& t = w.children;
  // The ids fill slots 0 to 3 in order, so child 30000000 + n sits in slot n - 1.
  for (int32_t id = 1; id <= 4; ++id) ASSERT_EQ(t.AddChild(30000000 + id), id - 1);
  t.RemoveChild(30000002);
  EXPECT_EQ(t.FTop, 4) << "a middle child leaves the top alone";
  EXPECT_EQ(t.FirstFreeSlot(), 1);
  t.RemoveChild(30000003);
  EXPECT_EQ(t.FTop, 4);
  // Slots 1 and 2 are already empty when slot 3 is cleared, so the top falls from 4 straight to 1
  // rather than to 3.
  t.RemoveChild(30000004);
  EXPECT_EQ(t.FTop, 1) << "past all empty slots below";
  EXPECT_EQ(t.AddChild(30000009), 1) << "the first hole";
  EXPECT_EQ(t.FTop, 2);
  t.RemoveChild(30000077);  // not held: nothing
  EXPECT_EQ(t.FTop, 2);
}

TEST(ChildTable, AFullTableCreatesNoFurtherChild) {
  vdtest::ChildWorld w;
  TMarn_ChildManager& t = w.children;
  for (int32_t i = 0; i < TMarn_ChildManager::kSlots; ++i) ASSERT_EQ(t.AddChild(40000000 + i), i);
  // This id lies just below the range used above, so the -1 comes from the full table and not from
  // a duplicate.
  EXPECT_EQ(t.AddChild(39999999), -1);
  EXPECT_EQ(t.FTop, TMarn_ChildManager::kSlots);
  EXPECT_EQ(t.IndexOfChild(39999999), -1);
}

TEST(ChildTable, RemovingTheOwnChildClearsItsBagsAndReference) {
  vdtest::ChildWorld w;
  w.AddOwnMan(4711);
  TMarn_ChildManager& t = w.children;
  // The own man with id 4711 is already there, so AddChild recognises 30004711 as his child and
  // sets FOwnChild.
  ASSERT_EQ(t.AddChild(30004711), 0);
  ASSERT_NE(t.FOwnChild, nullptr) << "the own man's id plus 30,000,000";
  t.FBags[0][5] = {1001, 2, 3, 0};
  // A second entry in another bag, far from the start, shows that removal clears every bag and not
  // just the first.
  t.FBags[3][309] = {1002, 2, 3, 16};
  t.RemoveChild(30004711);
  EXPECT_EQ(t.FOwnChild, nullptr);
  for (const auto& bag : t.FBags)
    for (const auto& e : bag) EXPECT_EQ(e.ItemId, 0);
  EXPECT_EQ(t.FBags[3][309].State, 0);
}

TEST(ChildTable, AMapChangeKeepsOnlyTheOwnChild) {
  vdtest::ChildWorld w;
  w.AddOwnMan(4711);
  TMarn_ChildManager& t = w.children;
  t.AddChild(30000001);
  // The own child is put between two others, in slot 1. It keeps that slot when the others go, so
  // the top becomes 2 although only one child is left.
  t.AddChild(30004711);
  t.AddChild(30000002);
  t.ClearOtherChildren();
  EXPECT_EQ(t.FTop, 2) << "own child's slot + 1";
  EXPECT_EQ(t.ChildAt(0), nullptr);
  EXPECT_EQ(t.ChildAt(1), t.FOwnChild);
  t.RemoveChild(30004711);
  // With the own child gone, its old slot gives no protection to a later child, and clearing
  // empties the table completely.
  t.AddChild(30000003);
  t.ClearOtherChildren();
  EXPECT_EQ(t.FTop, 0) << "no own child";
}

TEST(ChildTable, TheFollowingOwnChildComesAlongToTheNewMap) {
  vdtest::ChildWorld w;
  w.AddOwnMan(4711);
  TMarn_ChildManager& t = w.children;
  t.AddChild(30004711);
  TMarn_ChildMan& own = *t.FOwnChild;
  // The arguments are the map, the man's x and y, the direction and the speed, and a child in
  // state 0 takes over all of them.
  t.PlaceOwnChildOnMap(2000, 400, 300, 6, 330);
  EXPECT_EQ(own.FX, 400) << "no walk grid: the man's own point";
  EXPECT_EQ(own.FY, 300);
  EXPECT_EQ(own.FDir, 6);
  EXPECT_EQ(own.FMapId, 2000);
  EXPECT_EQ(own.FSpeed, 330);
  // State 4 is a working child. The second call must then change nothing, which the map id staying
  // at 2000 shows.
  own.FState = 4;
  t.PlaceOwnChildOnMap(3000, 10, 10, 2, 100);
  EXPECT_EQ(own.FMapId, 2000) << "a working child stays";
}

TEST(ChildTable, ListedChildrenSkipRouteStatesAndStartWorkAtOnce) {
  vdtest::ChildWorld w;
  // Man 1234 owns child 30001234, and listing that child is what sets his FHasChild.
  Tvr_Man& owner = w.AddManAt(1234, 500, 400);
  std::string payload = ChildRecordBytes({.id = 30001234, .figure = 3, .name = GBK("小明"), .x = 480, .y = 410});
  payload += ChildRecordBytes({.id = 30000005, .state = 5});
  payload += ChildRecordBytes({.id = 30000006, .state = 6});
  payload += ChildRecordBytes({.id = 30000007, .state = 4, .tool = 45010, .workSlot = 3, .x = 100, .y = 100});
  // 38 bytes are fewer than one record needs, so reading stops there instead of making a child
  // from partial data.
  payload += std::string(38, '\x01');  // a shorter tail is no record
  w.children.AddChildren(99, payload);
  // Of the four whole records, those in states 5 and 6 are passed over, which leaves the plain
  // child and the worker.
  EXPECT_EQ(w.children.FTop, 2);
  EXPECT_EQ(w.children.IndexOfChild(30000005), -1);
  EXPECT_EQ(w.children.IndexOfChild(30000006), -1);
  TMarn_ChildMan* kid = w.children.ChildAt(w.children.IndexOfChild(30001234));
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->FName, GBK("小明"));
  EXPECT_EQ(kid->FFigure, 3);
  EXPECT_EQ(kid->FX, 480);
  EXPECT_EQ(kid->FY, 410);
  EXPECT_EQ(kid->FDir, 4);
  EXPECT_EQ(kid->FMapId, 1000);
  EXPECT_EQ(owner.FHasChild, 1);
  TMarn_ChildMan* worker = w.children.ChildAt(w.children.IndexOfChild(30000007));
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->FState, 4);
  EXPECT_EQ(worker->FWorkSlot, 3);
  EXPECT_EQ(worker->FWorkTool, 45010);
  EXPECT_EQ(worker->FWorking, 1);
  // The work clock starts at the moment of listing, with no separate start call needed.
  EXPECT_EQ(worker->FWorkTime, vr_NowTime);
  EXPECT_NE(w.kids.IndexOfKid(30000007), -1) << "the kid table keeps the record";
}

TEST(ChildTable, ARecordForAHeldChildUpdatesOnlyStateAndAppearance) {
  vdtest::ChildWorld w;
  w.children.AddChildren(1, ChildRecordBytes({.id = 30000001, .figure = 1, .sex = 1, .name = "a", .x = 50, .y = 60}));
  // The id is already in the table, so only figure, sex and state are taken from this record. Name
  // and position stay, so a repeated listing does not make a child jump.
  w.children.AddChildren(
      1, ChildRecordBytes({.id = 30000001, .figure = 2, .sex = 0, .name = "bbb", .state = 3, .x = 900, .y = 900}));
  const TMarn_ChildMan& c = *w.children.ChildAt(0);
  EXPECT_EQ(c.FFigure, 2);
  EXPECT_EQ(c.FSex, 0);
  EXPECT_EQ(c.FState, 3);
  EXPECT_EQ(c.FName, "a");
  EXPECT_EQ(c.FX, 50);
  EXPECT_EQ(c.FY, 60);
}

TEST(ChildTable, NamesAreCutToSixteenBytesAtACharacterBoundary) {
  vdtest::ChildWorld w;
  const std::string longName = "abcdefghijklmnopqrst";
  // The length byte claims more than the room: only the 16 bytes of room are read.
  w.children.AddChildren(1, ChildRecordBytes({.id = 30000001, .name = longName, .nameLength = 200}));
  EXPECT_EQ(w.children.ChildAt(0)->FName, longName.substr(0, 16));
  // Fifteen letters and one two-byte character make 17 bytes. Cutting at 16 would leave half a
  // character, so the whole character is dropped and 15 bytes remain.
  w.children.SetChildName(30000001, "abcdefghijklmno" + GBK("中"));
  EXPECT_EQ(w.children.ChildAt(0)->FName, "abcdefghijklmno") << "a character is never split";
  // Nine characters take 18 bytes in GBK, and the first eight fill the 16 bytes exactly.
  w.children.SetChildName(30000001, GBK("一二三四五六七八九"));
  EXPECT_EQ(w.children.ChildAt(0)->FName, GBK("一二三四五六七八"));
}

TEST(ChildTable, ACostumeTakesTheAppearanceOfTheNpcRecord) {
  vdtest::ChildWorld w;
  NpcRecord npc;
  npc.NpcId = 812;
  // 41007 is above 32767, so reading it as a signed 16-bit number would give a negative costume
  // code.
  npc.TalkValue = 41007;  // the 16-bit value at byte 25
  // The NPC records must be in place before the child is listed, since the costume is looked up
  // from its NPC id at that point.
  vdtest::ScopedNpcRecords npcs({npc});
  w.children.AddChildren(1, ChildRecordBytes({.id = 30000001, .costumeNpc = 812}));
  const TMarn_ChildMan& c = *w.children.ChildAt(0);
  EXPECT_EQ(c.FCostume, 1);
  EXPECT_EQ(c.FCostumeCode, 41007);
}

TEST(ChildTable, AWorkingChildStaysWhenItsOwnerWalks) {
  vdtest::ChildWorld w;
  w.children.AddChildren(1, ChildRecordBytes({.id = 30000009, .x = 100, .y = 100}));
  w.children.AddChildren(1, ChildRecordBytes({.id = 30000008, .state = 4, .x = 100, .y = 100}));
  // Target x comes second and target y last. The child ends up facing 6, the direction of its own
  // walk to the right from 100 to 300, and not the 2 passed between them.
  w.children.FollowManTo(30000009, 300, 2, 100);
  w.children.FollowManTo(30000008, 300, 2, 100);
  const TMarn_ChildMan& follower = *w.children.ChildAt(0);
  const TMarn_ChildMan& worker = *w.children.ChildAt(1);
  EXPECT_EQ(follower.FAction, 1);
  EXPECT_EQ(follower.FTargetX, 300);
  EXPECT_EQ(follower.FTargetY, 100);
  EXPECT_EQ(follower.FDir, 6);
  EXPECT_EQ(worker.FAction, 0);
  // The target still has its creation value, so the worker was never sent anywhere.
  EXPECT_EQ(worker.FTargetX, 0);
}

TEST(ChildTable, SpeedLeapBoatCartAndSeaFollowTheOwner) {
  vdtest::ChildWorld w;
  Tvr_Man& man = w.AddManAt(9, 400, 300);
  man.FDir = 2;
  w.children.AddChildren(1, ChildRecordBytes({.id = 30000009, .x = 100, .y = 100}));
  TMarn_ChildMan& c = *w.children.ChildAt(0);
  // These calls take the man's id and find the child by adding 30,000,000, so 9 leads to 30000009.
  w.children.SetChildSpeed(9, 400);
  EXPECT_EQ(c.FSpeed, 400);
  c.FState = 5;
  w.children.SetChildSpeed(9, 200);
  EXPECT_EQ(c.FSpeed, 400) << "a route child keeps its pace";
  // Back to state 0, because a route child would not answer the owner's calls in the same way.
  c.FState = 0;
  w.children.LeapChildOfMan(9, 300, 100);
  EXPECT_EQ(c.FAction, 4);
  EXPECT_EQ(c.FTargetX, 300);
  w.children.SetChildBoat(9, 7);
  EXPECT_EQ(c.FBoat, 7);
  w.children.PlaceChildAtSea(9, 640, 320);
  EXPECT_EQ(c.FSeaX, 640);
  EXPECT_EQ(c.FSeaY, 320);
  // Here y comes before x. With a first argument of 2 the sea position is set at once, while the 1
  // used below makes the child walk there.
  w.children.FollowManAtSea(2, 9, 0, 330, 650);
  EXPECT_EQ(c.FSeaX, 650);
  EXPECT_EQ(c.FSeaY, 330);
  w.children.FollowManAtSea(1, 9, 0, 330, 700);
  EXPECT_EQ(c.FAction, 1);
  EXPECT_EQ(c.FStartX, 650) << "the sea walk starts at the sea position";
  EXPECT_EQ(c.FTargetX, 700);
  man.FPublicCart = 612;
  // The man is given by his index in the table of men, not by his id. A cart of -1 means the cart
  // he is in, here 612, while any other number, such as the 5 below, is used as it stands.
  w.children.PutChildInCart(w.men.IndexOfId(9), -1);
  EXPECT_EQ(c.FPublicCart, 612);
  EXPECT_EQ(c.FDir, 4);
  EXPECT_EQ(c.FX, 400);
  w.children.PutChildInCart(w.men.IndexOfId(9), 5);
  EXPECT_EQ(c.FPublicCart, 5);
  // A man beyond the 32-bit child ids, and ids the table does not hold, change nothing.
  w.children.SetChildSpeed(INT32_MAX, 1);
  w.children.LeapChildOfMan(12345, 1, 1);
  EXPECT_EQ(w.children.FTop, 1);
}

TEST(ChildTable, ShowingTheChildOfAManPlacesItBesideHim) {
  vdtest::ChildWorld w;
  Tvr_Man& man = w.AddManAt(9, 400, 300);
  w.children.AddChild(30000009);
  TMarn_ChildMan& c = *w.children.ChildAt(0);
  // A stale map id, so that the 1000 checked below can only have been written by the call.
  c.FMapId = 7;
  man.FBoat = 3;
  man.FSeaX = 51;
  man.FSeaY = 52;
  // This call takes the child's id, unlike the calls that take the man's, and returns the child's
  // slot. Position, boat and sea position are copied from the owner.
  EXPECT_EQ(w.children.ShowChildOfMan(30000009, -1), 0);
  EXPECT_EQ(c.FX, 400);
  EXPECT_EQ(c.FY, 300);
  EXPECT_EQ(c.FBoat, 3);
  EXPECT_EQ(c.FSeaX, 51);
  EXPECT_EQ(c.FMapId, 1000);
  EXPECT_EQ(w.children.ShowChildOfMan(30000077, -1), -1) << "not held and not known";
}

TEST(ChildTable, OnlyTheOwnChildOpensTheKidsMenu) {
  vdtest::ChildWorld w;
  Tvr_MenuHandler menus;
  MenuHandler = &menus;
  w.AddOwnMan(4711);
  w.children.AddChild(30000001);
  w.children.AddChild(30004711);
  // The window manager's right click on a child figure.
  Tvr_GameInputWorld game;
  // The click counts as handled even though no menu opens for another player's child.
  EXPECT_TRUE(game.RightClickMapObject(w.children.ChildAt(0), 0, 0, 0));
  EXPECT_EQ(vr_KidsMenu, nullptr);
  menus.FModal = 1;
  w.children.FOwnChild->OpenKidsMenu();
  EXPECT_EQ(vr_KidsMenu, nullptr) << "a modal window is open";
  menus.FModal = 0;
  // State 7 does not keep the menu shut: it opens with all its commands, and the player also gets
  // a notice to stop the child's skill first.
  w.children.FOwnChild->FState = 7;
  EXPECT_TRUE(game.RightClickMapObject(w.children.FOwnChild, 0, 0, 0));
  ASSERT_NE(vr_KidsMenu, nullptr);
  TMarn_KidsMenu* menu = vr_KidsMenu;
  EXPECT_EQ(menu->FCommands.size(), 12u);
  EXPECT_EQ(w.notices, std::vector<std::string>{GBK("请先停止小孩做技能状态")});
  EXPECT_TRUE(menus.IsRegistered(menu));
  // A second call while the menu is open must not add the twelve commands again.
  w.children.FOwnChild->OpenKidsMenu();
  EXPECT_EQ(menu->FCommands.size(), 12u) << "already open";
  // The menu leaves the handler before it is deleted, so that the handler keeps no pointer to
  // freed memory. Both globals are then cleared, as the handler is a local object.
  menus.UnregisterForm(menu);
  delete menu;
  vr_KidsMenu = nullptr;
  MenuHandler = nullptr;
}

}  // namespace
