#pragma once
// The storing window of the storage cabinets: the player puts bag items into
// the cabinet of an NPC menu.
//
// Placeholder: the mode it was shown in and how often.
// TODO(professions and services): the item slots, the quantities and the request.
#include <cstdint>

#include "ui/form.h"

class Tsivo_SaveStuffForm : public Tvr_Form {
 public:
  Tsivo_SaveStuffForm() { Visible = 0; }
  ~Tsivo_SaveStuffForm() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void ShowModal(int32_t Mode) {
    FMode = Mode;
    ++FShowCount;
    Visible = 1;
  }
  int32_t FMode = -1;  // -1 until shown
  int32_t FShowCount = 0;
};

// The storing window; none before it is first opened.
inline Tsivo_SaveStuffForm* vr_SivoSaveStuffForm = nullptr;

inline Tsivo_SaveStuffForm::~Tsivo_SaveStuffForm() {
  if (vr_SivoSaveStuffForm == this) vr_SivoSaveStuffForm = nullptr;
}
