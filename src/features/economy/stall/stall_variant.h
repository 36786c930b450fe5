#pragma once
// The two personal stalls share their windows, data and requests and differ
// in a few rules: the first (opened by item 58257, limited by the trade-way
// level) and the timed stall (item 37148, with a term, money held for the
// owner and a chosen look). Each rule that differs is a field of StallVariant;
// everything else is written once over it.
#include <cstdint>
#include <string>
#include <vector>

#include "world/own/role.h"

class TStallInOutItemForm;
class TSetItemPriceForm;
class TInputPriceForm;
class TStallTradeForm;
class TSetHawkString;

struct StallVariant {
  bool Timed = false;
  // Request sub-codes of request 160.
  uint8_t PutInSub = 0, TakeOutSub = 0, PriceSub = 0, HawkLineSub = 0, OpenSub = 0, CloseSub = 0, BuySub = 0;
  // The owner window's menu labels lie this far apart vertically.
  int32_t LabelSpacing = 30;
  // Goods rows of names longer than 10 bytes: the name cut to this many
  // bytes, then this text and the count.
  size_t LongNameBytes = 10;
  const char* LongNameMark = "";
  // The take-out prompt's opening text and the mark after the item name.
  const char* TakeOutOpening = "";
  const char* TakeOutClosing = "";
  // What follows the item name in the cancel-sale question.
  const char* CancelSaleClosing = "";
  // Scene footprint (20-pixel cells): columns (x - SceneHalfWidth) div 20 ..
  // (x + SceneHalfWidth) div 20, rows y div 20 .. (y + SceneDepth) div 20.
  int32_t SceneHalfWidth = 0, SceneDepth = 0;
  // First stall only: on map 2465 a scene refuses the stall.
  bool RefusesMap2465 = false;
};

// The first stall and the timed stall.
extern const StallVariant kFirstStall;
extern const StallVariant kTimedStall;

// How many kinds of the first stall may be priced at once at a trade-way
// level: 1 per started ten from 1 to 100, none at 0 and above 100.
int32_t SellableKindLimit(uint16_t TradeWayLevel);

// -- Pending prices ------------------------------------------------------------------------
// The prices sent and not yet answered, one list per stall. The first stall
// keeps at most one per kind (a new one replaces it); the timed stall queues
// them and its answers take the oldest of the kind first.
inline std::vector<StallPriceRecord> vr_StallPriceList;
inline std::vector<StallPriceRecord> vr_KStallPriceList;
std::vector<StallPriceRecord>& StallPendingPrices(const StallVariant& V);
void AddPendingPrice(std::vector<StallPriceRecord>& List, uint16_t ItemId, uint16_t Value, uint16_t PriceItemId,
                     int32_t Money, uint16_t PriceItemCount);
// Index of the first record of the kind, -1 when none.
int32_t FindPendingPrice(const std::vector<StallPriceRecord>& List, uint16_t ItemId, uint16_t Value);
// Removes the first record of the kind; nothing when there is none.
void DeletePendingPrice(std::vector<StallPriceRecord>& List, uint16_t ItemId, uint16_t Value);
// The first pending price of the row's kind copied into the row; false
// (the row unchanged) when none is pending.
bool TakePendingPrice(const StallVariant& V, StallEntry& Row);
// Sends the price request of a kind and records it as pending by the
// variant's policy.
void SendStallPrice(const StallVariant& V, uint16_t ItemId, uint16_t Value, uint16_t PriceItemId,
                    uint16_t PriceItemCount, int32_t Money);

// -- State the stall reads ----------------------------------------------------------------------
// The own man's stall mark: set while a stall of his stands on the map.
bool OwnStallMarkSet();
// The timed stall's term in seconds as last received; 0 or less: expired.
int32_t TimedStallTerm();
// The own stall counts as open: the stall mark, and for the timed stall
// also the control bar's open flag.
bool OwnStallCountsOpen(const StallVariant& V);
// The timed stall's open flag of the control bar.
bool TimedStallOpenFlag();
void StallNotice(const std::string& Text);
// A unit price as the windows' hover shows it: the price item's name, " X "
// and its count, then "金钱" and the money; empty for an unpriced record.
std::string StallHoverPrice(const StallEntry& Record);
std::string StallItemNameOf(uint16_t ItemId);

// -- The windows of each variant ------------------------------------------------------------
TStallInOutItemForm*& StallOwnerWindow(const StallVariant& V);
TSetItemPriceForm*& StallPriceWindow(const StallVariant& V);
TInputPriceForm*& StallPriceInput(const StallVariant& V);
TStallTradeForm*& StallBuyerWindow(const StallVariant& V);
TSetHawkString*& StallHawkWindow(const StallVariant& V);

// The first stall packed up by the client itself (entering map 66, the
// reset of the stage windows): the close request, then every window of the
// first stall closed.
void CloseFirstStallFromOutside();
