// Whether the own man can walk to another man, and whether and under which
// id a man may be targeted or a point reached with a tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/walk_world.h"
#include "world/people/group.h"

namespace {

// Pixel centre of a 16-pixel block, so dividing by 16 gives the block back: block (2, 2) is pixel
// (40, 40), and 40 / 16 = 2.
TPoint ReachBlock(int32_t x, int32_t y) {
  return TPoint{x * 16 + 8, y * 16 + 8};
}

TEST(ReachMan, AManOnAnotherMapIsNeverReachable) {
  vdtest::WalkWorld w;
  w.UseTileRows({});
  w.PlaceOwn(5, 100, 100);
  // He stands on the own man's very pixel, so only the map number 1001 can turn the answer to no.
  Tvr_Man& man = w.AddManAt(9, 100, 100, 1001);
  EXPECT_FALSE(w.men.CanWalkToMan(9));
  EXPECT_FALSE(w.men.CanReachMan(man));
  EXPECT_FALSE(w.men.CanWalkToMan(77)) << "not in the table";
}

// Own (100, 100) and other (111, 103) share a cell on both grids: 100, 111 and 103 all give 6 when
// divided by 16, and 5 when divided by 20.
TEST(ReachMan, TheSameCellIsReachableWithoutASearch) {
  for (uint8_t kind : {0, 1}) {
    vdtest::WalkWorld w;
    if (kind == 0)
      w.UseTileRows({});
    else
      w.UseSceneRows({});
    w.PlaceOwn(5, 100, 100);
    Tvr_Man& man = w.AddManAt(9, 111, 103);  // the same 16- and 20-pixel cell
    // A marker value: if it is still -1 after both calls, neither of them ran a search, because a
    // search leaves its step count here.
    w.men.FReachGrowSteps = -1;
    EXPECT_TRUE(w.men.CanWalkToMan(9)) << int(kind);
    EXPECT_TRUE(w.men.CanReachMan(man)) << int(kind);
    EXPECT_EQ(w.men.FReachGrowSteps, -1) << int(kind);
  }
}

TEST(ReachMan, DistancesInOpenCountry) {
  struct Row {
    int32_t dx, dy;
    bool reachable;
  };
  // 41 x 30 leaves both ends inside the border for both tests; at 42 and 43
  // columns (31 and 32 rows) an end lies on the border and the wave still
  // finds its way; beyond that the answer is no.
  const Row rows[] = {{41, 30, true}, {43, 0, true}, {42, 31, true}, {0, 32, true}, {44, 0, false}, {0, 33, false}};
  // The own man stays in block (2, 2), so {43, 0} puts the other in block (45, 2) and {44, 0} in
  // (46, 2), one column too far. The ground is open, so distance alone decides, and both tests
  // must agree on every row.
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    w.UseTileRows({});
    w.PlaceOwn(5, ReachBlock(2, 2).X, ReachBlock(2, 2).Y);
    Tvr_Man& man = w.AddManAt(9, ReachBlock(2 + r.dx, 2 + r.dy).X, ReachBlock(2 + r.dx, 2 + r.dy).Y);
    EXPECT_EQ(w.men.CanWalkToMan(9), r.reachable) << r.dx << "x" << r.dy;
    EXPECT_EQ(w.men.CanReachMan(man), r.reachable) << r.dx << "x" << r.dy;
  }
}

TEST(ReachMan, AWalledInTargetIsGivenUpWhenItsSideStopsGrowing) {
  vdtest::WalkWorld w;
  w.UseTileRows({
      "..........",
      "......###.",
      "......#T#.",
      "......###.",
      "..........",
  });
  w.PlaceOwn(5, ReachBlock(1, 2).X, ReachBlock(1, 2).Y);
  Tvr_Man& man = w.AddManAt(9, ReachBlock(7, 2).X, ReachBlock(7, 2).Y);
  EXPECT_FALSE(w.men.CanWalkToMan(9));
  // The own side grew once, the target's side could not.
  EXPECT_EQ(w.men.FReachGrowSteps, 2);
  EXPECT_FALSE(w.men.CanReachMan(man));
  // Again 2 and not 4: the count starts anew with each search instead of adding up over the calls.
  EXPECT_EQ(w.men.FReachGrowSteps, 2);
}

