#pragma once
// The world the land and house (188), furniture (187) and headquarters (180)
// handlers reach, for table tests over the real dispatcher: the handler world
// plus the housing state, the house and headquarters object stores and the
// shared confirmation, each installed in its global; the windows and handles
// the handlers make are freed at the end. Payload builders for the house
// record and a named item table.
//
//   vdtest::HouseWorld w;
//   w.Send(188, vdtest::HouseListPayload(21003, {vdtest::HouseRecordFields{...}}));
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/home_handle.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "support/handler_world.h"
#include "ui/ok_cancel_form.h"

namespace vdtest {

class HouseWorld : public HandlerWorld {
 public:
  HouseWorld();
  ~HouseWorld();

  // Items of the item table with their names (GBK); every other id unknown.
  void UseNamedItems(const std::vector<std::pair<uint16_t, std::string>>& names);
  // Item records in slots 1.. (the item count set): id, kind byte, name,
  // price and durability, as the stalls' item list reads them.
  struct ItemFields {
    uint16_t id = 0;
    uint8_t kind = 1;
    std::string name;
    int32_t price = 0;
    uint8_t durability = 0;
  };
  void UseItemRecords(const std::vector<ItemFields>& records);
  // The notices of the message log's ticker, oldest first.
  std::vector<std::string> Notices() const;

  Ttolv_homeHandle home;
  TSIVO_KBuildingNPC houseObjects;
  TKeld_KBuildingNPC hqObjects;
  Tvr_OKCancelForm confirm;
};

// One house record of the house messages (30 bytes on the wire).
struct HouseRecordFields {
  int32_t owner = 0;
  int32_t tenant = 0;
  uint8_t number = 0;
  uint8_t type = 0;
  uint8_t groundDoor = 1;
  uint8_t upperDoor = 1;
  uint8_t sign = 0;
  std::string name;  // GBK, at most 16 bytes
};
std::string HouseRecordBytes(const HouseRecordFields& r);
// Sub-code 16 or 34 of code 188: the sub-code, the land map and the records.
std::string HouseListPayload(uint8_t sub, uint16_t landMap, const std::vector<HouseRecordFields>& records);

// Sub-code 31 of code 188, the own plots: (area map, plot number, house type) each.
struct OwnPlotFields {
  uint16_t area = 0;
  uint8_t plot = 0;
  uint8_t type = 0;
};
std::string OwnPlotsPayload(const std::vector<OwnPlotFields>& plots);
// Sub-code 17 of code 188, the purchase stall's rows: (slot, item id,
// quantity, amount) each.
std::string PurchaseRowsPayload(const std::vector<std::array<int, 4>>& rows);
// Sub-code 24 of code 188, the goods of a selling stall: (item id, value,
// byte, price) each.
std::string SaleRowsPayload(const std::vector<std::array<int, 4>>& rows);
// Sub-code 10 of code 188, the door of the current floor: 1 open, 2 closed.
std::string DoorStatePayload(uint8_t state);

}  // namespace vdtest
