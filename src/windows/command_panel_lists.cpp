/*
 * Counts each request for the coin exchange list in a global.
 */
#include "windows/command_panel_lists.h"

#include "windows/control/command_form.h"

int32_t CoinExchangeListShown = 0;

void ShowCoinExchangeList(Tvr_CommandForm*) {
  ++CoinExchangeListShown;
}
