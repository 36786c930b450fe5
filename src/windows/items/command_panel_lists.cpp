#include "windows/items/command_panel_lists.h"

#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"

int32_t CoinExchangeListShown = 0;
int32_t LightShadowChosen = 0;
int32_t TipTextShown = 0;

void ShowCoinExchangeList(Tvr_CommandForm*) {
  ++CoinExchangeListShown;
}

void FillLightShadowList(TMarn_Form&) {}

void FillEffectList(TMarn_Form&) {}

void LightShadowChoose(int32_t) {
  ++LightShadowChosen;
}

void ShowTipText(int32_t) {
  ++TipTextShown;
}

int32_t Tvr_CommandForm::LoadTips() {
  return static_cast<int32_t>(FTips.size());
}
