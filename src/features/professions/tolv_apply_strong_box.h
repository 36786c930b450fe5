#pragma once
// The strong-box application: the player enters the code of a new strong box.
//
// Placeholder: the mode it asked for the code in and how often.
// TODO(professions and services): the code entry and its request.
#include <cstdint>

#include "ui/form.h"

class Ttolv_ApplyStrongBox : public Tvr_Form {
 public:
  Ttolv_ApplyStrongBox() { Visible = 0; }
  ~Ttolv_ApplyStrongBox() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void AskCode(int32_t Mode) {
    FMode = Mode;
    ++FAskCount;
    Visible = 1;
  }
  int32_t FMode = 0;  // 0 until asked
  int32_t FAskCount = 0;
};

// The strong-box application; none before it is first opened.
inline Ttolv_ApplyStrongBox* vr_ApplyStrongBox = nullptr;

inline Ttolv_ApplyStrongBox::~Ttolv_ApplyStrongBox() {
  if (vr_ApplyStrongBox == this) vr_ApplyStrongBox = nullptr;
}
