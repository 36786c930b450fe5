#pragma once
// The shark keeper's menu: feeding, training and selling the own shark.
//
// Placeholder: how often it was shown.
// TODO(economy and NPC services): the menu and its requests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"
#include "ui/menu_handler.h"

class TPell_SharkMenu : public Tvr_Form {
 public:
  TPell_SharkMenu() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Show() {
    ++FShowCount;
    Visible = 1;
  }
  // Hides it and ends its modality.
  void Close();
  // The texts the shark messages refresh from the shark record.
  void RefreshTraining() { ++FTrainingRefreshes; }
  void RefreshSatiety() { ++FSatietyRefreshes; }
  void RefreshStats() { ++FStatRefreshes; }
  // Feeding results (38) and the two dated values (39, 40).
  // Placeholder: kept as (sub-code, data).
  void HandleSharkMessage(uint8_t SubCode, const std::string& Data) { FSharkMessages.push_back({SubCode, Data}); }
  int32_t FShowCount = 0;
  int32_t FTrainingRefreshes = 0, FSatietyRefreshes = 0, FStatRefreshes = 0;
  std::vector<std::pair<uint8_t, std::string>> FSharkMessages;
};

// The shark keeper's menu; none before it is first opened.
inline TPell_SharkMenu* vr_SharkMenu = nullptr;

inline void TPell_SharkMenu::Close() {
  Visible = 0;
  if (MenuHandler) MenuHandler->SetModal(false, this);
}
