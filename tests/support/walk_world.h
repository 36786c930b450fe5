#pragma once
// The man table with everything the walking of men and the own man's routes
// reach, for tests: the people world (20 ms clock, own character, scene
// controller, child table, camera on demand), the stage controller with its
// transport and the request builder (queued requests are read back), and the
// path finders of the world (the pets' two too). Walk grids are written as ASCII rows:
// '#' blocked, anything else free; a letter marks a cell by name.
//
//   vdtest::WalkWorld w;
//   w.UseTileRows({"....", ".##.", "...."});
//   Tvr_Man& own = w.PlaceOwn(500, 8, 8);
//   w.men.ClickWalkTiles(56, 40);
//   w.Step(10);  // ten frames of the man table
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "support/path_grids.h"
#include "support/people_world.h"
#include "world/scene/find_diamond_path.h"
#include "world/scene/find_path.h"

namespace vdtest {

class WalkWorld : public PeopleWorld {
 public:
  WalkWorld();
  ~WalkWorld();

  // The own man (id) on map 1000 at (x, y), standing; the request builder
  // forgets any position reported before.
  Tvr_Man& PlaceOwn(int32_t id, int32_t x, int32_t y);
  // A tile map whose 16-pixel walk blocks follow the rows (row y, column x =
  // block (x, y)), at least MinTiles x MinTiles tiles; scene kind 0.
  TKeld_Draw& UseTileRows(const std::vector<std::string>& rows, uint16_t minTiles = 40);
  // A scene walk grid of the rows' 20-pixel cells (at least MinCells each
  // way); scene kind 1.
  TVQ_SceneHandle& UseSceneRows(const std::vector<std::string>& rows, uint16_t minCells = 60);
  // A house (kind 8) or headquarters (kind 6) interior: every cell free, then
  // the rows written from interior cell (OriginCol, OriginRow), column x
  // being Col and row y Row.
  void UseInteriorRows(uint8_t sceneKind, int32_t originCol, int32_t originRow, const std::vector<std::string>& rows);

  // Frames of 20 ms, each followed by the man table's frame pass.
  void Step(int count = 1);
  // Frames until the own man stands with no route pending (at most Limit);
  // false when he is still on his way.
  bool WalkUntilArrived(int limit = 2000);
  // Every request queued so far, the priority queue's first; both emptied.
  std::vector<std::string> Requests();

  Tvr_StageCtrl stage;
  Tvr_MsgSender sender;
  Tvr_FindPath tilePaths;
  Tvr_FindPath scenePaths;
  // The pets' own finders (their wandering steps).
  Tvr_FindPath petTilePaths;
  Tvr_FindPath petScenePaths;
  Tvr_FindDiamondPath interiorPaths;
};

// The walk request as the builder makes it (Distance: from the position
// reported last to the own man's), without the fourth-walk mark.
std::string WalkRequest(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t distance);
std::string StandAtRequest(int32_t x, int32_t y, int32_t dir);

}  // namespace vdtest
