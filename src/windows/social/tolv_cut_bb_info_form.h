#pragma once
// The costume list of the costume items.
//
// Placeholder: the list it was asked for.
// TODO(organisations, social, pets and contests windows): the costumes and the request.
#include <cstdint>

#include "ui/form.h"

class Ttolv_CutBBInfoForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowFor(int32_t Kind, int32_t Page) {
    FKind = Kind;
    FPage = Page;
    ++FShows;
  }
  int32_t FKind = 0, FPage = 0, FShows = 0;
};

// The window; none before its first opener made it.
inline Ttolv_CutBBInfoForm* vr_CutBBInfoForm = nullptr;
