/*
 * Sets up a world in which tests can make men walk. The constructor points the program's global
 * stage, sender and path finders at members of the fixture, and the destructor clears them again.
 * In between, a test lays a map from text rows, places the own man and steps frames; the requests
 * that pile up in the stage's queues are then read back as byte strings.
 */
#include "support/walk_world.h"

#include <algorithm>

#include "app/request_world_binding.h"
#include "net/commute.h"
#include "support/request_pattern.h"

namespace vdtest {

WalkWorld::WalkWorld() {
  vr_StageCtrl = &stage;
  vr_MsgSender = &sender;
  // Each capacity is four times the sum of the grid's sides: 4 * (51 + 39) = 360, 4 * (41 + 31) =
  // 288, 4 * (28 + 28) = 224. The pets' finders take the same sizes as the men's.
  tilePaths.SetGridSize(51, 39);
  tilePaths.SetPathCapacity(360);
  scenePaths.SetGridSize(41, 31);
  scenePaths.SetPathCapacity(288);
  petTilePaths.SetGridSize(51, 39);
  petTilePaths.SetPathCapacity(360);
  petScenePaths.SetGridSize(41, 31);
  petScenePaths.SetPathCapacity(288);
  interiorPaths.SetGridSize(28, 28);
  interiorPaths.SetPathCapacity(224);
  vr_PathTile = &tilePaths;
  vr_PathScene = &scenePaths;
  vr_PathDiamond = &interiorPaths;
  vr_PetPathTile = &petTilePaths;
  vr_PetPathScene = &petScenePaths;
  BindRequestWorld();
  sender.ForgetLastPosition();
}

WalkWorld::~WalkWorld() {
  vr_PathTile = nullptr;
  vr_PathScene = nullptr;
  vr_PathDiamond = nullptr;
  vr_PetPathTile = nullptr;
  vr_PetPathScene = nullptr;
  vr_MsgSender = nullptr;
  // Not the program's stage: its end must not free the world's objects,
  // which live in this fixture. It clears vr_Commute itself.
  if (vr_StageCtrl == &stage) vr_StageCtrl = nullptr;
}

Tvr_Man& WalkWorld::PlaceOwn(int32_t id, int32_t x, int32_t y) {
  Tvr_Man& own = AddOwnMan(id);
  own.NowMap = scene.FMapId;
  own.PlaceAt(x, y, 4);
  // A position reported before the placing would otherwise still count as the start of the
  // distance in the next walk request.
  sender.ForgetLastPosition();
  return own;
}

TKeld_Draw& WalkWorld::UseTileRows(const std::vector<std::string>& rows, uint16_t minTiles) {
  std::vector<std::pair<int, int>> blocks;
  size_t cols = 0;
  for (size_t y = 0; y < rows.size(); ++y) {
    cols = std::max(cols, rows[y].size());
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '#') blocks.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  // Three walk blocks make one tile, rounded up: 121 columns need (121 + 2) / 3 = 41 tiles, while
  // 4 columns need 2 and are raised to minTiles.
  const auto tiles = [&](size_t blocksNeeded) {
    return static_cast<uint16_t>(std::max<size_t>(minTiles, (blocksNeeded + 2) / 3));
  };
  return UseOutdoorMap(tiles(cols), tiles(rows.size()), blocks);
}

TVQ_SceneHandle& WalkWorld::UseSceneRows(const std::vector<std::string>& rows, uint16_t minCells) {
  size_t cols = 0;
  for (const std::string& row : rows) cols = std::max(cols, row.size());
  // Rows come first here and columns second, the reverse of the UseOutdoorMap call above.
  TVQ_SceneHandle& grid = UseScene(static_cast<uint16_t>(std::max<size_t>(minCells, rows.size())),
                                   static_cast<uint16_t>(std::max<size_t>(minCells, cols)));
  // The grid's stride is the fixed kGridSide, not the width of the scene: column 3 of row 2 is at
  // 2 * kGridSide + 3. A row must therefore be no longer than kGridSide.
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '#') grid.WalkGrid[y * TVQ_SceneHandle::kGridSide + x] = 1;
  return grid;
}

void WalkWorld::UseInteriorRows(uint8_t sceneKind, int32_t originCol, int32_t originRow,
                                const std::vector<std::string>& rows) {
  UseInterior(sceneKind);
  const AsciiGrid grid{rows};
  FillInteriorCells(vr_SivoKDraw->FBlocks, originCol, originRow, grid);
  FillInteriorCells(vr_KDraw->FBlocks, originCol, originRow, grid);
}

void WalkWorld::Step(int count) {
  for (int i = 0; i < count; ++i) {
    Frame();
    men.Update();
  }
}

// Steps before it looks, so at least one frame passes even if the man already stands. Without an
// own man it runs through all frames and returns false.
bool WalkWorld::WalkUntilArrived(int limit) {
  for (int i = 0; i < limit; ++i) {
    Step();
    if (men.MyRole && men.MyRole->FAction == 0 && men.FLegIndex < 1) return true;
  }
  return false;
}

// Taking the requests empties both queues, so a second call returns just what was queued since.
// The order is by queue and does not show which of two requests in different queues came first.
std::vector<std::string> WalkWorld::Requests() {
  Tvr_Commute& c = stage.Commute();
  std::vector<std::string> out(c.FPriorityQueue.begin(), c.FPriorityQueue.end());
  out.insert(out.end(), c.FNormalQueue.begin(), c.FNormalQueue.end());
  c.FPriorityQueue.clear();
  c.FNormalQueue.clear();
  return out;
}

std::string WalkRequest(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t distance) {
  return RequestPattern().Byte(6).Word(fromX).Word(fromY).Word(toX).Word(toY).Word(distance).Check().Build();
}

std::string StandAtRequest(int32_t x, int32_t y, int32_t dir) {
  return RequestPattern().Byte(7).Byte(1).Word(x).Word(y).Byte(dir).Check().Build();
}

}  // namespace vdtest
