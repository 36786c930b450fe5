#pragma once
// The treasure-box window of the treasure-box item.
//
// Placeholder: the entry index it is given.
// TODO(events, gambling and the arena battleground): the treasure box and its draws.
#include <cstdint>

#include "ui/form.h"

class TMBQ_Laba : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  int32_t FEntry = -1;
};

// The window; none before its first opener made it.
inline TMBQ_Laba* vr_MBQLaba = nullptr;
