#pragma once
// The shop window of the famous-fighter event.
//
// Placeholder: how often it was shown modal.
// TODO(events, gambling and the arena battleground): the window itself, its drawing and requests.
#include <cstdint>

#include "ui/form.h"

class Tsivo_Famous_BuyItem : public Tvr_Form {
 public:
  Tsivo_Famous_BuyItem() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void ShowModal() {
    ++FShowCount;
    Visible = 1;
  }
  int32_t FShowCount = 0;
};

// The famous-fighter shop window; none while it is closed.
inline Tsivo_Famous_BuyItem* vr_SivoFamousBuyItem = nullptr;
