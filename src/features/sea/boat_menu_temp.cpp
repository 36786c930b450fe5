#include "features/sea/boat_menu_temp.h"

#include "ui/menu_handler.h"

void TMarn_BoatMenuTemp::Focus() {
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TMarn_BoatMenuTemp::Close() {
  if (vr_BoatMenuTemp == this) vr_BoatMenuTemp = nullptr;
  if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueFree(this);
  } else {
    delete this;
  }
}