// The wall stands in column 4 with its only gap in row 5, so the way from column 1 to column 8
// leads down through that gap. The same rows serve both grids; only the cell size changes.
TEST(ReachMan, AroundAWallOnTilesAndScenes) {
  const std::vector<std::string> rows = {
      "....#.....", "....#.....", "....#.....", "....#.....", "....#.....", "..........",
  };
  for (uint8_t kind : {0, 1}) {
    vdtest::WalkWorld w;
    const int32_t cell = kind == 0 ? 16 : 20;
    if (kind == 0)
      w.UseTileRows(rows);
    else
      w.UseSceneRows(rows);
    w.PlaceOwn(5, 1 * cell + 3, 1 * cell + 3);
    Tvr_Man& man = w.AddManAt(9, 8 * cell + 3, 1 * cell + 3);
    EXPECT_TRUE(w.men.CanWalkToMan(9)) << int(kind);
    EXPECT_TRUE(w.men.CanReachMan(man)) << int(kind);
    // Closing the gap: no way.
    std::vector<std::string> closed = rows;
    // Ground past the given rows counts as open, so blocking the gap alone would leave a way round
    // the lower end. The 41 rows added after it carry the wall down to row 46, farther than the
    // search can go round.
    closed[5][4] = '#';
    closed.push_back("....#.....");
    for (int k = 0; k < 40; ++k) closed.push_back("....#.....");
    vdtest::WalkWorld w2;
    if (kind == 0)
      w2.UseTileRows(closed);
    else
      w2.UseSceneRows(closed);
    w2.PlaceOwn(5, 1 * cell + 3, 1 * cell + 3);
    Tvr_Man& man2 = w2.AddManAt(9, 8 * cell + 3, 1 * cell + 3);
    EXPECT_FALSE(w2.men.CanWalkToMan(9)) << int(kind);
    EXPECT_FALSE(w2.men.CanReachMan(man2)) << int(kind);
  }
}

TEST(ReachMan, ScenesWithoutAWalkGridSayNo) {
  for (uint8_t kind : {2, 3, 4, 5, 7}) {
    vdtest::WalkWorld w;
    w.PlaceOwn(5, 100, 100);
    // Both men share one pixel, which on a walk grid is a yes without a search. The scene kind
    // therefore has to be checked before the same-cell shortcut.
    Tvr_Man& man = w.AddManAt(9, 100, 100);
    w.scene.FSceneKind = kind;
    EXPECT_FALSE(w.men.CanWalkToMan(9)) << int(kind);
    EXPECT_FALSE(w.men.CanReachMan(man)) << int(kind);
  }
}

TEST(ReachMan, InteriorsAskTheCamera) {
  for (uint8_t kind : {6, 8}) {
    // A wall across the whole box the camera searches.
    std::vector<std::string> rows(12, std::string(30, '.'));
    // Row 6 is blocked from column 0 to 29. The own man in row 3 and the near man in row 4 are on
    // one side of it, the far man in row 9 on the other.
    for (int c = 0; c < 30; ++c) rows[6][static_cast<size_t>(c)] = '#';
    vdtest::WalkWorld w;
    w.UseInteriorRows(kind, 0, 0, rows);
    TPoint a, b, c;
    vr_SivoKDraw->CellToPixel(3, 3, a.X, a.Y);
    vr_SivoKDraw->CellToPixel(5, 4, b.X, b.Y);
    vr_SivoKDraw->CellToPixel(5, 9, c.X, c.Y);
    w.PlaceOwn(5, a.X, a.Y);
    Tvr_Man& near = w.AddManAt(9, b.X, b.Y);
    Tvr_Man& far = w.AddManAt(10, c.X, c.Y);
    EXPECT_TRUE(w.men.CanWalkToMan(9)) << int(kind);
    EXPECT_TRUE(w.men.CanReachMan(near)) << int(kind);
    EXPECT_FALSE(w.men.CanWalkToMan(10)) << int(kind);
    EXPECT_FALSE(w.men.CanReachMan(far)) << int(kind);
  }
}

// -- Targets -------------------------------------------------------------------------

struct TargetWorld {
  TargetWorld() {
    own = &w.PlaceOwn(5, 0, 0);
    ownGroup.FLeaderId = 5;
    ownGroup.FLeader = own;
    own->FGroup = &ownGroup;
    own->FGroupId = 5;
    own->FGroupLeader = 1;
    otherGroup.FLeaderId = 40;
  }
  // Adds a man at (0, 0) in the given state. With a group, the pointer, the group id and the
  // leader flag are set together, the id being taken from the group's leader id. The group's own
  // member list and count are left as they were, so nothing tested here may depend on them.
  Tvr_Man& Man(int32_t id, uint8_t mode = 0, uint8_t action = 0, Tvr_Group* group = nullptr, bool leader = false) {
    Tvr_Man& m = w.AddManAt(id, 0, 0);
    m.FMode = mode;
    m.FAction = action;
    if (group) {
      m.FGroup = group;
      m.FGroupId = group->FLeaderId;
      m.FGroupLeader = leader ? 1 : 0;
    }
    return m;
  }
  vdtest::WalkWorld w;
  Tvr_Man* own = nullptr;
  Tvr_Group ownGroup, otherGroup;
};

