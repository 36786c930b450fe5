// The kid table and the route children: entries and their top, route kids
// received and placed where their walk has brought them, route changes,
// expiry, and the legs of a route walk down to the own child's journey.
#include "world/own/kid_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_route_writer.h"
#include "support/child_work_world.h"
#include "support/own_player.h"
#include "support/request_pattern.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"

namespace {

using vdtest::ChildLineFile;
using vdtest::ChildLineSpec;
using vdtest::CityChildFile;
using vdtest::PointsAlongX;
using vdtest::RouteKidRecordBytes;
using vdtest::RouteKidSpec;
using vdtest::TownPointSpec;

// Tests the table of children kept by id, where a child's id is its owner's id plus this offset,
// and the figures placed on the map from it. A received route record is first stored with its
// arrival time; a child is then placed if its route touches the current map group, at the point
// its seconds of walking have reached. Entry and figure live apart, so one can exist without the
// other. The scene's map id and the loaded routes are shared state and must be set before records
// are received. The last part walks routes to their end, for the own child and for others.
constexpr int32_t kOffset = 30000000;

// The line gets 20 points, x0 + k * step for k from 0 to 19. nextCode is what the line leads into:
// a town code such as 3300 lets the walk go on into that town.
ChildLineSpec KidLine(uint16_t map, uint8_t line, uint16_t nextCode, uint16_t x0, uint16_t step, uint16_t y = 500) {
  ChildLineSpec r;
  r.map = map;
  r.line = line;
  r.nextCode = nextCode;
  r.points = PointsAlongX(x0, y, step);
  return r;
}

// walked is the number of seconds already spent on the route when the record arrives, not a point
// number.
RouteKidSpec RouteKid(int32_t ownerId, uint16_t code, uint8_t walked, uint8_t state = 5) {
  RouteKidSpec k;
  k.id = ownerId + kOffset;
  k.figure = 3;
  k.sex = 1;
  k.looks = {101, 102, 103};
  k.name = "kid";
  k.state = state;
  k.routeCode = code;
  k.walked = walked;
  return k;
}

// Map 6000 (group 6) line 4 with points 130 pixels apart from x 100: route
// code 642 walks them backwards, from x 2570 down to 100.
class RouteKids : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::vector<TownPointSpec>> towns(5);
    towns[1] = {{1305, 100, 100}, {1305, 360, 100}, {1306, 500, 500}, {1306, 630, 500}};
    w.UseRoutes(ChildLineFile({KidLine(6000, 4, 0, 100, 130), KidLine(6000, 1, 3300, 100, 130, 600)}), CityChildFile(towns));
  }
  // X of point k of route 642 (reversed).
  static int32_t X642(int32_t k) { return 100 + (19 - k) * 130; }

  vdtest::ChildWorkWorld w;
};

TEST_F(RouteKids, EntriesFillHolesAndTheTopShrinksPastEmptyEntries) {
  TMarn_KidManager& kids = w.kids;
  TChildRecord a;
  a.Id = kOffset + 1;
  a.Name = "abc";
  a.State = 4;
  a.Tool = 45010;
  a.WorkSlot = 3;
  a.X = 300;
  a.Y = 400;
  TChildRecord b = a, c = a;
  b.Id = kOffset + 2;
  c.Id = kOffset + 3;
  EXPECT_EQ(kids.StoreKid(a), 0);
  EXPECT_EQ(kids.StoreKid(b), 1);
  EXPECT_EQ(kids.StoreKid(c), 2);
  EXPECT_EQ(kids.StoreKid(b), 1);  // a later record overwrites
  EXPECT_EQ(kids.FTop, 3);
  kids.RemoveKid(b.Id);
  // The top is one past the highest entry in use, so the hole at 1 leaves it at 3 while c still
  // holds index 2.
  EXPECT_EQ(kids.FTop, 3);
  EXPECT_EQ(kids.IndexOfKid(b.Id), -1);
  TChildRecord d = a;
  d.Id = kOffset + 4;
  EXPECT_EQ(kids.StoreKid(d), 1);  // the hole first
  kids.RemoveKid(c.Id);
  kids.RemoveKid(d.Id);
  EXPECT_EQ(kids.FTop, 1);
  kids.RemoveKid(a.Id);
  EXPECT_EQ(kids.FTop, 0);

  kids.StoreKid(a);
  kids.SetKidState(a.Id, 2);
  kids.SetKidState(12345, 2);  // absent: nothing
  TChildRecord back;
  // The 9s show that reading a record overwrites old values in the target. WorkSlot comes back as
  // 0 although the record was stored with 3.
  back.WorkSlot = 9;
  back.CostumeNpc = 9;
  ASSERT_EQ(kids.GetChildRecord(a.Id, back), 0);
  EXPECT_EQ(back.State, 2);
  EXPECT_EQ(back.Tool, 45010);
  EXPECT_EQ(back.X, 300);
  EXPECT_EQ(back.Name, "abc");
  EXPECT_EQ(back.WorkSlot, 0);
  EXPECT_EQ(back.CostumeNpc, 0);
  EXPECT_EQ(kids.GetChildRecord(777, back), -1);
}

