// Routes of the own man on ASCII walk grids: straight walks, the last free
// cell short of a blocked goal, routes around walls walked leg by leg, the
// server's orders, placed objects, the race map, interiors and sailing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat_manager.h"
#include "platform/range_error.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/walk_world.h"
#include "world/own/qe_pet.h"
#include "world/people/group.h"
#include "world/scene/keld_effect.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Centre of 16-pixel block (x, y) and of 20-pixel cell (x, y).
TPoint Block(int32_t x, int32_t y) {
  return TPoint{x * 16 + 8, y * 16 + 8};
}
TPoint Cell20(int32_t x, int32_t y) {
  return TPoint{x * 20 + 10, y * 20 + 10};
}

TPoint TargetOf(const Tvr_Man& man) {
  return TPoint{man.FTargetX, man.FTargetY};
}

// A wall down column 8 (rows 0..12), open below.
const std::vector<std::string> kWallRows = {
    "........#.......", "........#.......", "........#.......", "........#.......", "........#.......",
    "..S.....#...G...", "........#.......", "........#.......", "........#.......", "........#.......",
    "........#.......", "........#.......", "........#.......",
};

TEST(OwnRoutes, AClickOnTheOwnBlockWalksStraightThere) {
  vdtest::WalkWorld w;
  w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  w.men.FLegIndex = 4;
  w.men.ClickWalkTiles(110, 105);
  EXPECT_EQ(TargetOf(own), (TPoint{110, 105}));
  EXPECT_EQ(own.FAction, 1);
  EXPECT_EQ(w.men.FLegIndex, -1);
  EXPECT_EQ(w.tilePaths.FPathCount, 0) << "no grid work";
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::WalkRequest(100, 100, 110, 105, 0)});
}

TEST(OwnRoutes, AClearLineIsWalkedStraight) {
  vdtest::WalkWorld w;
  w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, Block(2, 5).X, Block(2, 5).Y);
  w.men.ClickWalkTiles(Block(6, 9).X + 3, Block(6, 9).Y);
  EXPECT_EQ(TargetOf(own), (TPoint{Block(6, 9).X + 3, Block(6, 9).Y}));
  EXPECT_EQ(w.men.FLegIndex, -1);
}

TEST(OwnRoutes, ABlockedGoalEndsOnTheLastFreeCellOfTheLine) {
  vdtest::WalkWorld w;
  w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, Block(2, 5).X, Block(2, 5).Y);
  // The wall itself, straight to the right.
  w.men.ClickWalkTiles(Block(8, 5).X, Block(8, 5).Y);
  EXPECT_EQ(TargetOf(own), Block(7, 5));
  EXPECT_EQ(w.men.FLegIndex, -1);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::WalkRequest(40, 88, 120, 88, 0)});
}

TEST(OwnRoutes, ABlockedGoalNextToTheOwnBlockDoesNothing) {
  vdtest::WalkWorld w;
  w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, Block(7, 5).X, Block(7, 5).Y);
  w.men.ClickWalkTiles(Block(8, 5).X, Block(8, 5).Y);
  EXPECT_EQ(own.FAction, 0);
  EXPECT_TRUE(w.Requests().empty());
}

