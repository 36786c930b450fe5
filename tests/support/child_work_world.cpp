/*
 * Gives an own child path finders, work places and routes, and runs it frame by frame. The
 * constructor points the globals at members of this object and the destructor clears them, so code
 * that uses them must not run after the world has ended. The routes are not built until UseRoutes
 * is called.
 */
#include "support/child_work_world.h"

#include "support/grid_fixtures.h"

namespace vdtest {

ChildWorkWorld::ChildWorkWorld() {
  kidTilePaths.SetGridSize(51, 39);
  kidTilePaths.SetPathCapacity(360);
  kidScenePaths.SetGridSize(41, 31);
  kidScenePaths.SetPathCapacity(288);
  kidInteriorPaths.SetGridSize(28, 28);
  kidInteriorPaths.SetPathCapacity(224);
  vr_KidPathTile = &kidTilePaths;
  vr_KidPathScene = &kidScenePaths;
  vr_KidPathDiamond = &kidInteriorPaths;
  Keld_Work = &work;
  vr_KidManager = &kids;
  MenuHandler = &menus;
  Camera();
}

ChildWorkWorld::~ChildWorkWorld() {
  vr_KidPathTile = nullptr;
  vr_KidPathScene = nullptr;
  vr_KidPathDiamond = nullptr;
  Keld_Work = nullptr;
  vr_KidManager = nullptr;
  MenuHandler = nullptr;
  // Routes that something else has installed are left alone.
  if (vr_ChildRoute == routes.get()) vr_ChildRoute = nullptr;
}

TChild_Route& ChildWorkWorld::UseRoutes(const std::string& lineFile, const std::string& cityFile) {
  // Cleared first, so the global never points at the old routes once they are freed.
  if (vr_ChildRoute == routes.get()) vr_ChildRoute = nullptr;
  routes = std::make_unique<TChild_Route>(lineFile, cityFile);
  vr_ChildRoute = routes.get();
  return *routes;
}

TMarn_ChildMan& ChildWorkWorld::AddOwnChild(int32_t x, int32_t y, int32_t manX, int32_t manY) {
  // manX and manY count just when there is no own man yet; one who is already there stays where he
  // is.
  if (!men.MyRole) PlaceOwn(kOwnId, manX, manY);
  const int32_t slot = children.AddChild(kOwnId + kChildOffset);
  // On a negative slot the child is looked up by its id instead; for owner 4711 that is 30004711.
  TMarn_ChildMan& child = *children.ChildAt(slot >= 0 ? slot : children.IndexOfChild(kOwnId + kChildOffset));
  child.PlaceAt(x, y, 4);
  child.FMapId = scene.FMapId;
  return child;
}

TMarn_ChildMan& ChildWorkWorld::AddChildAt(int32_t ownerId, int32_t x, int32_t y) {
  const int32_t slot = children.AddChild(ownerId + kChildOffset);
  TMarn_ChildMan& child = *children.ChildAt(slot >= 0 ? slot : children.IndexOfChild(ownerId + kChildOffset));
  child.PlaceAt(x, y, 4);
  child.FMapId = scene.FMapId;
  return child;
}

TMarn_ChildMan* ChildWorkWorld::Child(int32_t childId) const {
  return children.ChildAt(children.IndexOfChild(childId));
}

void ChildWorkWorld::GiveChildItems(const std::vector<uint16_t>& items) {
  for (uint16_t id : items) itemKinds_.emplace_back(id, 1);
  // The old table has to end before the new one begins: a plain assignment would run the old
  // destructor after the new constructor. itemKinds_ keeps the items of earlier calls, so they are
  // listed again.
  itemTable_.reset();
  itemTable_ = std::make_unique<ScopedItemKinds>(itemKinds_);
  for (uint16_t id : items) children.AddChildItem(id, 0, 1);
}

void ChildWorkWorld::Mouse(int32_t x, int32_t y) {
  menus.FMouseX = x;
  menus.FMouseY = y;
}

void ChildWorkWorld::StepChildren(int count) {
  for (int i = 0; i < count; ++i) {
    Step();
    children.Update();
  }
}

}  // namespace vdtest