TEST_F(RouteKids, AFullTableDropsTheRecord) {
  for (int32_t i = 0; i < TMarn_KidManager::kEntries; ++i) {
    TChildRecord r;
    r.Id = kOffset + 10 + i;
    ASSERT_EQ(w.kids.StoreKid(r), i);
  }
  TChildRecord extra;
  extra.Id = 1;
  // Neither way of storing may push out an entry or move the top when no hole is left.
  EXPECT_EQ(w.kids.StoreKid(extra), -1);
  EXPECT_EQ(w.kids.StoreRouteKid(TRouteKidRecord{}), -1);
  EXPECT_EQ(w.kids.FTop, TMarn_KidManager::kEntries);
}

TEST_F(RouteKids, ARouteKidOfThisMapGroupIsPlacedOnItsRouteElsewhereOnlyStored) {
  w.scene.FMapId = 6000;
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(81, 642, 10)));
  TMarn_ChildMan* child = w.Child(81 + kOffset);
  ASSERT_NE(child, nullptr);
  // 10 seconds at one point a second: it walks from point 11 to point 12.
  EXPECT_EQ(child->FRoutePoint, 11);
  EXPECT_EQ(child->FX, X642(11));
  EXPECT_EQ(child->FAction, 1);
  EXPECT_EQ(child->FTargetX, X642(12));
  EXPECT_EQ(child->FMapId, 6000);
  EXPECT_EQ(child->FState, 5);
  EXPECT_EQ(child->GetName(), "kid");

  w.scene.FMapId = 1000;
  // Route group 6 does not match map 1000, so just the entry is made. Its arrival time lets a
  // later placement count the seconds that have passed since.
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(82, 642, 10)));
  EXPECT_EQ(w.Child(82 + kOffset), nullptr);
  const int32_t index = w.kids.IndexOfKid(82 + kOffset);
  ASSERT_GE(index, 0);
  EXPECT_EQ(w.kids.EntryAt(index)->RouteCode, 642);
  EXPECT_EQ(w.kids.EntryAt(index)->Walked, 10);
  EXPECT_EQ(w.kids.EntryAt(index)->Arrival, vr_NowTime);

  // Back on map 6000 after a change of map the stored kid is placed.
  w.scene.FMapId = 6000;
  w.kids.PlaceRouteChildrenOfMap();
  ASSERT_NE(w.Child(82 + kOffset), nullptr);
  EXPECT_EQ(w.Child(82 + kOffset)->FRoutePoint, 11);
}

TEST_F(RouteKids, PayloadsAreReadByWholeRecordsAndNamesCutTo16Bytes) {
  w.scene.FMapId = 1000;
  RouteKidSpec longName = RouteKid(83, 642, 0);
  longName.name = "0123456789abcdef";
  longName.nameLength = 40;
  // The 34 bytes at the end are less than a whole record and must not become a third entry. The
  // second record claims a name of 40 bytes, but reading stops at the 16 of the name field.
  const std::string payload =
      RouteKidRecordBytes(RouteKid(84, 642, 0)) + RouteKidRecordBytes(longName) + std::string(34, '\7');
  w.kids.ReceiveRouteKids(payload);
  EXPECT_EQ(w.kids.FTop, 2);
  EXPECT_EQ(w.kids.EntryAt(1)->Name, "0123456789abcdef");
}