TEST(OwnRoutes, ARouteAroundAWallIsWalkedLegByLegOnceTheOwnManStands) {
  vdtest::WalkWorld w;
  TKeld_Draw& map = w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, Block(2, 5).X, Block(2, 5).Y);
  const TPoint goal{Block(12, 5).X + 2, Block(12, 5).Y + 4};
  w.men.ClickWalkTiles(goal.X, goal.Y);
  ASSERT_EQ(w.men.FLegIndex, 1);
  EXPECT_EQ(w.men.FRouteGoalX, goal.X);
  EXPECT_EQ(w.men.FRouteGoalY, goal.Y);
  EXPECT_EQ(w.men.FRouteGridCol, 0);
  ASSERT_GE(w.tilePaths.FTurnCount, 2);
  const TPoint firstTurn =
      Block(w.tilePaths.FPath[w.tilePaths.FTurns[1]].X, w.tilePaths.FPath[w.tilePaths.FTurns[1]].Y);
  EXPECT_EQ(TargetOf(own), firstTurn);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::WalkRequest(40, 88, firstTurn.X, firstTurn.Y, 0)});

  // A leg begins only where the last one ended, once he stands there; every
  // turn is the centre of a free block.
  std::vector<TPoint> legs{TargetOf(own)};
  for (int i = 0; i < 3000 && !(own.FAction == 0 && w.men.FLegIndex < 1); ++i) {
    const TPoint before = TargetOf(own);
    w.Step();
    if (!(TargetOf(own) == before)) {
      EXPECT_EQ((TPoint{own.FStartX, own.FStartY}), before) << "a new leg began before he arrived";
      legs.push_back(TargetOf(own));
    }
  }
  for (size_t k = 0; k + 1 < legs.size(); ++k) {
    EXPECT_EQ(legs[k].X % 16, 8);
    EXPECT_FALSE(map.IsBlocked(legs[k].X / 16, legs[k].Y / 16));
  }
  EXPECT_EQ(TargetOf(own), goal);
  EXPECT_EQ(own.FX, goal.X);
  EXPECT_EQ(own.FY, goal.Y);
  EXPECT_EQ(w.men.FLegIndex, -1);
  EXPECT_EQ(static_cast<int32_t>(legs.size()), w.tilePaths.FTurnCount);
}

// Another man's Q-pet out at play (code 183 sub-code 40) takes a wandering
// step every frame; the own man's route around the wall goes on along its
// own turns, not along the pet's.
TEST(OwnRoutes, AWanderingPetLeavesTheOwnRouteItsTurns) {
  vdtest::HandlerWorld w;
  TKeld_Draw& map = w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, Block(2, 5).X, Block(2, 5).Y);
  vdtest::ManRecord walker;
  walker.x = static_cast<uint16_t>(Block(14, 15).X);
  walker.y = static_cast<uint16_t>(Block(14, 15).Y);
  walker.petKind = 52001;
  walker.petName = "Bao";
  ASSERT_TRUE(w.Send(2, vdtest::MenInfoPayload({{6000, 1000, walker}})));
  ASSERT_TRUE(w.Send(183, vdtest::PayloadBuilder().Byte(40).Int(6000).Word(1)));
  const Tvr_Man* other = w.men.ManAt(w.men.IndexOfId(6000));
  ASSERT_TRUE(other && other->FPet && other->FPet->FAway == 1);

  const TPoint goal{Block(12, 5).X + 2, Block(12, 5).Y + 4};
  w.men.ClickWalkTiles(goal.X, goal.Y);
  ASSERT_EQ(w.men.FLegIndex, 1);
  // The legs the route planned: its turns after the start, then the goal.
  std::vector<TPoint> planned;
  for (int32_t t = 1; t < w.tilePaths.FTurnCount; ++t)
    planned.push_back(Block(w.tilePaths.FPath[w.tilePaths.FTurns[t]].X, w.tilePaths.FPath[w.tilePaths.FTurns[t]].Y));
  planned.push_back(goal);
  ASSERT_GE(planned.size(), 3u);

  const TPoint petStart{other->FPet->FX, other->FPet->FY};
  std::vector<TPoint> legs{TargetOf(own)};
  for (int i = 0; i < 3000 && !(own.FAction == 0 && w.men.FLegIndex < 1); ++i) {
    const TPoint before = TargetOf(own);
    w.Step();
    if (!(TargetOf(own) == before)) legs.push_back(TargetOf(own));
  }
  EXPECT_FALSE((TPoint{other->FPet->FX, other->FPet->FY}) == petStart) << "the pet wandered";
  EXPECT_EQ(legs, planned);
  EXPECT_EQ(own.FX, goal.X);
  EXPECT_EQ(own.FY, goal.Y);
  for (const TPoint& leg : legs) EXPECT_FALSE(map.IsBlocked(leg.X / 16, leg.Y / 16));
}

