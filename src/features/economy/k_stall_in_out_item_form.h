#pragma once
// The second stall window: goods put into and taken out of the own stall.
//
// Placeholder: its showing (counted).
// TODO(economy and NPC services): the goods lists and their requests.
#include <cstdint>
#include <vector>

#include "ui/form.h"
#include "world/own/role.h"

class TK_StallInOutItemForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
  // Service messages: an answered price change updates its line; a goods
  // change refreshes the lists. Placeholder: kept and counted.
  void UpdatePrice(uint16_t ItemId, uint16_t Value) { FPriceUpdates.push_back({ItemId, Value}); }
  void Refresh() { ++FRefreshes; }
  struct TPriceLine {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
  };
  std::vector<TPriceLine> FPriceUpdates;
  int32_t FRefreshes = 0;
};

// The price changes the timed stall's price window asked for and whose
// answers are still to come.
inline std::vector<StallPriceRecord> vr_KStallPriceList;

// The window; none before its first opener made it.
inline TK_StallInOutItemForm* vr_KStallInOutItemForm = nullptr;
