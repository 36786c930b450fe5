// Travelling groups: links, members, the formation walks and the stop and
// scene-change requests, and the group table with its rebuild from parties.
#include "world/people/group.h"

#include <gtest/gtest.h>

#include "platform/range_error.h"
#include "support/groups_world.h"
#include "support/request_pattern.h"
#include "world/people/group_formations.h"

namespace {

using vdtest::GroupsWorld;
using vdtest::P;

// Request 46 for (id, x, y) entries.
struct Place {
  int32_t id, x, y;
};
std::string FormationRequest(const std::vector<Place>& places) {
  vdtest::RequestPattern p;
  p.Byte(46);
  for (const Place& e : places) p.DWord(static_cast<uint32_t>(e.id)).Word(e.x).Word(e.y);
  return p.Build();
}

// A group led by the own man (id 500, standing at (OwnX, OwnY)) with members
// 501.. standing far off the grid around him.
struct OwnGroupFixture {
  explicit OwnGroupFixture(int members, int32_t ownX = 1100, int32_t ownY = 1000) {
    w.UseTileRows({"."});
    w.Camera();
    own = &w.PlaceOwn(500, ownX, ownY);
    const int32_t slot = w.groups.AddGroup(500, "Team");
    group = w.groups.GroupAt(slot);
    for (int i = 0; i < members; ++i) group->AddMember(&w.Man(501 + i, 3000, 3000));
    w.Requests();
  }
  GroupsWorld w;
  Tvr_Man* own = nullptr;
  Tvr_Group* group = nullptr;
};

TEST(Groups, LinksAreMadeAndUndone) {
  GroupsWorld w;
  EXPECT_EQ(w.men.IndexOfId(40), -1);
  auto group = std::make_unique<Tvr_Group>(40, "Team");
  Tvr_Man& leader = *w.men.ManAt(w.men.IndexOfId(40));  // added for the group
  EXPECT_EQ(group->FLeader, &leader);
  EXPECT_EQ(leader.FGroup, group.get());
  EXPECT_EQ(leader.FGroupId, 40);
  EXPECT_EQ(leader.FGroupLeader, 1);
  Tvr_Man& m = w.Man(41);
  group->AddMember(&m);
  group->AddMember(&m);  // a member already
  EXPECT_EQ(group->FCount, 1);
  EXPECT_EQ(m.FGroupId, 40);
  for (int32_t id = 42; id < 49; ++id) group->AddMember(&w.Man(id));
  EXPECT_EQ(group->FCount, 6);  // the seventh is not added
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(48))->FGroup, nullptr);
  group.reset();
  EXPECT_EQ(leader.FGroup, nullptr);
  EXPECT_EQ(leader.FGroupId, 0);
  EXPECT_EQ(leader.FGroupLeader, 0);
  EXPECT_EQ(m.FGroup, nullptr);
  EXPECT_EQ(m.FGroupId, 40);  // a member keeps the id
}

TEST(Groups, RemovingMembers) {
  GroupsWorld w;
  Tvr_Man& own = w.PlaceOwn(500, 100, 100);
  Tvr_Group& g = *w.groups.GroupAt(w.groups.AddGroup(40, "Team"));
  Tvr_Man& a = w.Man(41);
  Tvr_Man& b = w.Man(42);
  g.AddMember(&a);
  g.AddMember(&own);
  g.AddMember(&b);
  EXPECT_EQ(w.groups.FOwnGroup, &g);
  g.RemoveMember(41);
  ASSERT_EQ(g.FCount, 2);
  EXPECT_EQ(g.FMembers[0], &own);
  EXPECT_EQ(g.FMembers[1], &b);
  EXPECT_EQ(a.FGroup, nullptr);
  EXPECT_EQ(a.FGroupId, 0);
  g.RemoveMember(77);  // no member
  EXPECT_EQ(g.FCount, 2);
  EXPECT_EQ(w.groups.FOwnGroup, &g);
  g.RemoveMember(500);
  EXPECT_EQ(w.groups.FOwnGroup, nullptr);
  EXPECT_EQ(g.FCount, 1);
  // The leader's man listed as a member takes the whole group with him.
  g.AddMember(g.FLeader);
  g.RemoveMember(40);
  EXPECT_EQ(w.groups.FindGroup(40), nullptr);
  EXPECT_EQ(w.groups.Count(), 0);
  EXPECT_EQ(b.FGroup, nullptr);
}