TEST(OwnRoutes, OrdersFarAwayWalkStraightWithoutAGrid) {
  // A wall across the scene between start and goal.
  std::vector<std::string> rows(12, std::string(60, '.'));
  for (auto& row : rows) row[20] = '#';
  struct Row {
    int32_t goalCol;
    bool straight;
  };
  for (const Row& r : {Row{46, true}, Row{45, false}}) {
    vdtest::WalkWorld w;
    w.UseSceneRows(rows, 80);
    Tvr_Man& own = w.PlaceOwn(5, Cell20(5, 5).X, Cell20(5, 5).Y);
    const TPoint goal = Cell20(r.goalCol, 5);
    w.men.OrderWalkScene(goal.X, goal.Y);
    if (r.straight) {
      EXPECT_EQ(TargetOf(own), goal) << r.goalCol;
      EXPECT_EQ(w.men.FLegIndex, -1);
      EXPECT_EQ(w.scenePaths.FPathCount, 0) << "no grid work";
    } else {
      EXPECT_EQ(w.men.FLegIndex, 1) << r.goalCol;
      // The window is centred on both ends: 41 - 40 columns to spare.
      EXPECT_EQ(w.men.FRouteGridCol, 5);
      EXPECT_EQ(w.men.FRouteGridRow, 5 - 15);
    }
  }
}

TEST(OwnRoutes, OrdersMoveTheOwnManButNeverHisGroup) {
  vdtest::WalkWorld w;
  w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  Tvr_Man& member = w.AddManAt(6, 600, 600);
  Tvr_Group group;
  group.FLeader = &own;
  group.FMembers[0] = &member;
  group.FCount = 1;
  own.FGroup = &group;
  own.FGroupLeader = 1;
  // The formation request (46) names the member.
  const auto formationSent = [&w] {
    for (const std::string& r : w.Requests())
      if (r.size() == 9 && r[0] == 46 && r[1] == 6) return true;
    return false;
  };
  w.men.OrderWalkTiles(108, 100);
  EXPECT_FALSE(formationSent());
  EXPECT_EQ(TargetOf(own), (TPoint{108, 100}));
  w.men.ClickWalkTiles(100, 108);
  EXPECT_TRUE(formationSent());
  EXPECT_EQ(TargetOf(own), (TPoint{100, 108}));
}

TEST(OwnRoutes, PlacedObjectsBlockOnlyWhileTheirAreasAreShown) {
  TMarn_ItemNpcManager objects;
  // A wood area anchored on block (5, 4): blocks 5..9 x 4..5.
  objects.AddObject(3, TMarn_ItemNpc::kWorkArea, 96, 76, 1, 1);
  vr_ItemNpcManager = &objects;
  for (bool shown : {false, true}) {
    vdtest::WalkWorld w;
    w.UseTileRows({"................"});
    w.Camera();
    objects.FLoaded[TMarn_ItemNpc::kWorkArea] = shown ? 1 : 0;
    Tvr_Man& own = w.PlaceOwn(5, Block(2, 5).X, Block(2, 5).Y);
    w.men.ClickWalkTiles(Block(12, 4).X, Block(12, 4).Y);
    EXPECT_EQ(w.men.IsObjectCell(7, 5), shown);
    EXPECT_FALSE(w.men.IsObjectCell(7, 6));
    if (shown) {
      EXPECT_EQ(w.men.FLegIndex, 1);
      EXPECT_NE(TargetOf(own), Block(12, 4));
    } else {
      EXPECT_EQ(w.men.FLegIndex, -1);
      EXPECT_EQ(TargetOf(own), Block(12, 4));
    }
    // A server order never looks at the objects.
    own.PlaceAt(Block(2, 5).X, Block(2, 5).Y, 4);
    w.men.OrderWalkTiles(Block(12, 5).X, Block(12, 5).Y);
    EXPECT_EQ(TargetOf(own), Block(12, 5));
  }
  vr_ItemNpcManager = nullptr;
}

