#pragma once
// The bullet window of one gun of the command panel's gun list: bullets are
// loaded into the gun or taken out of it.
//
// Placeholder: made for a gun (its 1-based place in the gun list kept) and
// shown (counted); its inputs and requests are not built.
// TODO(professions): the bullet counts, their inputs and the loading requests.
#include <cstdint>

#include "ui/form.h"

class Ttolv_GunBulletLoaded : public Tvr_Form {
 public:
  explicit Ttolv_GunBulletLoaded(int32_t Gun) : FGun(Gun) { Visible = 0; }
  ~Ttolv_GunBulletLoaded() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() {
    ++FShows;
    SetVisible(true);
  }
  int32_t FGun = 0;
  int32_t FShows = 0;
};

// The bullet window; none before it is first opened.
inline Ttolv_GunBulletLoaded* vr_GunBulletLoaded = nullptr;

inline Ttolv_GunBulletLoaded::~Ttolv_GunBulletLoaded() {
  if (vr_GunBulletLoaded == this) vr_GunBulletLoaded = nullptr;
}
