#pragma once
// The NPC shop's buy-and-sell window.
//
// Placeholder: the row count of the own goods, the OK button's protocol
// (the sale first when entries are picked for sale, else the purchase) and
// closing.
// TODO(economy and NPC services): the goods and bag grids, tabs, totals,
// picks by click and the quantity pick.
#include <cstdint>

#include "ui/form.h"

class TKeld_Store_Form : public Tvr_Form {
 public:
  TKeld_Store_Form() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // n div 5 + 3 rows, one more for a part row, n being the filled entries of
  // the shop's bag.
  void UpdateRowCount();
  // A sale when entries are picked for sale (the purchase follows its
  // result), otherwise the purchase.
  void OkClick();
  // Only while neither request is outstanding: reports the client free
  // (36, 5, 1), releases the scene effect that opened the shop, frees the
  // shop goods and the window (queued) and clears both globals. False when
  // the window stays.
  bool CloseShop();

  int32_t FRowCount = 0;
  int32_t FRowUpdates = 0;  // how often the row count was recomputed
};

// The shop window; none while no shop is open.
inline TKeld_Store_Form* vr_KeldStoreForm = nullptr;
