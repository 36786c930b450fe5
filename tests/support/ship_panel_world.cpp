/*
 * Sets up a sea scene in which the ship control panel can be driven by messages. The constructor
 * writes the part table and installs the battle record; PutToSea and AssignPosts then send message
 * 186 through the dispatcher, and Panel reaches the window that results. The windows live in
 * globals, so the destructor removes them while the window manager still exists.
 */
#include "support/ship_panel_world.h"

#include "features/sea/allot_work.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/invit_man_get_on_ship.h"
#include "support/payload_builder.h"
#include "support/ship_writers.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

namespace {

template <class T>
void DropPanelWindow(T*& Global) {
  T* form = Global;
  // The global is cleared before the delete, so code that runs during destruction finds null
  // instead of a half-destroyed window.
  Global = nullptr;
  if (!form) return;
  if (MenuHandler) MenuHandler->UnregisterForm(form);
  delete form;
}

}  // namespace

std::string ShipPanelPartFile() {
  struct TPart {
    uint8_t id;
    const char* name;
    int8_t value;
    uint8_t capacity;
  };
  static constexpr TPart kParts[] = {
      {10, "MastA", 20, 0}, {11, "MastB", 15, 0}, {61, "Sail", 5, 0},   {20, "Long", -2, 0},  {21, "Mid", 0, 0},
      {22, "Mid2", 0, 0},   {23, "Short", 0, 0},  {24, "Short2", 0, 0}, {50, "RoomA", 1, 0},  {51, "RoomB", 1, 0},
      {30, "Hold", 0, 120}, {80, "Cabin", 3, 40}, {90, "Store", 0, 200},
  };
  std::vector<std::string> records;
  for (const TPart& p : kParts) {
    ShipItemFields f;
    f.id = p.id;
    f.name = p.name;
    f.durability = 10;
    // Signed: the long gun's -2 is stored as the byte 0xFE.
    f.value = p.value;
    f.capacity = p.capacity;
    records.push_back(ShipItemBytes(f));
  }
  return ShipItemFile(records);
}

std::vector<ShipPart> StandardHull() {
  return {{4, 10, 10}, {5, 11, 10}, {1, 61, 10}, {7, 20, 10}, {8, 21, 10},
          {9, 23, 10}, {12, 50, 10}, {13, 30, 10}, {14, 80, 10}, {15, 90, 10}};
}

ShipPanelWorld::ShipPanelWorld() {
  dir.WriteFile("dat\\ShipItem.dat", ShipPanelPartFile());
  scene.FMapId = 9805;
  scene.FSceneKind = 0;
  QM = &qm;
}

ShipPanelWorld::~ShipPanelWorld() {
  // Input routing is optional, so World is reset only when it points to this object's input, which
  // is about to be destroyed.
  if (menus.World == &input) menus.World = nullptr;
  DropPanelWindow(vr_AllotWork);
  DropPanelWindow(vr_InvitManGetOnShip);
  DropPanelWindow(vr_CtrlBoat);
  menus.ProcessQueues();
  QM = nullptr;
}

void ShipPanelWorld::RouteInputThroughTheGame() {
  menus.World = &input;
  stage.Stage = 3;
}

bool ShipPanelWorld::PutToSea(int32_t captain, uint8_t hull, const std::vector<ShipPart>& parts) {
  PayloadBuilder b;
  b.Byte(30).Int(captain).Byte(hull).LText("Ark");
  // The parts follow with no count before them; {4, 10, 10} puts part 10 into slot 4 with
  // durability 10.
  for (const ShipPart& p : parts) b.Byte(p[0]).Byte(p[1]).Byte(p[2]);
  return Send(186, b);
}

TMarn_CtrlBoat& ShipPanelWorld::Panel() {
  // The panel must already exist, so put a ship to sea first.
  return *vr_CtrlBoat;
}

bool ShipPanelWorld::AssignPosts(const std::vector<std::pair<int32_t, uint8_t>>& posts) {
  PayloadBuilder b;
  b.Byte(20).Byte(1);
  for (const auto& [man, post] : posts) b.Int(man).Byte(post);
  return Send(186, b);
}

}  // namespace vdtest