// Actions 2 and 3 make a man engaged, while action 1, a walk, does not. Being in a group counts
// against him only when he is not its leader.
TEST(ManTargets, FreeToFight) {
  TargetWorld t;
  EXPECT_TRUE(t.Man(10).IsFreeToFight());
  EXPECT_FALSE(t.Man(11, 0, 2).IsFreeToFight());
  EXPECT_FALSE(t.Man(12, 0, 3).IsFreeToFight());
  EXPECT_FALSE(t.Man(13, 0, 0, &t.otherGroup).IsFreeToFight()) << "a member";
  EXPECT_TRUE(t.Man(40, 0, 0, &t.otherGroup, true).IsFreeToFight()) << "the leader";
  EXPECT_TRUE(t.Man(14, 0, 1).IsFreeToFight());
}

// The result is the man's own id, or -1 for no target. Id 0 also yields -1, as does the own man.
TEST(ManTargets, TargetableIds) {
  TargetWorld t;
  EXPECT_EQ(t.own->GetTargetableId(), -1);
  EXPECT_EQ(t.Man(10).GetTargetableId(), 10);
  EXPECT_EQ(t.Man(11).GetTargetableId2(), 11);
  EXPECT_EQ(t.Man(12, 1).GetTargetableId(), -1);
  EXPECT_EQ(t.Man(13, 0x40).GetTargetableId(), 13) << "bit 6 is no activity";
  EXPECT_EQ(t.Man(14, 0, 0, &t.otherGroup).GetTargetableId(), -1);
  EXPECT_EQ(t.Man(15, 0, 2).GetTargetableId(), -1);
  EXPECT_EQ(t.Man(16, 0, 3).GetTargetableId(), -1);
  EXPECT_EQ(t.Man(0).GetTargetableId(), -1);
  EXPECT_EQ(t.Man(17, 2).GetTargetIdUnlessMode2(), -1);
  EXPECT_EQ(t.Man(18, 0x82).GetTargetIdUnlessMode2(), -1);
  // Mode 3 contains bit 1 as well, yet he stays a target: the mode is compared as a number, not
  // tested for a bit. Bit 7 is left out of the comparison, which is why 0x82 above still counts as
  // mode 2.
  EXPECT_EQ(t.Man(19, 3).GetTargetIdUnlessMode2(), 19);
}

// Both lookups replace a member of another group by that group's leader id: man 14 gives 40, not
// 14. They split by mode: man 17, in mode 2, gives -1 for an attack and 40 for the other, and man
// 11, in mode 1, gives -1 for both.
TEST(ManTargets, AttackTargets) {
  struct Row {
    const char* what;
    int32_t id;
    uint8_t mode, action;
    int group;  // 0 none, 1 own group, 2 other group
    int32_t attack, mode2;
  };
  // Ids 100, 250 and 300 are refused and 301 is accepted, which fixes the upper end of the staff
  // ids. The engaged rows show that action 2 or 3 rules a man out before his group's leader is
  // considered.
  const Row rows[] = {
      {"plain man", 10, 0, 0, 0, 10, -1},
      {"staff id 250", 250, 0, 0, 0, -1, -1},
      {"staff id 100", 100, 0, 0, 0, -1, -1},
      {"staff id 300", 300, 0, 0, 0, -1, -1},
      {"id 301", 301, 0, 0, 0, 301, -1},
      {"in activity", 11, 1, 0, 0, -1, -1},
      {"engaged", 12, 0, 2, 0, -1, -1},
      {"member of the own group", 13, 0, 0, 1, -1, -1},
      {"member of another group", 14, 0, 0, 2, 40, -1},
      {"engaged member of another group", 15, 0, 3, 2, -1, -1},
      {"mode 2 man", 16, 2, 0, 0, -1, 16},
      {"mode 2 man of another group", 17, 2, 0, 2, -1, 40},
      {"mode 2 man of the own group", 18, 2, 0, 1, -1, -1},
      {"engaged mode 2 man", 19, 2, 2, 0, -1, -1},
  };
  TargetWorld t;
  for (const Row& r : rows) {
    Tvr_Group* group = r.group == 1 ? &t.ownGroup : r.group == 2 ? &t.otherGroup : nullptr;
    Tvr_Man& m = t.Man(r.id, r.mode, r.action, group);
    EXPECT_EQ(m.GetAttackTargetId(), r.attack) << r.what;
    EXPECT_EQ(m.GetMode2TargetId(), r.mode2) << r.what;
  }
  EXPECT_EQ(t.own->GetAttackTargetId(), -1);
  // In mode 0 he would fail the mode 2 lookup anyway. Only with mode 2 set does the -1 show that
  // he is refused for being the own man.
  t.own->FMode = 2;
  EXPECT_EQ(t.own->GetMode2TargetId(), -1);
}

