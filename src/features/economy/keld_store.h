#pragma once
// The goods of an NPC shop, filled by the server's answer to the open-shop
// request; the shop window shows them and drops the head scene effect when
// it closes.
//
// Placeholder: the goods lines, the two pick lists of twelve slots and the
// two flags the shop's messages keep; picking and the sale request are bare.
// TODO(economy and NPC services): the bag groups, the totals, the pick rules
// with load and money checks and the quantity pick.
#include <array>
#include <cstdint>

// One line of the shop's goods.
struct ShopGoods {
  uint16_t ItemId = 0;  // 0 = empty line
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t Price = 0;
};

class TKeld_Store {
 public:
  static constexpr int32_t kGoodsLines = 200;
  static constexpr int32_t kListSlots = 12;

  // Writes the line after the counted ones; it is counted only with a price,
  // so a line without one is overwritten by the next. A full list keeps its
  // 200 lines.
  void AddGoods(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Price);
  void ClearBuyList();
  // The picked bag entries leave the for-sale state.
  void ClearSellList();
  // Nothing while a sale is outstanding; else request 10 with the picked
  // goods (item id, value, price each) and the lists are no longer current.
  void SendPurchase();
  // Placeholder picks of the window: goods number (1-based) for the purchase,
  // bag entry number (1-based, in the shop's bag) for the sale; a full list
  // takes nothing. The sale pick marks the entry for sale.
  void PickGoods(int32_t GoodsNumber);
  void PickSale(int32_t EntryNumber);
  // Request 50 with the picked bag entries (item id, value, byte, the entry's
  // shop price); the shop is not ready until the sale result.
  void SendSale();

  int32_t FShopNumber = 0;  // the shop asked for
  int32_t FGoodsCount = 0;
  std::array<ShopGoods, kGoodsLines> FGoods{};
  std::array<int32_t, kListSlots> FBuyList{};
  std::array<int32_t, kListSlots> FSellList{};
  int32_t FBuyCount = 0;
  int32_t FSellCount = 0;
  // No sale request outstanding / the lists are current (no purchase request
  // outstanding); the window closes only with both.
  uint8_t FReady = 1;
  uint8_t FListsCurrent = 1;
  int32_t FBagGroup = 0;  // the bag (group + 1) whose entries the shop buys
};

// The shop goods; none while no shop is open.
extern TKeld_Store* vr_KeldStore;