TEST(OwnRoutes, AGoalOutsideTheWindowIsWalkedStraight) {
  vdtest::WalkWorld w;
  w.UseTileRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, Block(2, 5).X, Block(2, 5).Y);
  w.men.ClickWalkTiles(Block(60, 5).X, Block(60, 5).Y);  // window: blocks 0..50
  EXPECT_EQ(TargetOf(own), Block(60, 5));
  EXPECT_EQ(w.men.FLegIndex, -1);
}

TEST(OwnRoutes, GoalsBeyond16BitsAreRefusedBeforeAnythingMoves) {
  vdtest::WalkWorld w;
  w.UseTileRows(kWallRows);
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  EXPECT_THROW(w.men.ClickWalkTiles(65536, 100), vd::RangeError);
  EXPECT_THROW(w.men.OrderWalkScene(-1, 100), vd::RangeError);
  EXPECT_EQ(own.FAction, 0);
  EXPECT_TRUE(w.Requests().empty());
}

TEST(OwnRoutes, ASceneRouteGoesAroundItsWall) {
  vdtest::WalkWorld w;
  w.UseSceneRows(kWallRows);
  w.Camera();
  Tvr_Man& own = w.PlaceOwn(5, Cell20(2, 5).X, Cell20(2, 5).Y);
  w.men.ClickWalkScene(Cell20(12, 5).X, Cell20(12, 5).Y);
  ASSERT_EQ(w.men.FLegIndex, 1);
  EXPECT_TRUE(w.WalkUntilArrived());
  EXPECT_EQ(own.FX, Cell20(12, 5).X);
  EXPECT_EQ(own.FY, Cell20(12, 5).Y);
}

TEST(OwnRoutes, SailingPlansOnTheSceneGridAndSailsEveryLeg) {
  vdtest::WalkWorld w;
  w.UseTileRows({"."});
  w.UseSceneRows(kWallRows);  // the sea's 20-pixel grid
  w.scene.FSceneKind = 0;     // sea maps are tile maps
  w.Camera();
  TMarn_BoatManager boats;
  boats.FDeckView = 1;
  vr_BoatManager = &boats;
  Tvr_Man& own = w.PlaceOwn(5, 0, 0);
  own.FSeaX = Cell20(2, 5).X;
  own.FSeaY = Cell20(2, 5).Y;
  w.men.ClickSail(Cell20(12, 5).X, Cell20(12, 5).Y);
  ASSERT_EQ(w.men.FLegIndex, 1);
  const TPoint first =
      Cell20(w.scenePaths.FPath[w.scenePaths.FTurns[1]].X, w.scenePaths.FPath[w.scenePaths.FTurns[1]].Y);
  EXPECT_EQ(TargetOf(own), first);
  const std::vector<std::string> sent = w.Requests();
  EXPECT_EQ(sent,
            std::vector<std::string>{vdtest::RequestPattern().Byte(156).Byte(46).Word(first.X).Word(first.Y).Build()});
  EXPECT_TRUE(w.WalkUntilArrived());
  EXPECT_EQ(own.FSeaX, Cell20(12, 5).X);
  EXPECT_EQ(own.FSeaY, Cell20(12, 5).Y);
  EXPECT_EQ(own.FX, 0);
  // Every leg was sailed, none walked.
  for (const std::string& r : w.Requests()) EXPECT_EQ(static_cast<uint8_t>(r[0]), 156);
  vr_BoatManager = nullptr;
}

