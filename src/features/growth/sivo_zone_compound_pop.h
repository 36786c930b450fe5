#pragma once
// The guardian upgrade pop-up of a headquarters altar.
//
// Placeholder: only the clicked guardian kind that the altar gives it.
// TODO(character growth dialogs): the pop-up, its choices and its requests.
#include <cstdint>

#include "ui/form.h"

class Tsivo_ZoneCompound_Pop : public Tvr_Form {
 public:
  Tsivo_ZoneCompound_Pop();
  ~Tsivo_ZoneCompound_Pop() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  uint16_t FKind = 0;  // the altar's template kind
};

// The guardian upgrade pop-up; none while it is closed.
inline Tsivo_ZoneCompound_Pop* vr_ZoneCompoundPop = nullptr;

inline Tsivo_ZoneCompound_Pop::Tsivo_ZoneCompound_Pop() {
  vr_ZoneCompoundPop = this;
}

inline Tsivo_ZoneCompound_Pop::~Tsivo_ZoneCompound_Pop() {
  if (vr_ZoneCompoundPop == this) vr_ZoneCompoundPop = nullptr;
}
