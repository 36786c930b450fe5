#pragma once
// The pop-up of the rank entry offering the ranks 2 to 5 ("第二位阶" ..
// "第五位阶"). A pick writes the rank into the value editor of the rank
// entry being shown. The click boxes of its rows are 11 pixels high, the
// highlight boxes 20, so the highlight of a row reaches below what a click
// on it picks.
#include <cstdint>

#include "ui/pop_form.h"

class Tvr_RankPop : public Tvr_PopForm {
 public:
  static constexpr int32_t kRows = 4;
  // At (440, 280), 122 x 122, picture "org009"; the rank picked is kept in
  // Id, 5 at the start.
  Tvr_RankPop();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Row k's click box and highlight box on the screen.
  TRect ClickBox(int32_t K) const;
  TRect HighlightBox(int32_t K) const;
};