TEST_F(RouteKids, SecondsWalkedAreCappedAt255) {
  TKidEntry e;
  e.Walked = 200;
  e.Arrival = vr_NowTime;
  // 5,000 frames of 20 ms add 100 seconds. The cap applies to the sum: 200 + 100 = 300 becomes
  // 255, while 10 + 100 stays 110.
  w.Frames(5000);  // 100 s
  EXPECT_EQ(TMarn_KidManager::RouteSecondsOf(e), 255);
  e.Walked = 10;
  EXPECT_EQ(TMarn_KidManager::RouteSecondsOf(e), 110);
}

TEST_F(RouteKids, ProgressAtPoints18And19StandsOnPoint19) {
  w.scene.FMapId = 6000;
  struct Row {
    int32_t owner;
    uint8_t walked;
    bool walking;
  };
  // As 10 seconds mean point 11, 16 seconds mean point 17, with a leg still to walk. From 17
  // seconds on the kid stands on the last point, and 200 seconds must not run past the list.
  const Row rows[] = {{91, 16, true}, {92, 17, false}, {93, 18, false}, {94, 200, false}};
  for (const Row& r : rows) {
    w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(r.owner, 642, r.walked)));
    TMarn_ChildMan* child = w.Child(r.owner + kOffset);
    ASSERT_NE(child, nullptr) << r.owner;
    EXPECT_EQ(child->FAction == 1, r.walking) << r.owner;
    if (!r.walking) {
      EXPECT_EQ(child->FX, X642(19)) << r.owner;
      EXPECT_EQ(child->FY, 500) << r.owner;
    }
  }
}

TEST_F(RouteKids, AZeroSecondKidStartsOnPointZeroOnlyWhenItsRouteExists) {
  w.scene.FMapId = 6000;
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(95, 642, 0)) + RouteKidRecordBytes(RouteKid(96, 652, 0)));
  ASSERT_NE(w.Child(95 + kOffset), nullptr);
  EXPECT_EQ(w.Child(95 + kOffset)->FX, X642(0));
  EXPECT_EQ(w.Child(96 + kOffset), nullptr);  // no route 652: not placed
}

TEST_F(RouteKids, TownChildrenWithinAndPastTheirList) {
  w.scene.FMapId = 1305;  // group 13: town point list 1
  // One second brings it to point 1 of the town list, (360, 100) on map 1305, so it is visible
  // here.
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(97, 1300, 1)));
  TMarn_ChildMan* walking = w.Child(97 + kOffset);
  ASSERT_NE(walking, nullptr);
  EXPECT_EQ(walking->FCityGroup, 1);
  EXPECT_EQ(walking->FRoutePoint, 1);
  EXPECT_EQ(walking->FX, 360);
  EXPECT_EQ(walking->FTargetX, 500);  // the next point, on map 1306
  EXPECT_EQ(walking->FVisible, 1);

  // 120 seconds run past the four points, so the child stands on the last one. That point is on
  // map 1306, so the figure exists but is hidden on 1305.
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(98, 1300, 120)));
  TMarn_ChildMan* done = w.Child(98 + kOffset);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->FX, 630);
  EXPECT_EQ(done->FY, 500);
  EXPECT_EQ(done->FMapId, 1306);
  EXPECT_EQ(done->FVisible, 0);
  EXPECT_EQ(done->FAction, 0);

  // A town whose list does not touch the current map shows nobody.
  w.scene.FMapId = 1399;
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(99, 1300, 1)));
  EXPECT_EQ(w.Child(99 + kOffset), nullptr);
}

TEST_F(RouteKids, AHeldChildGetsItsNewRouteAndShowsUpOrVanishes) {
  w.scene.FMapId = 6000;
  TMarn_ChildMan& held = w.AddChildAt(70, 10, 10);
  RouteKidSpec kid = RouteKid(70, 642, 0, 6);
  kid.costume = 4321;
  // The child is already on the map, so the record changes this same figure rather than adding
  // one; the reference stays usable. Effect 1 goes with a route of this group, effect 3 with 142,
  // which belongs to group 1.
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(kid));
  EXPECT_EQ(held.FState, 6);
  EXPECT_EQ(ChildRouteMap(held.FRoute), 6000);
  EXPECT_EQ(held.FCostume, 1);
  EXPECT_EQ(held.FCostumeCode, 4321);
  EXPECT_EQ(held.FEffectKind, 1);
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(70, 142, 0, 6)));
  EXPECT_EQ(held.FEffectKind, 3);
}

