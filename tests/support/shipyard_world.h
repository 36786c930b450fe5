#pragma once
// The shipyard over the real dispatcher: the sea world plus the window
// manager, the control bar, the command panel and the number prompt, with
// dat\ShipItem.dat (a part of every category, 14 makeable: durability 0,
// id 66, ids from 100 on; the sail, 5, needs two of item 44155 and artisan
// level 3) and pic\MarnBoat.mrg (background, slot frames, part strips, maker
// figures; "B021" left out) in the data root. The own man (500, "Me") is a
// known player; "Bo" (501) stands near him.
//
//   vdtest::ShipyardWorld w;
//   w.Enter(3);                                 // captain of a hull of kind 3
//   w.Send(186, vdtest::YardStockPayload({{10, 5}, {9, 5}}));
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/sea_world.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"

namespace vdtest {

class ShipyardWorld : public SeaWorld {
 public:
  static constexpr int32_t kOwnId = 500;
  static constexpr int32_t kOtherId = 501;

  ShipyardWorld();
  ~ShipyardWorld();

  // Message 186 sub 4 (ship number 7, "Ark") with hull entries (slot, part,
  // durability), the captain being Captain (the rebuild choice's pending value).
  bool Enter(uint8_t hullKind, const std::vector<std::vector<uint8_t>>& slots = {}, int32_t captain = kOwnId);
  // The requests sent so far, each as its bytes; emptied.
  std::vector<std::string> Sent() { return Requests(); }
  // The shipyard's press at one screen point and release at another.
  void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

  Tvr_MenuHandler menus;
  Tvr_ControlForm controlBar;
  Tvr_CommandForm command;
  Tvr_TextInputForm prompt;
};

// The colour of stage k (0..2) of part Id's strip, and of frame f of maker figure P00n.
uint16_t YardPartColour(int32_t id, int32_t stage);
uint16_t YardFigureColour(int32_t n, int32_t frame);
inline constexpr uint16_t kYardBackground = 0x1111;
inline constexpr uint16_t kYardSlotFrame = 0x2222;

// Writes the ship part table and the shipyard archive into the data root
// Under (a folder of Dir, "" for Dir itself).
void WriteShipyardData(const TempDir& dir, const std::string& under = "");
// Message 186 sub 6: (part id, durability) pairs.
std::string YardStockPayload(const std::vector<std::pair<uint8_t, uint8_t>>& entries);

}  // namespace vdtest
