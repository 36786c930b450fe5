#pragma once
// A visit to an NPC shop: the goods the shop sells at the server's prices,
// the bag entries it buys (marked in the own bags by the store list), and
// the two pick lists of twelve slots the player fills in the shop window.
// The client never prices anything itself: it sums the picks, checks load
// and money where it can, and sends the picks; the server's results change
// the bag and the money.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One line of the shop's goods.
struct ShopGoods {
  uint16_t ItemId = 0;  // 0 = empty line
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t Price = 0;  // per item
};

class TKeld_Store {
 public:
  static constexpr int32_t kGoodsLines = 200;
  static constexpr int32_t kListSlots = 12;
  // Marks of a bag entry's state byte: bit 7 the shop buys it, 16 in the low
  // seven bits picked for sale.
  static constexpr uint8_t kOfferedMark = 0x80;
  static constexpr uint8_t kPickedMark = 0x10;

  // Buying mode, ready, lists current; no goods, empty lists.
  TKeld_Store();

  // Writes the line after the counted ones; it is counted only with a price,
  // so a line without one is overwritten by the next. A full list keeps its
  // 200 lines.
  void AddGoods(uint16_t ItemId, uint16_t Value, int32_t Price, uint8_t Byte);
  // The bag group (0..3, bag group + 1) of an item kind.
  static int32_t BagGroupOfKind(uint8_t Kind);
  // Items in the own bag of the group.
  static int32_t BagItemCount(int32_t Group);
  // What a sale sends of an entry (0-based) of the group's bag.
  struct TBagPick {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t Price = 0;  // the shop's buying price, valid with the shop mark
  };
  static TBagPick GetBagEntry(int32_t Group, int32_t Index);
  // Filled, priced and exactly "marked and free" (state byte 0x80).
  bool CanPickForSale(int32_t Index) const;

  // Buy list: one item per slot, goods numbers 1-based.
  void AddToBuyList(int32_t GoodsNumber);
  void RemoveFromBuyList(int32_t Position);
  void ClearBuyList();
  void SumBuyList();
  // Sell list: one bag entry per slot, entry numbers 1-based; a picked
  // entry carries the picked mark.
  void AddToSellList(int32_t EntryNumber);
  void RemoveFromSellList(int32_t Position);
  void ClearSellList();
  void SumSellList();
  // True (refused, with the notice) when one more item of the line would
  // pass the carrying limit.
  bool BuyListOverLoad(int32_t GoodsNumber);

  // Nothing while a sale is outstanding; else request 10 with the picked
  // goods (also with none) and the lists are no longer current.
  void SendBuyList();
  // Request 50 with the picked entries; the shop is not ready until the
  // sale's result.
  void SendSellList();

  // The quantity pick of a right click: a goods line (buying mode) or a bag
  // entry (selling mode), 0-based. Asks for the number when any can be had.
  void StartQuantityPick(bool Selling, int32_t Index);
  // The answers of the number prompt and of the confirmation.
  void BulkBuyCountEntered(bool OK, int32_t N);
  void BulkBuyConfirmed(bool OK, int32_t N);
  void BulkSellCountEntered(bool OK, int32_t N);
  void BulkSellConfirmed(bool OK, int32_t N);
  // A sale result was handled: the entries that the oldest outstanding sale
  // marked and the result left in the bag are free again.
  void SaleResultHandled();
  // The server refused to open the shop (its price message 9 says the prices
  // are changing or the karma does not fit): no window will come to end the
  // visit, so the visit ends here, and the scene's shop effect that waits for
  // that window is dropped with it. Nothing while a window is open.
  static void EndRefusedVisit();

  uint32_t FLastSendTick = 0;
  int32_t FGoodsCount = 0;
  std::array<ShopGoods, kGoodsLines> FGoods{};
  std::array<int32_t, kListSlots> FBuyList{};
  std::array<int32_t, kListSlots> FSellList{};
  uint8_t FMode = 0;  // 0 buying, 1 selling
  // No sale request outstanding / the lists are current (no purchase request
  // outstanding); the window closes only with both.
  uint8_t FReady = 1;
  uint8_t FListsCurrent = 1;
  int32_t FBagGroup = 0;  // the bag (group + 1) whose entries the shop buys
  int32_t FBuyCount = 0;
  int32_t FSellCount = 0;
  // Sums of the picked prices; twelve prices may pass the 32-bit range.
  int64_t FBuyTotal = 0;
  int64_t FSellTotal = 0;
  int32_t FPickIndex = 0;
  int32_t FPickMax = 0;
  int32_t FShopNumber = 0;  // the shop asked for
  // The scene's shop effect opened this visit and waits at the head of the
  // scene's queue until the window closes.
  bool FSceneEffectWaits = false;

 private:
  // Entries a quantity sale marked, one batch per outstanding sale request
  // (the list sale's batch is empty: the list keeps its own).
  std::deque<std::vector<int32_t>> FSaleBatches;
};

// The shop visit; none while no shop is open.
extern TKeld_Store* vr_KeldStore;
