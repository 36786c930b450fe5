#pragma once
// Lists the command panel opens in the choice window.
//
// Placeholder: the coin exchange list only counts how often it was opened.
// TODO(command panel lists): tips, effects and the exchange list's lines.
#include <cstdint>

class Tvr_CommandForm;

// Opens the choice window as the entertainment-coin exchange list.
void ShowCoinExchangeList(Tvr_CommandForm* CommandForm);

extern int32_t CoinExchangeListShown;