TEST(Groups, ThreeMembersFacingLeftOutdoors) {
  OwnGroupFixture f(3);
  f.group->MoveFormation(1000, 1000);
  EXPECT_EQ(f.own->FTargetX, 1000);
  EXPECT_EQ(f.own->FDir, 2);
  EXPECT_EQ(f.w.Requests(),
            std::vector<std::string>{FormationRequest({{501, 1044, 1024}, {502, 1038, 997}, {503, 1033, 981}})});
}

TEST(Groups, ABlockedPlaceMovesToTheNearestFreeCell) {
  GroupsWorld w;
  // Block (65, 64) holds (1044, 1024): the first free cell of ring 1 is (64, 63).
  std::vector<std::string> rows(65, std::string(70, '.'));
  rows[64][65] = '#';
  w.UseTileRows(rows);
  w.Camera();
  w.PlaceOwn(500, 1100, 1000);
  Tvr_Group& g = *w.groups.GroupAt(w.groups.AddGroup(500, "Team"));
  for (int32_t id : {501, 502, 503}) g.AddMember(&w.Man(id, 3000, 3000));
  w.Requests();
  g.MoveFormation(1000, 1000);
  EXPECT_EQ(w.Requests(),
            std::vector<std::string>{FormationRequest({{501, 1028, 1008}, {502, 1038, 997}, {503, 1033, 981}})});
}

TEST(Groups, TwoPlacesInOneCellGetTwoCells) {
  // Facing down at (10, 10) the second and third places clamp into cell (0, 0):
  // the third takes the first free cell of its ring.
  OwnGroupFixture f(3, 10, 0);
  f.group->MoveFormation(10, 10);
  EXPECT_EQ(f.own->FDir, 4);
  EXPECT_EQ(f.w.Requests(), std::vector<std::string>{FormationRequest({{501, 48, 0}, {502, 10, 0}, {503, 16, 16}})});
}

TEST(Groups, FormationTablesAsPrinted) {
  struct Row {
    bool outdoor;
    int k, d, member;
    int16_t dx, dy;
  };
  for (const Row& r : {Row{true, 1, 0, 1, 0, 45}, Row{true, 6, 4, 5, 0, -78}, Row{true, 6, 6, 1, -33, -23},
                       Row{true, 2, 3, 2, 15, -23}, Row{false, 6, 2, 4, 105, 29}, Row{false, 1, 7, 1, -45, 45},
                       Row{false, 5, 6, 5, -100, 36}}) {
    const TFormationTable& t = r.outdoor ? OutdoorFormation() : SceneFormation();
    const TFormationOffset& o =
        t[static_cast<size_t>(r.k - 1)][static_cast<size_t>(r.d)][static_cast<size_t>(r.member - 1)];
    EXPECT_EQ(o.DX, r.dx) << r.k << " " << r.d << " " << r.member;
    EXPECT_EQ(o.DY, r.dy) << r.k << " " << r.d << " " << r.member;
  }
}

TEST(Groups, FormationInOtherKindsAndWithoutMembers) {
  OwnGroupFixture f(0);
  f.group->MoveFormation(1000, 1000);
  EXPECT_TRUE(f.w.Requests().empty());  // no members: nothing sent
  EXPECT_EQ(f.own->FTargetX, 1000);     // the leader walks all the same
  f.group->AddMember(&f.w.Man(501, 3000, 3000));
  f.w.scene.FSceneKind = 3;
  f.group->MoveFormation(900, 1000);
  EXPECT_EQ(f.w.Requests(), std::vector<std::string>{FormationRequest({{501, 0, 0}})});
}

TEST(Groups, APlaceBeyondSixteenBitsSendsNothing) {
  OwnGroupFixture f(1, 65600, 100);
  EXPECT_THROW(f.group->MoveFormation(65530, 100), vd::RangeError);  // facing left: 65,575
  EXPECT_TRUE(f.w.Requests().empty());
}

