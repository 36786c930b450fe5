#pragma once
// The stall's item window (goods put into and taken out of the stall).
//
// Placeholder: its visible flag, Close (counted in FCloses), the entry
// refreshes the personal stall asks for (kept in FRefreshes) and the price
// list the stall windows keep.
// TODO(stalls): the window itself.
#include <cstdint>
#include <vector>

#include "world/own/role.h"

class TB_StallInOutItemForm {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  // Shows the changed personal-stall entry (Mode as the caller gives it).
  void RefreshEntry(const StallEntry& Entry, int32_t Mode) { FRefreshes.push_back({Entry, Mode}); }
  // The stall item opens it (placeholder: shown and counted).
  void ShowModal() {
    Visible = 1;
    ++FShows;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
  int32_t FShows = 0;
  struct TRefresh {
    StallEntry Entry;
    int32_t Mode = 0;
  };
  std::vector<TRefresh> FRefreshes;
  // Service messages: an answered price change updates its line from the
  // price list. Placeholder: the lines kept.
  void UpdatePrice(uint16_t ItemId, uint16_t Value) { FPriceUpdates.push_back({ItemId, Value}); }
  struct TPriceLine {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
  };
  std::vector<TPriceLine> FPriceUpdates;
};

// The price list of the stall windows (id, value and the three price fields
// of each priced item).
inline std::vector<StallPriceRecord> vr_StallPriceList;

// None while it was never opened.
inline TB_StallInOutItemForm* vr_StallInOutItemForm = nullptr;
