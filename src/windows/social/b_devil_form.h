#pragma once
// The little-devil pet window: naming the devil, feeding it items.
//
// Placeholder: the naming flag and the calls it receives.
// TODO(pets and contests): the window, its items and its requests.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TB_DevilForm : public Tvr_Form {
 public:
  TB_DevilForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() { FCalls.push_back("Open"); }
  void ShowModal() {
    Visible = 1;
    FCalls.push_back("ShowModal");
  }
  void FillItems() { FCalls.push_back("FillItems"); }
  // The name prompt's answer.
  void NameEntered(bool OK, const std::string& Name) {
    if (OK) FCalls.push_back("NameEntered " + Name);
  }
  // Set while the devil is being named.
  uint8_t FNaming = 0;
  std::vector<std::string> FCalls;
};

// The little-devil window; none before its first use.
inline TB_DevilForm* vr_DevilForm = nullptr;