TEST_F(RouteKids, EntriesExpire155SecondsAfterTheirRecordEvenWhileShown) {
  w.scene.FMapId = 6000;
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(71, 642, 0)));
  TChildRecord plain;
  plain.Id = 72 + kOffset;
  w.kids.StoreKid(plain);  // state 0: never expires
  ASSERT_NE(w.Child(71 + kOffset), nullptr);
  // 7,750 frames of 20 ms are exactly 155 seconds, and the entry must still be there; one frame
  // more removes it.
  w.Frames(7750);  // 155,000 ms
  w.kids.ExpireRouteKids();
  EXPECT_GE(w.kids.IndexOfKid(71 + kOffset), 0);
  w.Frame();
  w.kids.ExpireRouteKids();
  EXPECT_EQ(w.kids.IndexOfKid(71 + kOffset), -1);
  EXPECT_GE(w.kids.IndexOfKid(72 + kOffset), 0);
  EXPECT_NE(w.Child(71 + kOffset), nullptr);  // the child itself walks on
}

TEST_F(RouteKids, ARouteChangeRestartsMovesAwayOrOnlyUpdatesTheEntry) {
  w.scene.FMapId = 6000;
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(73, 642, 50)));
  ASSERT_NE(w.Child(73 + kOffset), nullptr);
  w.Frames(100);
  // A new route on this group: the walk starts again from point 0.
  w.kids.UpdateRouteKid(73 + kOffset, 611);
  TMarn_ChildMan* child = w.Child(73 + kOffset);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->FRoutePoint, 0);
  EXPECT_EQ(child->FX, 100);  // route 611: line 1 forwards, from x 100
  EXPECT_EQ(child->FY, 600);
  // The pointer is read again after the later changes, which works because a route change rewrites
  // the entry in place.
  const TKidEntry* entry = w.kids.EntryAt(w.kids.IndexOfKid(73 + kOffset));
  EXPECT_EQ(entry->RouteCode, 611);
  EXPECT_EQ(entry->Walked, 0);
  EXPECT_EQ(entry->Arrival, vr_NowTime);
  // Onto another group: it leaves the map.
  w.kids.UpdateRouteKid(73 + kOffset, 142);
  EXPECT_EQ(w.Child(73 + kOffset), nullptr);
  EXPECT_EQ(entry->RouteCode, 142);
  // Back on this group while not shown: it comes back on the new route.
  w.kids.UpdateRouteKid(73 + kOffset, 642);
  ASSERT_NE(w.Child(73 + kOffset), nullptr);
  EXPECT_EQ(w.Child(73 + kOffset)->FX, X642(0));
}

TEST_F(RouteKids, AFollowingChildIsShownBesideItsManInViewOthersAreNot) {
  w.scene.FMapId = 1000;
  Tvr_Man& man = w.AddManAt(500, 640, 320);
  Tvr_Player* player = w.players.PlayerOfId(500);
  if (!player) player = &vdtest::AddKnownPlayer(w.players, 500, "Bob");
  TChildRecord r;
  // State 0 is the child following its man. It is shown when the player's has-child flag is set
  // too; state 4 below blocks it even with the flag.
  r.Id = 500 + kOffset;
  r.State = 0;
  w.kids.StoreKid(r);
  player->FHasChild = 0;
  w.kids.ShowChildOfPlayer(500, -1);
  EXPECT_EQ(w.Child(r.Id), nullptr);  // no has-child flag
  player->FHasChild = 1;
  w.kids.SetKidState(r.Id, 4);
  w.kids.ShowChildOfPlayer(500, -1);
  EXPECT_EQ(w.Child(r.Id), nullptr);  // busy elsewhere
  w.kids.SetKidState(r.Id, 0);
  w.kids.ShowChildOfPlayer(500, -1);
  ASSERT_NE(w.Child(r.Id), nullptr);
  const TKidEntry* entry = w.kids.EntryAt(w.kids.IndexOfKid(r.Id));
  // The entry had no position of its own; showing the child gives it the man's.
  EXPECT_EQ(entry->X, 640);
  EXPECT_EQ(entry->Y, 320);
  EXPECT_EQ(man.FHasChild, 1);
}