TEST(Groups, StopAndSceneChangeRequests) {
  OwnGroupFixture f(2);
  f.group->SendStop(100, 200, 2);
  EXPECT_EQ(f.w.Requests(), std::vector<std::string>{P().Byte(7)
                                                         .Byte(2)
                                                         .Word(100)
                                                         .Word(200)
                                                         .Byte(2)
                                                         .DWord(501)
                                                         .Word(108)
                                                         .Word(200)
                                                         .DWord(502)
                                                         .Word(92)
                                                         .Word(200)
                                                         .Build()});
  for (bool own : {true, false}) {
    if (own)
      f.group->SendChangeScene(1300, 400, 500, 6);
    else
      f.group->SendSdChangeScene(1300, 400, 500, 6);
    const std::vector<std::string> sent = f.w.Requests();
    ASSERT_EQ(sent.size(), 1u);
    const int32_t serial =
        static_cast<int32_t>(static_cast<uint8_t>(sent[0][1]) | static_cast<uint8_t>(sent[0][2]) << 8 |
                             static_cast<uint8_t>(sent[0][3]) << 16 | static_cast<uint8_t>(sent[0][4]) << 24);
    EXPECT_EQ(sent[0], P().Byte(47)
                           .Serial()
                           .Word(1300)
                           .Byte(6)
                           .Check()
                           .DWord(501)
                           .Word(408)
                           .Word(500)
                           .DWord(502)
                           .Word(392)
                           .Word(500)
                           .Build(serial))
        << own;
  }
  // The scene controller's names send the same.
  f.group->ReportMembersMapChange(1300, 400, 6, 500);
  EXPECT_EQ(f.w.Requests().size(), 1u);
  // Stop places are not clamped: below 0 ends the request.
  EXPECT_THROW(f.group->SendStop(4, 100, 0), vd::RangeError);
  EXPECT_THROW(f.group->SendChangeScene(1300, 65530, 100, 0), vd::RangeError);
  EXPECT_TRUE(f.w.Requests().empty());
}

TEST(Groups, NoMembersNoStopRequest) {
  OwnGroupFixture f(0);
  f.group->SendStop(100, 100, 2);
  f.group->SendChangeScene(1300, 100, 100, 2);
  EXPECT_TRUE(f.w.Requests().empty());
}

// -- The group table ----------------------------------------------------------------

TEST(GroupTable, SlotsHolesAndReuse) {
  GroupsWorld w;
  for (int32_t id : {10, 20, 30}) w.groups.AddGroup(id, "G");
  w.groups.RemoveGroup(20);
  EXPECT_EQ(w.groups.HighWater(), 3);
  EXPECT_EQ(w.groups.Count(), 2);
  EXPECT_EQ(w.groups.GroupAt(1), nullptr);
  EXPECT_EQ(w.groups.FindFreeSlot(), 1);
  EXPECT_EQ(w.groups.AddGroup(40, "G"), 1);
  EXPECT_EQ(w.groups.FindFreeSlot(), 3);
  EXPECT_EQ(w.groups.IndexOfGroup(40), 1);
  EXPECT_EQ(w.groups.GroupAt(-1), nullptr);
  EXPECT_EQ(w.groups.GroupAt(3), nullptr);
  w.groups.RemoveGroup(99);  // nothing
  EXPECT_EQ(w.groups.Count(), 3);
  w.groups.Clear();
  EXPECT_EQ(w.groups.HighWater(), 0);
  EXPECT_EQ(w.groups.Count(), 0);
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(10))->FGroup, nullptr);
}

TEST(GroupTable, AFullTableIsARangeError) {
  GroupsWorld w;
  for (int32_t i = 0; i < Tvr_GroupManager::kCapacity; ++i) w.groups.AddGroup(10, "G");
  EXPECT_EQ(w.groups.FindFreeSlot(), -1);
  EXPECT_THROW(w.groups.AddGroup(10, "G"), vd::RangeError);
  EXPECT_EQ(w.groups.Count(), Tvr_GroupManager::kCapacity);
}

