#pragma once
// The ancient-weapon attribute upgrade window of the headquarters workshop.
//
// Placeholder: the window opens and closes; its bag, weapon and crystal
// slots and its request are not built yet.
// TODO(treasure box and ancient weapon upgrade): the slots and the request.
#include "ui/form.h"

class Tsivo_WeapPowerAdd : public Tvr_Form {
 public:
  // On "psn001", visible.
  Tsivo_WeapPowerAdd();
  ~Tsivo_WeapPowerAdd() override;

  // Focus and modality.
  void ShowModal();
  void Close();
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The weapon attribute window; none while it is closed.
inline Tsivo_WeapPowerAdd* vr_WeapPowerAdd = nullptr;