// The own child at the end of its journey's line routes: the second and
// third codes, then the town the last route leads into, each a 164/28.
TEST_F(RouteKids, TheOwnChildsJourneySendsThreeStepRequests) {
  w.scene.FMapId = 1000;
  w.scene.FLastOutdoorMap = 1000;
  // Short routes: 19 legs of 6 pixels each.
  std::vector<std::vector<TownPointSpec>> towns(5);
  towns[3] = {{3301, 200, 200}, {3301, 206, 200}, {3302, 300, 300}};
  w.UseRoutes(ChildLineFile({KidLine(1000, 2, 0, 100, 6), KidLine(6000, 4, 0, 300, 6), KidLine(6000, 9, 3300, 300, 6, 520)}),
              CityChildFile(towns));
  TMarn_ChildMan& child = w.AddOwnChild(100, 500);
  w.children.FJourneyCodes = {121, 642, 691};
  w.children.FJourneyStep = 0;
  child.FState = 5;
  child.FRouteCheckTime = vr_NowTime;
  // The first route is loaded by hand and sends no step request. Requests come when a route ends:
  // 642 after 121, 691 after 642, then the town.
  w.routes->GetRoute(121, child.FRoute);
  child.StartRoute();
  EXPECT_EQ(child.FMapId, 1000);
  w.Requests();
  std::vector<std::string> steps;
  for (int i = 0; i < 3000 && steps.size() < 3; ++i) {
    w.StepChildren();
    for (const std::string& r : w.Requests())
      if (r.size() >= 2 && uint8_t(r[0]) == 164 && r[1] == 28) steps.push_back(r);
  }
  using vdtest::RequestPattern;
  EXPECT_EQ(steps, (std::vector<std::string>{RequestPattern().Byte(164).Byte(28).Word(642).Build(),
                                             RequestPattern().Byte(164).Byte(28).Word(691).Build(),
                                             RequestPattern().Byte(164).Byte(28).Word(3300).Build()}));
  // The step stays at 2, the index of the last journey code, as the town is not a step of its own.
  EXPECT_EQ(w.children.FJourneyStep, 2);
  EXPECT_EQ(child.FCityGroup, 3);
  // The child now stands on the map of the first point of town list 3.
  EXPECT_EQ(child.FMapId, 3301);
}

TEST_F(RouteKids, AnotherPlayersChildLeavesAtTheEndOfARouteIntoATown) {
  w.scene.FMapId = 6000;
  w.UseRoutes(ChildLineFile({KidLine(6000, 1, 3300, 100, 6), KidLine(6000, 2, 77, 100, 6)}), "");
  w.kids.ReceiveRouteKids(RouteKidRecordBytes(RouteKid(61, 611, 0)) + RouteKidRecordBytes(RouteKid(62, 621, 0)));
  ASSERT_NE(w.Child(61 + kOffset), nullptr);
  ASSERT_NE(w.Child(62 + kOffset), nullptr);
  // Both walks start again from point 0, so each covers the whole line of 19 short legs within the
  // 400 steps.
  w.Child(61 + kOffset)->StartRouteAt(0);
  w.Child(62 + kOffset)->StartRouteAt(0);
  w.StepChildren(400);
  EXPECT_EQ(w.Child(61 + kOffset), nullptr);
  TMarn_ChildMan* stays = w.Child(62 + kOffset);
  ASSERT_NE(stays, nullptr);
  // 77 is no town to walk into, so this child stays. Its route point is 20, one past the last
  // index, while it stands at x 100 + 19 * 6 = 214.
  EXPECT_EQ(stays->FRoutePoint, 20);
  EXPECT_EQ(stays->FAction, 0);
  EXPECT_EQ(stays->FX, 100 + 19 * 6);
}

TEST_F(RouteKids, TheSceneGroupValueOfAMap) {
  struct Row {
    int32_t map;
    uint32_t outdoor;
  };
  // The value is not simply the map rounded down to a thousand: 8123 gives 7000 and 6000 gives
  // 4000. 9825 and 9826 mark a border, with 7000 on one side and 4000 on the other.
  const Row rows[] = {{1305, 1000}, {2801, 2000}, {3300, 3000}, {8123, 7000}, {10799, 9852},
                      {9801, 7000}, {9825, 7000}, {9826, 4000}, {6000, 4000}};
  for (const Row& r : rows) {
    TMarn_ChildManager::SetSceneGroupValue(r.map);
    EXPECT_EQ(w.scene.FLastOutdoorMap, r.outdoor) << r.map;
  }
}

}  // namespace
