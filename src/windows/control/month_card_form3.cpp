#include "windows/control/month_card_form3.h"

#include "ui/menu_handler.h"

Tvr_MonthCardForm3::Tvr_MonthCardForm3() {
  Visible = 0;
  SetBounds(242, 188, 254, 240);
}

void Tvr_MonthCardForm3::Open() {
  if (!MenuHandler) {
    Visible = 1;
    return;
  }
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Tvr_MonthCardForm3::Close() {
  if (!MenuHandler) {
    Visible = 0;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->SetFormVisible(this, false);
}
