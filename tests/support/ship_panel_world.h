#pragma once
// The ship control panel over the real dispatcher: the shipyard world (the
// window manager, control bar, command panel, the own man 500 "Me" and "Bo"
// 501 beside him) on sea map 9805 with the battle record, and a part table
// of masts (10 value 20, 11 value 15), a sail (61, value 5), guns (20 long,
// 21 and 22 middle, 23 and 24 short), repair rooms (50, 51), a hold (30,
// 120 food), cabins (80, 40 sailors, value 3) and a shell store (90, 300
// shells). StandardHull is a ship of two masts, a sail, three guns, a
// repair room and the three stores.
//
//   vdtest::ShipPanelWorld w;
//   w.PutToSea(w.kOwnId, 3, vdtest::StandardHull());  // the own man is captain
//   w.Send(186, PayloadBuilder().Byte(61).Word(270));
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "battle/client/qm.h"
#include "support/shipyard_world.h"

class TMarn_CtrlBoat;

namespace vdtest {

using ShipPart = std::array<uint8_t, 3>;  // slot, part id, durability

class ShipPanelWorld : public ShipyardWorld {
 public:
  ShipPanelWorld();
  ~ShipPanelWorld();
  // Message 186 sub 30 for the ship of Captain (hull kind Hull, "Ark") with the parts.
  bool PutToSea(int32_t captain, uint8_t hull, const std::vector<ShipPart>& parts);
  TMarn_CtrlBoat& Panel();
  // Message 186 sub 20 (result 1) with [man][post] entries.
  bool AssignPosts(const std::vector<std::pair<int32_t, uint8_t>>& posts);
  // From now on the window manager's keys and clicks go through the game's
  // input routing in the game stage, as in the running client.
  void RouteInputThroughTheGame();

  TQM qm;
  Tvr_GameInputWorld input;
};

// The ship part table above, as dat\ShipItem.dat holds it.
std::string ShipPanelPartFile();
// Masts 10 (slot 4) and 11 (slot 5), sail 61 (slot 1), guns 20, 21, 23,
// repair room 50, hold 30, cabins 80, store 90; each part durability 10.
std::vector<ShipPart> StandardHull();

}  // namespace vdtest
