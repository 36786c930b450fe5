#pragma once
// The shark keeper's menu: feeding, training and selling the own shark.
//
// Placeholder: how often it was shown.
// TODO(economy and NPC services): the menu and its requests.
#include <cstdint>

#include "ui/form.h"

class TPell_SharkMenu : public Tvr_Form {
 public:
  TPell_SharkMenu() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Show() {
    ++FShowCount;
    Visible = 1;
  }
  int32_t FShowCount = 0;
};

// The shark keeper's menu; none before it is first opened.
inline TPell_SharkMenu* vr_SharkMenu = nullptr;
