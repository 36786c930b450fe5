#pragma once
// The world of the leisure-family handlers (server message 184) for table
// tests: the handler world plus the window manager, the cursor, the command
// panel, the NPC choice window, the battle view's manager and the map-event
// pack, each installed in its global; the table-game objects on demand. What
// the handlers make on first need (windows, lantern and gift owners, the
// placed objects, the thrown items, the weather, the hall menu) is freed
// with the world.
//
//   vdtest::LeisureWorld w;
//   w.PlaceOwn(500, 100, 100);
//   w.Send(184, vdtest::PayloadBuilder().Byte(2).Byte(1));
#include <cstdint>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "support/handler_world.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/scene/keld_event_pack.h"

namespace vdtest {

class LeisureWorld : public HandlerWorld {
 public:
  LeisureWorld();
  ~LeisureWorld();

  // Items of the item table with their names (GBK), in slots 1, 2, ...
  void NameItems(const std::vector<std::pair<uint16_t, std::string>>& names);
  // NPC Id in the NPC table with its look (record byte 25).
  void AddNpcLook(uint16_t Id, uint16_t Look);
  // A running table game: scene kind 3, game Game, the table's players in
  // seat order, table number Table.
  void RunTableGame(int32_t Game, const std::vector<int32_t>& Seats, uint8_t Table = 7);
  // Notices shown since the last call (GBK), oldest first.
  std::vector<std::string> TakeNotices();
  // Frames of 20 ms until Ms have passed, the cursor's frame after each.
  void Pass(uint32_t Ms);

  Tvr_MenuHandler menus;
  Tvr_Cursor cursor;
  Tvr_CommandForm commandPanel;
  TMarn_Form choice;
  TQM battleView;
  TKeld_EventPack events;

 private:
  uint16_t nextNpcSlot_ = 1;
};

}  // namespace vdtest
