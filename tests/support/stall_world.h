#pragma once
// The personal stalls for tests: the service-message world (own character,
// men, walk grids, control bar, message log, request readback) with the
// window manager, the shared number prompt and confirmation and the item
// tooltip, an item table of named stall items, and the server's 189 stall
// payloads. The stall windows and both pending price lists are emptied at the
// end.
//
//   vdtest::StallWorld s;
//   s.Items({{30010, "茶叶", 4, 1}});
//   s.w.Send(189, vdtest::StallGoodsMoved(22, 30010, 0, 4, 5));
//   TB_StallInOutItemForm::EnsureCreated().ShowStall();
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/economy/stall/stall_window_kit.h"
#include "support/service_world.h"
#include "support/ui_driver.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace vdtest {

struct StallItem {
  uint16_t Id = 0;
  std::string Name;  // UTF-8
  uint8_t FullDurability = 0;
  uint8_t TradeClass = 1;
  uint8_t Weight = 0;
  uint8_t Kind = 0;   // the bag the item goes to
  int32_t Price = 0;  // the item table's price in taels
};

class StallWorld {
 public:
  StallWorld();
  ~StallWorld();
  StallWorld(const StallWorld&) = delete;
  StallWorld& operator=(const StallWorld&) = delete;

  // Installs these items in the item table (and their ids in the id map).
  void Items(const std::vector<StallItem>& items);
  // Count whole units of an item into the bags.
  void GiveBag(uint16_t id, uint16_t value, int32_t count);
  // Goods straight into the own stall store.
  void Stock(uint16_t id, uint16_t value, uint16_t count, uint16_t priceItem = 0, uint16_t priceCount = 0,
             int32_t money = 0);
  // The own stall standing on the map (the own man's stall mark).
  void MarkOwnStall(bool on);
  std::vector<std::string> Requests() { return w.Requests(); }
  std::vector<std::string> Notices();

  ServiceWorld w;
  UiDriver ui;
  Tvr_TextInputForm input;
  Tvr_OKCancelForm confirm;
  Tvr_ItemInfoForm tooltip;
};

// -- Server message 189 of the stalls (the sub-code first) ------------------------------------
struct StallGoodsLine {
  uint16_t Id = 0, Value = 0, Count = 0;
};
// 21/41: 7-byte records (the last byte unread).
std::string StallGoodsList(uint8_t sub, const std::vector<StallGoodsLine>& goods);
// 22/42 and 23/43: goods put in or taken back.
std::string StallGoodsMoved(uint8_t sub, uint16_t id, uint16_t value, uint8_t durability, uint16_t count);
// 24/44: a price answer (1 done, 2 refused).
std::string StallPriceAnswer(uint8_t sub, uint16_t id, uint16_t value, uint8_t result);
// 25/45: a hawking line answer.
std::string StallLineAnswer(uint8_t sub, uint8_t line, uint8_t result);
// 27/47: the stalls of these men removed.
std::string StallsRemoved(uint8_t sub, const std::vector<int32_t>& men);
// 28/48: one good of another man's stall (14 bytes).
std::string StallGoodOffer(uint8_t sub, const StallEntry& good);
// 29/49: a sale (side 1 own goods sold, side 2 own purchase).
std::string StallSale(uint8_t sub, uint8_t side, uint16_t id, uint16_t value, uint16_t count);
// 30/50: one good gone from a man's stall.
std::string StallGoodGone(uint8_t sub, int32_t man, uint8_t index);
// 31/51: the own hawking lines (line number 1..5, text).
std::string StallHawkLines(uint8_t sub, const std::vector<std::pair<uint8_t, std::string>>& lines);
// 32/52: 12-byte price records.
std::string StallPrices(uint8_t sub, const std::vector<StallEntry>& prices);
// 33: the trade-way level and the value beside it.
std::string StallTradeWay(uint16_t level, int32_t value);
// 53: the money the timed stall holds; 54: its term in days; 56: it stands.
std::string TimedStallMoney(int32_t money);
std::string TimedStallTerm(double days);
std::string TimedStallOpen();

}  // namespace vdtest