// A left click on the map goes on the sea position (the sail request) only
// while he is aboard and on the ship's deck, as the route's later legs do;
// otherwise the click is a walk of the tile grid.
TEST(OwnRoutes, TheMapClickSailsOnlyAboardAShipUnderSail) {
  struct Case {
    int32_t ship;
    uint8_t atSea, deck;
    bool sails;
  } cases[] = {{7, 1, 1, true}, {0, 1, 1, false}, {7, 1, 0, false}, {7, 0, 0, false}};
  for (const Case& c : cases) {
    vdtest::WalkWorld w;
    w.UseTileRows({"."});
    w.UseSceneRows(kWallRows);
    w.scene.FSceneKind = 0;
    w.Camera();
    TMarn_BoatManager boats;
    boats.FAtSea = c.atSea;
    boats.FDeckView = c.deck;
    vr_BoatManager = &boats;
    Tvr_Man& own = w.PlaceOwn(5, 0, 0);
    own.FSeaX = Cell20(2, 5).X;
    own.FSeaY = Cell20(2, 5).Y;
    w.role.FShip = c.ship;
    w.Requests();
    Tvr_GameInputWorld game;
    game.MapClick(0, 0, Cell20(12, 5).X, Cell20(12, 5).Y);
    int32_t sailed = 0;
    for (const std::string& r : w.Requests()) sailed += static_cast<uint8_t>(r[0]) == 156 ? 1 : 0;
    EXPECT_EQ(sailed, c.sails ? 1 : 0) << c.ship << " " << int{c.atSea} << " " << int{c.deck};
    if (c.sails) {
      const TPoint first =
          Cell20(w.scenePaths.FPath[w.scenePaths.FTurns[1]].X, w.scenePaths.FPath[w.scenePaths.FTurns[1]].Y);
      EXPECT_EQ(TargetOf(own), first);
    }
    vr_BoatManager = nullptr;
  }
}

// Interior cells (col, row) from (0, 0); the view at (0, 0) puts the route
// window at columns -9..18 and rows 0..27.
TPoint Anchor(int32_t col, int32_t row) {
  TPoint p;
  vr_SivoKDraw->CellToPixel(col, row, p.X, p.Y);
  return p;
}

TEST(OwnRoutes, AnInteriorGoalInSightIsTheOnlyWaypoint) {
  vdtest::WalkWorld w;
  w.UseInteriorRows(8, 0, 0, {});
  Tvr_Man& own = w.PlaceOwn(5, Anchor(2, 8).X, Anchor(2, 8).Y);
  const TPoint goal = Anchor(4, 14);
  w.men.ClickWalkIndoors(goal.X + 4, goal.Y + 2);
  EXPECT_EQ(w.interiorPaths.FWalkCount, 1);
  EXPECT_EQ(TargetOf(own), (TPoint{goal.X + 4, goal.Y + 2}));
  EXPECT_EQ(w.men.FLegIndex, -1);
}

TEST(OwnRoutes, AnInteriorWallIsPassedByWaypointsInSightOfEachOther) {
  // Columns 0..19 of rows 0..19; a wall along row 11 from column 0 to 8.
  std::vector<std::string> rows(20, std::string(20, '.'));
  for (int c = 0; c <= 8; ++c) rows[11][static_cast<size_t>(c)] = '#';
  vdtest::WalkWorld w;
  w.UseInteriorRows(6, 0, 0, rows);
  Tvr_Man& own = w.PlaceOwn(5, Anchor(3, 8).X, Anchor(3, 8).Y);
  const TPoint goal = Anchor(3, 15);
  w.men.ClickWalkIndoors(goal.X, goal.Y);
  ASSERT_GE(w.interiorPaths.FWalkCount, 2);
  EXPECT_EQ(w.men.FLegIndex, 1);
  const int32_t count = w.interiorPaths.FWalkCount;
  EXPECT_EQ(w.interiorPaths.FWalkPoints[static_cast<size_t>(count - 1)], goal);
  // Each waypoint is in sight of the one before.
  TPoint from{own.FX, own.FY};
  for (int32_t k = 0; k < count; ++k) {
    const TPoint to = w.interiorPaths.FWalkPoints[static_cast<size_t>(k)];
    EXPECT_TRUE(w.men.IsLineFree(from.X, from.Y, to.X, to.Y)) << k;
    from = to;
  }
  EXPECT_FALSE(w.men.IsLineFree(own.FX, own.FY, goal.X, goal.Y));
  EXPECT_TRUE(w.WalkUntilArrived());
  EXPECT_EQ(own.FX, goal.X);
  EXPECT_EQ(own.FY, goal.Y);
}

