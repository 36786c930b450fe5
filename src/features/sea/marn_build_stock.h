#pragma once
// The ship-part stock window, which has a chat channel button of its own.
//
// Placeholder: the channel chosen for its chat is kept.
// TODO(sea): the stock list and its requests.
#include <cstdint>

#include "ui/form.h"

class TMarn_BuildStock : public Tvr_Form {
 public:
  TMarn_BuildStock() { Visible = 0; }
  // Closing the window frees it; the global empties with it.
  ~TMarn_BuildStock() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ChooseChannel(int32_t Channel) { FChannel = Channel; }

  int32_t FChannel = 0;
};

// The stock window; none while it is closed.
inline TMarn_BuildStock* vr_BuildStock = nullptr;

inline TMarn_BuildStock::~TMarn_BuildStock() {
  if (vr_BuildStock == this) vr_BuildStock = nullptr;
}
