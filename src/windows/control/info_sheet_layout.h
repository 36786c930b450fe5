#pragma once
// The labels both character sheets lay out the same way: a label belongs to
// one page, which shows and hides it, and page 0 (name, sex, birthday,
// nickname and the five gauges) stands at the same places on both sheets.
#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "ui/label.h"
#include "windows/control/info_form.h"

namespace info_sheet {

// A 15-pixel-high label on Page of the sheet, on a transparent back colour.
template <class TSheet>
Tvr_FixedLabel* PageLabel(TSheet* Sheet, int32_t Page, int32_t X, int32_t Y, int32_t W, const std::string& Caption = {},
                          uint16_t Colour = kValueColour, uint8_t Align = 0) {
  auto* l = MakeChild<Tvr_FixedLabel>(Sheet);
  l->SetBounds(X, Y, W, 15);
  l->SetBackColor(0);
  l->SetFontColor(Colour);
  l->SetAlignment(Align);
  l->SetCaption(Caption);
  Sheet->FPageWidgets[static_cast<size_t>(Page)].push_back(l);
  return l;
}

template <class TSheet>
Tvr_FixedLabel* PageTitle(TSheet* Sheet, int32_t Page, int32_t X, int32_t Y, int32_t W, const std::string& Text) {
  return PageLabel(Sheet, Page, X, Y, W, Text, kTitleColour);
}

// Page 0: the name centred over the portrait, the identity lines and the
// five gauges with their titles.
template <class TSheet>
void BuildIdentityPage(TSheet* Sheet) {
  constexpr uint8_t kCentred = 1;
  Sheet->FName = PageLabel(Sheet, 0, 71, 202, 128, {}, kValueColour, kCentred);
  PageTitle(Sheet, 0, 217, 136, 32, GBK("性别"));
  Sheet->FSex = PageLabel(Sheet, 0, 257, 136, 16);
  PageTitle(Sheet, 0, 325, 136, 32, GBK("生日"));
  Sheet->FBirthday = PageLabel(Sheet, 0, 365, 136, 64);
  PageTitle(Sheet, 0, 217, 153, 32, GBK("外号"));
  Sheet->FNickname = PageLabel(Sheet, 0, 257, 153, 128);
  const std::string* gaugeTitles[5] = {&GBK("精/精Max"), &GBK("气/气Max"), &GBK("神/神Max"), &GBK("内力/内力Max"),
                                       &GBK("负重/负重Max")};
  for (int32_t g = 0; g < 5; ++g) {
    PageTitle(Sheet, 0, 217, 170 + 34 * g, g < 3 ? 64 : 128, *gaugeTitles[g]);
    Sheet->FGauges[static_cast<size_t>(g)] = PageLabel(Sheet, 0, 247, 187 + 34 * g, 176);
  }
}

}  // namespace info_sheet
