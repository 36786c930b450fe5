#include "features/growth/day_login.h"

TDay_Login* vr_DayLogin = nullptr;

void TDay_Login::ShowWindow() {
  Visible = true;
  FModal = true;
}
