#include "features/professions/sivo_weap_power_add.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Tsivo_WeapPowerAdd::Tsivo_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  Picture = WidgetCanvas().PictureId("psn001");
  SetVisible(true);
}

Tsivo_WeapPowerAdd::~Tsivo_WeapPowerAdd() {
  if (vr_WeapPowerAdd == this) vr_WeapPowerAdd = nullptr;
}

void Tsivo_WeapPowerAdd::ShowModal() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Tsivo_WeapPowerAdd::Close() {
  if (vr_WeapPowerAdd == this) vr_WeapPowerAdd = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  SetVisible(false);
  MenuHandler->QueueFree(this);
}