TEST(ManTargets, WithoutAGroupTheOwnManGuardsOnlyHimself) {
  vdtest::WalkWorld w;
  w.PlaceOwn(5, 0, 0);
  Tvr_Group other;
  other.FLeaderId = 40;
  Tvr_Man& m = w.AddManAt(14, 0, 0);
  m.FGroup = &other;
  m.FGroupId = 40;
  // This test puts no man 40 in the table, so the leader's id comes from the group data alone.
  EXPECT_EQ(m.GetAttackTargetId(), 40);
  Tvr_Man& minus = w.AddManAt(-1, 0, 0);
  EXPECT_EQ(minus.GetAttackTargetId(), -1);
}

TEST(ManTargets, ToolAndItemReach) {
  vdtest::WalkWorld w;
  w.Camera().FViewX = 100;
  w.Camera().FViewY = 50;
  Tvr_Man& man = w.AddManAt(9, 300, 200);  // on screen at (200, 150)
  struct Row {
    uint16_t tool;
    int32_t reach;  // 0: none
  };
  const Row tools[] = {{16121, 60}, {16125, 60},  {16126, 0},   {44211, 60},  {59696, 60},  {59631, 0}, {45007, 80},
                       {45423, 80}, {45001, 150}, {45037, 150}, {45002, 180}, {45425, 180}, {45003, 0}};
  for (const Row& r : tools) {
    w.role.FToolId = r.tool;
    // The point tested is the man's own position, so a tool without reach fails even at distance
    // 0; it is not the same as a radius of zero.
    if (r.reach == 0) {
      EXPECT_FALSE(man.InToolReach(200, 150)) << r.tool;
      continue;
    }
    // The limit itself is within reach: with 60, x = 140 passes and x = 139 fails.
    EXPECT_TRUE(man.InToolReach(200 - r.reach, 150)) << r.tool;
    EXPECT_FALSE(man.InToolReach(200 - r.reach - 1, 150)) << r.tool;
    EXPECT_TRUE(man.InToolReach(200, 150 + r.reach)) << r.tool;
  }
  for (int32_t craft : {45003, 45004, 45009, 45012, 45013, 45019, 45022, 45025}) {
    w.role.FTargetItemId = craft;
    // 96 and 128 give exactly 160. With 129 the distance is about 160.8, which must fail, so it
    // may not be cut to a whole number before the comparison.
    EXPECT_TRUE(man.InCraftToolReach(200 + 96, 150 + 128)) << craft;  // 160 away
    EXPECT_FALSE(man.InCraftToolReach(200 + 96, 150 + 129)) << craft;
  }
  // This id has a reach of 80 as a tool above, but it is not a craft tool, so even the man's own
  // position is refused.
  w.role.FTargetItemId = 45007;
  EXPECT_FALSE(man.InCraftToolReach(200, 150));
  for (int32_t item : {41003, 41006, 41027, 41262, 41268, 42001, 42003, 42115, 42116, 45411, 45431}) {
    // Item reach is 160 with the limit included: 200 - 40 = 160 passes, 200 - 39 = 161 fails.
    EXPECT_TRUE(man.InItemReach(item, 40, 150)) << item;
    EXPECT_FALSE(man.InItemReach(item, 39, 150)) << item;
  }
  // Ids just outside the accepted ones, such as 41261 and 41269 around 41262 and 41268. The point
  // is on the man himself, so only the item id can cause the refusal.
  for (int32_t item : {41261, 41269, 42004, 42117, 45003}) EXPECT_FALSE(man.InItemReach(item, 200, 150)) << item;
}

}  // namespace
