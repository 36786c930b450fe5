#pragma once
// The wish editor of the wish-lamp event.
//
// Placeholder: a window that counts its modal showings.
// TODO(professions): the memo, its limits and the wish request.
#include <cstdint>

#include "ui/form.h"

class Ttolv_EditWishMsg : public Tvr_Form {
 public:
  Ttolv_EditWishMsg() { Visible = 0; }
  ~Ttolv_EditWishMsg() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() {
    Visible = 1;
    ++FShows;
  }
  int32_t FShows = 0;
};

// The wish editor; none while it is closed.
inline Ttolv_EditWishMsg* vr_EditWishMsg = nullptr;

inline Ttolv_EditWishMsg::~Ttolv_EditWishMsg() {
  if (vr_EditWishMsg == this) vr_EditWishMsg = nullptr;
}
