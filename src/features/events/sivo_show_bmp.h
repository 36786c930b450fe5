#pragma once
// The treasure-box opening window: a key item's confirmation opens it with
// the kind of box the key opens (0..3).
//
// Placeholder: the box kind and the number of openings; opening focuses the
// window (shown, on top). It draws nothing and is not made modal, so the
// placeholder never holds the input.
// TODO(events, gambling and the arena battleground): the box, its prizes and
// the modal opening.
#include <cstdint>

#include "ui/form.h"
#include "ui/menu_handler.h"

class TSivo_ShowBmp : public Tvr_Form {
 public:
  TSivo_ShowBmp() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void OpenBox(int32_t Kind) {
    FBoxKind = Kind;
    ++FOpenCount;
    if (MenuHandler)
      MenuHandler->SetFocus(this);
    else
      Visible = 1;
  }
  int32_t FBoxKind = -1;
  int32_t FOpenCount = 0;
};

// The treasure-box window; none until a key opens it first.
inline TSivo_ShowBmp* vr_SivoShowBmp = nullptr;
