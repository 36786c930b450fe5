#pragma once
// The scroll place of the own four bags in the item windows that show them
// five entries a row under four tabs (trade, auction sale selection): the
// first row shown per bag and the highest first row, so that the last row
// can be scrolled up to the top.
#include <array>
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

class Tvr_ScrollBar;
class Tvr_TabButton;

using TBagRows = std::array<int32_t, 4>;

// Max of every bag from its entries in use, max(0, (used + 4) div 5 - 1); a
// first row beyond it comes back; the bar follows the tab (1..4).
void UpdateBagScrollRanges(TBagRows& Top, TBagRows& Max, Tvr_ScrollBar& Bar, int32_t Tab);
// The tab's button selected and the others not, the ranges updated, the
// bar's range set to the tab's.
void SelectBagTab(const std::array<Tvr_TabButton*, 4>& Tabs, TBagRows& Top, TBagRows& Max, Tvr_ScrollBar& Bar,
                  int32_t Tab);
// The four tabs (Id 1..4) at (X0 + 50k, Y), 56 x 20, pictures "tab00k" with
// Suffix, each with OnClick; tab 1 selected.
void MakeBagTabs(Tvr_GrBasic* Owner, std::array<Tvr_TabButton*, 4>& Tabs, int32_t X0, int32_t Y,
                 const std::string& Suffix, const TNotifyEvent& OnClick);
