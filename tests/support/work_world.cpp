/*
 * Extends the trigger world with an outdoor map drawer, a camera and a group table, installed in
 * globals for the fixture's lifetime, and drives the scene frame by frame.
 */
#include "support/work_world.h"

#include "support/outdoor_map_writer.h"
#include "world/own/role.h"

namespace vdtest {

namespace {
// The drawer over an open outdoor map "1000" written to the data folder.
std::unique_ptr<TKeld_Draw> MakeWorkDrawer(const TempDir& dir) {
  OutdoorFiles().Map("1000", OutdoorMapBuilder(100, 100)).WriteTo(dir);
  auto drawer = std::make_unique<TKeld_Draw>();
  drawer->LoadMap("1000");
  return drawer;
}
}  // namespace

// Members are initialised in the order of their declaration, so drawer_ must stay declared before
// the reference that is bound to its object. The data folder comes from the base class and is
// therefore ready when the map is written.
WorkWorld::WorkWorld() : drawer_(MakeWorkDrawer(data)), drawer(*drawer_) {
  SetOwn(kOwnId);
  role.FMyId = kOwnId;
  vr_KeldDraw = &drawer;
  drawer.HoverWorkKind = -1;
  vr_MapCtrl = &camera;
  vr_GroupManager = &groups;
}

WorkWorld::~WorkWorld() {
  vr_GroupManager = nullptr;
  vr_MapCtrl = nullptr;
  vr_KeldDraw = nullptr;
}

void WorkWorld::Frame(uint32_t ms) {
  // The clock moves first, so that the scene's update already sees the new time.
  ui.Advance(ms);
  scene.Update();
}

void WorkWorld::Frames(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) Frame(ms);
}

void WorkWorld::HoldTool(uint16_t item, uint16_t value, uint8_t byte) {
  role.FToolId = item;
  role.FToolValue = value;
  role.FToolByte = byte;
}

void WorkWorld::SetWorking() {
  cursor().SetKind(22);
  role.FWorkState = 5;
}

}  // namespace vdtest
