#pragma once
// The surroundings of the own child's work, path following and route walks
// for tests: the walk world (20 ms clock, own man, child table, request
// builder, the own man's path finders, ASCII walk grids) plus the children's
// own path finders, the gathering-work places (Keld_Work), the kid table,
// the child routes built from file bytes, the window manager (for the mouse
// point) and the camera, each installed in its global and removed at the end.
//
//   vdtest::ChildWorkWorld w;
//   w.UseRoutes(vdtest::ChildLineFile({...}), vdtest::CityChildFile({...}));
//   TMarn_ChildMan& child = w.AddOwnChild(300, 200);
//   w.Step(50);
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/walk_world.h"
#include "ui/menu_handler.h"
#include "world/own/child_route.h"
#include "world/own/kid_manager.h"
#include "world/scene/keld_work.h"

namespace vdtest {

class ChildWorkWorld : public WalkWorld {
 public:
  static constexpr int32_t kOwnId = 4711;
  static constexpr int32_t kChildOffset = 30000000;

  ChildWorkWorld();
  ~ChildWorkWorld();

  // The child routes from the bytes of the two files.
  TChild_Route& UseRoutes(const std::string& lineFile, const std::string& cityFile);
  // The own man (kOwnId) at (manX, manY) when he is not there yet, and his
  // child standing at (x, y); the child table's own child.
  TMarn_ChildMan& AddOwnChild(int32_t x, int32_t y, int32_t manX = 300, int32_t manY = 300);
  // Another player's child (owner id + 30,000,000) standing at (x, y).
  TMarn_ChildMan& AddChildAt(int32_t ownerId, int32_t x, int32_t y);
  // The child of that id, nullptr when the table does not hold it.
  TMarn_ChildMan* Child(int32_t childId) const;
  // Items the table of items knows as child bag items (kind 1), each put
  // into the own child's bags once.
  void GiveChildItems(const std::vector<uint16_t>& items);
  // The mouse at screen point (x, y).
  void Mouse(int32_t x, int32_t y);
  // Frames of 20 ms, each followed by the man table's and the child table's
  // frame passes.
  void StepChildren(int count = 1);

  Tvr_FindPath kidTilePaths;
  Tvr_FindPath kidScenePaths;
  Tvr_FindDiamondPath kidInteriorPaths;
  TKeld_Work work;
  TMarn_KidManager kids;
  Tvr_MenuHandler menus;
  std::unique_ptr<TChild_Route> routes;

 private:
  std::vector<std::pair<uint16_t, uint8_t>> itemKinds_;
  std::unique_ptr<class ScopedItemKinds> itemTable_;
};

}  // namespace vdtest
