#pragma once
// The friend pop-up of the errand window: a scrolling list of the player's
// friend names (eight rows shown) opened beside the errand window's name
// field; a click on a row hands its list index back to the errand window.
// The errand window makes a new one for each use and owns it.
#include <cstdint>

#include "ui/pop_form.h"

class Ttolv_SearchFriPop : public TMarn_PopForm {
 public:
  // At (90, 50), 140 x 199, background "tolv001", the scroll parts; Id -1.
  Ttolv_SearchFriPop();

  // Nothing of its own: Paint draws the whole pop-up.
  void Draw() override {}
  // Background, track, the shown rows (the one under the mouse highlighted),
  // the hover and the children.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The row under the manager's mouse point picks friend TopRow + row.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Row I of the shown rows on screen, as drawn and as hit.
  TRect RowDrawRect(int32_t I) const;
  TRect RowHitRect(int32_t I) const;

  int32_t Background = -1;
};
