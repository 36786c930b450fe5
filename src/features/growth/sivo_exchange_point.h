#pragma once
// The special-skill point exchange window.
//
// Placeholder: the window exists; nothing of its own yet.
// TODO(character growth dialogs and event receiver): the point list and the
// exchange requests.
#include "ui/form.h"

class Tsivo_ExchangePoint : public Tvr_Form {
 public:
  Tsivo_ExchangePoint() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The point exchange window; none before it is first opened.
inline Tsivo_ExchangePoint* vr_ExchangePoint = nullptr;
