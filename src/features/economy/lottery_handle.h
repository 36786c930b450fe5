#pragma once
// The lottery ticket window: the player types the number to bet on.
//
// Placeholder: the window with its number editor.
// TODO(economy and NPC services): the ticket numbers, the price and the request.
#include "ui/editor.h"
#include "ui/form.h"

class TVQ_LotteryHandle : public Tvr_Form {
 public:
  TVQ_LotteryHandle() : NumberEdit(MakeChild<Tvr_Editor>(this)) {}
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  Tvr_Editor* NumberEdit;  // owned as a child
};

// The lottery ticket window; none while it was never opened.
inline TVQ_LotteryHandle* vr_LotteryHandle = nullptr;
