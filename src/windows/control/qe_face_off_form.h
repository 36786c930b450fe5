#pragma once
// The face change: the player picks a new face for his figure.
//
// Placeholder: the values it was opened with.
// TODO(control bar, commands, character and account windows): the faces and
// the request.
#include <cstdint>

#include "ui/form.h"

class Tqe_FaceOffForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void OpenWith(int32_t Face, int32_t Figure, int32_t Item) {
    FFace = Face;
    FFigure = Figure;
    FItem = Item;
    ++FOpens;
  }
  int32_t FFace = 0, FFigure = 0, FItem = 0;
  int32_t FOpens = 0;
};

// The face change; none while it was never opened.
inline Tqe_FaceOffForm* vr_FaceOffForm = nullptr;