TEST(GroupTable, MembersAndTheOwnGroup) {
  GroupsWorld w;
  Tvr_Man& own = w.PlaceOwn(500, 100, 100);
  w.groups.AddGroup(10, "G");
  EXPECT_EQ(w.groups.AddMember(11, &own), -1);  // no such group
  EXPECT_EQ(w.groups.AddMember(10, &own), 0);
  EXPECT_EQ(w.groups.FOwnGroup, w.groups.GroupAt(0));
  for (int32_t id = 20; id < 25; ++id) w.groups.AddMember(10, &w.Man(id));
  EXPECT_EQ(w.groups.AddMember(10, &w.Man(30)), -1);  // full
  w.groups.AddGroup(500, "Mine");                     // led by the own man: his group now
  EXPECT_EQ(w.groups.FOwnGroup, w.groups.GroupAt(1));
  w.groups.RemoveGroup(10);
  EXPECT_EQ(w.groups.FOwnGroup, w.groups.GroupAt(1));  // another group: kept
  w.groups.RemoveGroup(500);
  EXPECT_EQ(w.groups.FOwnGroup, nullptr);
}

TEST(GroupTable, RebuildWithTheLeaderSeenSecondAndTwice) {
  GroupsWorld w;
  Tvr_Player& lead = w.Player(10, "Lead", 0, 3);
  w.Player(11, "A", 0, 3);
  w.Player(12, "B", 0, 3);
  w.Player(13, "C", 0, 9);  // a party without leader record
  w.Player(14, "D", 0, 0);  // no party
  w.Player(15, "E", 0, 8);  // a party not in the table
  Tvr_Party& party = *w.parties.PartyAt(w.parties.AddParty(3));
  party.SetLeader(&lead, "Three");
  w.parties.PartyAt(w.parties.AddParty(9))->SetLeader(nullptr, "Nine");
  Tvr_Man& a = w.Man(11);
  Tvr_Man& leader = w.Man(10);
  Tvr_Man& b = w.Man(12);
  for (int32_t id : {13, 14, 15}) w.Man(id);
  w.groups.RebuildFromParties();
  ASSERT_EQ(w.groups.Count(), 1);
  const Tvr_Group& g = *w.groups.GroupAt(0);
  EXPECT_EQ(g.FLeaderId, 10);
  EXPECT_EQ(g.FLeader, &leader);
  EXPECT_EQ(g.FName, "Three");
  ASSERT_EQ(g.FCount, 2);
  EXPECT_EQ(g.FMembers[0], &a);
  EXPECT_EQ(g.FMembers[1], &b);
  // Again without a change of map: a second group of the same leader.
  w.groups.RebuildFromParties();
  EXPECT_EQ(w.groups.Count(), 2);
  EXPECT_EQ(w.groups.FindGroup(10), w.groups.GroupAt(0));
  EXPECT_EQ(leader.FGroup, w.groups.GroupAt(1));
}

TEST(GroupTable, TheRebuildSetsTheOwnGroupFromTheOwnMan) {
  GroupsWorld w;
  Tvr_Man& own = w.PlaceOwn(500, 100, 100);
  Tvr_Player& lead = w.Player(10, "Lead", 0, 3);
  own.FPlayer->FPartyId = 3;
  w.parties.PartyAt(w.parties.AddParty(3))->SetLeader(&lead, "Three");
  w.groups.RebuildFromParties();  // the leader has no man yet: he is added
  ASSERT_NE(w.men.IndexOfId(10), -1);
  EXPECT_EQ(w.groups.FOwnGroup, w.groups.FindGroup(10));
  EXPECT_EQ(own.FGroupId, 10);
}

TEST(GroupTable, FreedMenLeaveTheirGroups) {
  GroupsWorld w;
  w.PlaceOwn(500, 100, 100);
  Tvr_Group& g = *w.groups.GroupAt(w.groups.AddGroup(10, "G"));
  Tvr_Man& a = w.Man(11);
  g.AddMember(&a);
  g.AddMember(&w.Man(12));
  w.men.RemoveMan(11);
  ASSERT_EQ(g.FCount, 1);
  EXPECT_EQ(g.FMembers[0]->FId, 12);
  // The leader's man freed: his group goes with him (both groups he leads).
  w.groups.AddGroup(10, "Again");
  w.men.RemoveMan(10);
  EXPECT_EQ(w.groups.Count(), 0);
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(12))->FGroup, nullptr);
  // A change of map frees every man after the table is cleared; a group left
  // over (no clear) is still not left pointing at freed men.
  Tvr_Group& left = *w.groups.GroupAt(w.groups.AddGroup(20, "G"));
  left.AddMember(w.men.ManAt(w.men.IndexOfId(12)));
  w.men.ClearForMapChange();
  EXPECT_EQ(w.groups.Count(), 0);
}

}  // namespace
