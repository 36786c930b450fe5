/*
 * Lets one scroll bar serve four bags by keeping a first row for each. An update recomputes the
 * limits from the own character, pulls the first rows back within them and then loads the chosen
 * tab's pair into the bar.
 */
#include "features/economy/items/bag_tab_scroll.h"

#include <algorithm>

#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

void UpdateBagScrollRanges(TBagRows& Top, TBagRows& Max, Tvr_ScrollBar& Bar, int32_t Tab) {
  for (size_t b = 0; b < 4; ++b) {
    const int32_t used = vr_Role1 ? std::clamp(vr_Role1->FBags[b].UsedLength, 0, Tvr_Role::kBagEntries) : 0;
    // The division rounds up to whole rows: 23 entries give 27 / 5 - 1 = 4; an empty bag gives -1,
    // raised to 0.
    Max[b] = std::max(0, (used + 4) / 5 - 1);
    Top[b] = std::min(Top[b], Max[b]);
  }
  // For a tab outside 1..4 the rows are still limited, but the bar keeps its state.
  if (Tab < 1 || Tab > 4) return;
  const auto t = static_cast<size_t>(Tab - 1);
  Bar.SetMax(Max[t]);
  Bar.SetPosition(Top[t]);
}

void SelectBagTab(const std::array<Tvr_TabButton*, 4>& Tabs, TBagRows& Top, TBagRows& Max, Tvr_ScrollBar& Bar,
                  int32_t Tab) {
  for (Tvr_TabButton* tab : Tabs) tab->SetSelected(tab->Id == Tab ? 1 : 0);
  UpdateBagScrollRanges(Top, Max, Bar, Tab);
  if (Tab < 1 || Tab > 4) return;
  const auto t = static_cast<size_t>(Tab - 1);
  Bar.SetRange(0, Max[t], Top[t]);
}

void MakeBagTabs(Tvr_GrBasic* Owner, std::array<Tvr_TabButton*, 4>& Tabs, int32_t X0, int32_t Y,
                 const std::string& Suffix, const TNotifyEvent& OnClick) {
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = MakeChild<Tvr_TabButton>(Owner);
    tab->Id = k;
    tab->Picture = WidgetCanvas().PictureId("tab00" + std::to_string(k) + Suffix);
    tab->SetBounds(X0 + 50 * k, Y, 56, 20);
    tab->OnClick = OnClick;
    Tabs[static_cast<size_t>(k - 1)] = tab;
  }
  Tabs[0]->SetSelected(1);
}
