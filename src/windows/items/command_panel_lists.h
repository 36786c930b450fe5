#pragma once
// Lists the command panel opens in the choice window.
//
// Placeholder: the coin exchange list only counts how often it was opened;
// the tips and the light-effect and timed-effect lists add no lines, and the
// choice of a light effect and of a tip only count.
// TODO(command panel lists): tips, effects and the exchange list's lines.
#include <cstdint>

class Tvr_CommandForm;
class TMarn_Form;

// Opens the choice window as the entertainment-coin exchange list.
void ShowCoinExchangeList(Tvr_CommandForm* CommandForm);

extern int32_t CoinExchangeListShown;

// The lines of the own man's light effects (with their ids kept for the choice).
void FillLightShadowList(TMarn_Form& Window);
// The lines of the own character's timed effects with their remaining time.
void FillEffectList(TMarn_Form& Window);
// A light effect's line picked: asks whether to delete it.
void LightShadowChoose(int32_t Line);
// A tip's line picked: opens the text window with the tip's text.
void ShowTipText(int32_t Line);

extern int32_t LightShadowChosen;
extern int32_t TipTextShown;
