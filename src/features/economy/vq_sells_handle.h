#pragma once
// The auction: creating the handler opens the auction window.
//
// Placeholder: its existence and the four channels' offers as the auction
// messages fill them; freeing it empties the global. The main window keeps
// its queue calls and its pop-up's visibility.
// TODO(economy and NPC services): the auction window's drawing, bids,
// listings and the sale selection.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"

// One item of an offer: the main item or one of its five extras.
struct TAuctionItem {
  int16_t ItemId = 0;
  int16_t Value = 0;
  uint8_t Byte = 0;
  uint8_t ShownNumber = 0;  // shown beside the item, in blue
  uint8_t Spare = 0;
  std::string Name;  // GBK
};

// The offer of one channel.
struct TAuctionOffer {
  static constexpr int32_t kExtras = 5;
  TAuctionItem Main;
  std::string BidderName;    // GBK
  uint8_t StatusNumber = 0;  // shown in red
  int32_t Price = 0;
  std::array<TAuctionItem, kExtras> Extras{};
};

class TVQ_SellsHandle {
 public:
  static constexpr int32_t kChannels = 4;
  ~TVQ_SellsHandle();
  // Whether the entry at Index (0..514) of Bag (1..4) appears in the item
  // grids of the auction and the pet windows: it holds an item, its low 7
  // state bits are below 16 (free), and it is not escort goods of bag 3. Any
  // other bag: false. Needs no auction to be open.
  static bool IsBagEntryShown(int32_t Bag, int32_t Index);
  // Channel 1..4; any other is a range error.
  TAuctionOffer& Offer(int32_t Channel);
  std::array<TAuctionOffer, kChannels> FOffers{};
};

// The auction handler; none while the auction is closed.
inline TVQ_SellsHandle* vr_SellsHandle = nullptr;

inline TVQ_SellsHandle::~TVQ_SellsHandle() {
  if (vr_SellsHandle == this) vr_SellsHandle = nullptr;
}

// The pop-up of the player's own offers.
class TMarn_MySellPop : public Tvr_Form {
 public:
  TMarn_MySellPop() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};
inline TMarn_MySellPop* vr_MySellPop = nullptr;

// The auction window.
class TVQ_SellsMainForm : public Tvr_Form {
 public:
  TVQ_SellsMainForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Advances the channel's waiting list (an empty name) or puts the named
  // item on it. Placeholder: recorded.
  void UpdateQueue(int32_t Channel, const std::string& Name) { FQueueCalls.emplace_back(Channel, Name); }
  std::vector<std::pair<int32_t, std::string>> FQueueCalls;
  // The look-up lists 1..4 (index 0 is list 1) and the fifth list, and how
  // often they were shown again. Placeholder: kept as lines.
  std::array<std::vector<std::string>, 4> FLookupLists;
  std::vector<std::string> FFifthList;
  void RefreshLists() { ++FListRefreshes; }
  int32_t FListRefreshes = 0;
};
inline TVQ_SellsMainForm* vr_SellsMainForm = nullptr;