TEST(OwnRoutes, AnUnreachableInteriorGoalTakesTheFarthestFreeStep) {
  // The goal lies in a closed room: no path, the straight steps stop at the wall.
  std::vector<std::string> rows(20, std::string(20, '.'));
  for (int c = 0; c <= 19; ++c) rows[11][static_cast<size_t>(c)] = '#';
  vdtest::WalkWorld w;
  w.UseInteriorRows(8, 0, 0, rows);
  Tvr_Man& own = w.PlaceOwn(5, Anchor(3, 8).X, Anchor(3, 8).Y);
  const TPoint goal = Anchor(10, 15);  // straight below on the screen
  w.men.ClickWalkIndoors(goal.X, goal.Y);
  ASSERT_EQ(w.interiorPaths.FWalkCount, 1);
  const TPoint stop = w.interiorPaths.FWalkPoints[0];
  EXPECT_EQ(TargetOf(own), stop);
  EXPECT_EQ(stop.X, own.FX);  // straight down the screen
  EXPECT_TRUE(w.men.IsLineFree(own.FX, own.FY, stop.X, stop.Y));
  EXPECT_FALSE(w.men.IsLineFree(own.FX, own.FY, stop.X, stop.Y + 6));
  EXPECT_EQ(w.men.FLegIndex, -1);
}

TEST(OwnRoutes, LineOfSightIndoors) {
  vdtest::WalkWorld w;
  std::vector<std::string> rows(12, std::string(12, '.'));
  rows[8][5] = '#';  // column 5, row 8
  w.UseInteriorRows(8, 0, 0, rows);
  const TPoint a = Anchor(3, 6), b = Anchor(7, 10), c = Anchor(3, 9);
  EXPECT_TRUE(w.men.IsLineFree(a.X, a.Y, a.X, a.Y));
  EXPECT_FALSE(w.men.IsLineFree(a.X, a.Y, b.X, b.Y));  // through the blocked cell
  EXPECT_TRUE(w.men.IsLineFree(a.X, a.Y, c.X, c.Y));
}

// Put somewhere else while on his way round a wall, the own man stays where he
// was put: the rest of the route is not walked on from there.
TEST(OwnRoutes, ARouteEndsWhenTheOwnManIsPutElsewhere) {
  struct Row {
    const char* name;
    std::function<void(vdtest::WalkWorld&)> putElsewhere;
    TPoint at;
  };
  const std::vector<Row> rows = {
      {"a door to another point of the same map (tile 1, 1)",
       [](vdtest::WalkWorld& w) {
         TKeld_Effect& door = w.scene.AddPendingEffect({});
         door.Kind = 3;
         door.MapId = 1000;
         door.X = 1;
         door.Y = 1;
         door.Direction = 4;
         w.scene.RunEffect();
       },
       TPoint{72, 72}},
      {"the ground rebuilt after a battle", [](vdtest::WalkWorld& w) { w.scene.RestoreAfterBattle(); }, TPoint{-1, -1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vdtest::WalkWorld w;
    w.UseTileRows(kWallRows);
    w.Camera();
    Tvr_Man& own = w.PlaceOwn(5, Block(2, 5).X, Block(2, 5).Y);
    w.men.ClickWalkTiles(Block(12, 5).X, Block(12, 5).Y);
    ASSERT_EQ(w.men.FLegIndex, 1);
    w.Step(3);  // on the first leg
    r.putElsewhere(w);
    const TPoint at = r.at.X < 0 ? TPoint{own.FX, own.FY} : r.at;
    EXPECT_EQ((TPoint{own.FX, own.FY}), at);
    w.Requests();
    w.Step(100);
    EXPECT_EQ((TPoint{own.FX, own.FY}), at) << "he walked on";
    EXPECT_EQ(own.FAction, 0);
    EXPECT_TRUE(w.Requests().empty()) << "no walk asked";
  }
}

}  // namespace
