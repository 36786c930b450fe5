#pragma once
// The auction house: four channels, each auctioning one item at a time with
// a queue of the next five. The player puts up a batch of identical items in
// a channel at a starting price, bids on a channel's current item and asks
// where his own items stand. The server runs the auctions; the client shows
// the channels, sends bids and batches, and keeps a batch's items reserved
// in the bag (state 21) until the server has decided.
#include <array>
#include <cstdint>
#include <string>

class TVQ_SellsItemImage;

// One item of a batch being gathered; id 0 is an empty slot.
struct AuctionSaleSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};

// One of the five next items of a channel.
struct AuctionQueueEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t Extra = 0;
  std::string Name;  // GBK, from the item table
};

// A channel as the server last reported it.
struct AuctionChannel {
  static constexpr int32_t kQueue = 5;
  uint16_t ItemId = 0;  // 0: no current item
  uint16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t Count = 0;       // shown under the item's name
  std::string ItemName;    // GBK
  std::string HolderName;  // GBK, when the player table knows him
  uint8_t State = 0;
  int32_t Price = 0;
  std::array<AuctionQueueEntry, kQueue> Queue{};
};

class TVQ_SellsHandle {
 public:
  static constexpr int32_t kChannels = 4;
  static constexpr int32_t kSaleSlots = 24;

  // Sends the opening request (52), makes, registers and shows the main
  // window modally and makes the four channel cells.
  TVQ_SellsHandle();
  // The channel cells go; a batch not yet sent gives its items back.
  ~TVQ_SellsHandle();

  // Whether the entry at Index (0..514) of Bag (1..4) appears in the item
  // grids of the auction and the pet windows: it holds an item, its low 7
  // state bits are below 16 (free), and it is not escort goods of bag 3. Any
  // other bag: false. Needs no auction to be open.
  static bool IsBagEntryShown(int32_t Bag, int32_t Index);
  // Channel 1..4; any other is a range error.
  AuctionChannel& Channel(int32_t Number);

  // The bid prompt for channel 0..3 when it auctions an item.
  void AskBid(int32_t Channel);
  // The sale selection window for channel 0..3, focused and modal.
  void OpenSaleSelection(int32_t Channel);
  // Every gathered item back to the bag, the slots emptied.
  void ReleaseSales();
  // The slots emptied, the bag left as it is.
  void ClearSales();
  // Slot 0 is empty or holds exactly that item.
  bool IsSameBatch(uint16_t ItemId, uint16_t Value, uint8_t Byte) const;
  // The first empty slot takes the item (nothing when all 24 are filled).
  void AddSaleSlot(uint16_t ItemId, uint16_t Value, uint8_t Byte);

  uint8_t FChannel = 0;                              // 0..3, of the last bid or sell button
  std::array<AuctionSaleSlot, kSaleSlots> FSales{};  // column x 6 + row
  AuctionSaleSlot FSentItem;
  uint8_t FSentCount = 0;
  int32_t FSaleCount = 0;
  std::array<AuctionChannel, kChannels> FChannels{};
  std::array<TVQ_SellsItemImage*, kChannels> FChannelCells{};
};

// The auction; none while it is closed.
inline TVQ_SellsHandle* vr_SellsHandle = nullptr;
