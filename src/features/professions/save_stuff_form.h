#pragma once
// The porter's storage window: what the hired porter takes to the bank or
// the safe box.
//
// Placeholder: made once and shown in a mode (the mode kept, the showing
// counted); its item cells, fee and requests are not built.
// TODO(professions): the porter's item cells, the fee quote and the storing
// requests.
#include <cstdint>

#include "ui/form.h"

class Ttolv_SaveStuffForm : public Tvr_Form {
 public:
  Ttolv_SaveStuffForm() { Visible = 0; }
  ~Ttolv_SaveStuffForm() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal(int32_t Mode) {
    FMode = Mode;
    ++FShows;
    SetVisible(true);
  }
  int32_t FMode = 0;
  int32_t FShows = 0;
};

// The porter's window; none before it is first opened.
inline Ttolv_SaveStuffForm* vr_SaveStuffForm = nullptr;

inline Ttolv_SaveStuffForm::~Ttolv_SaveStuffForm() {
  if (vr_SaveStuffForm == this) vr_SaveStuffForm = nullptr;
}
