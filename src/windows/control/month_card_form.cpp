#include "windows/control/month_card_form.h"

Tvr_MonthCardForm::Tvr_MonthCardForm() {
  Visible = 0;
  SetBounds(242, 150, 316, 240);
  FirstButton = new Tvr_Button(this);
  FirstButton->SetBounds(20, 180, 80, 24);
}
