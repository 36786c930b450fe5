#pragma once
// The note pop-up of the choice window: a scrolling pop-up of 254x300 with
// blue text rows, which hover actions of some lists fill and open beside the
// list.
#include <string>
#include <vector>

#include "ui/pop_form.h"

class TValentNotePop : public TMarn_PopForm {
 public:
  // 254x300 at (0, 0), background "add007", hidden.
  TValentNotePop();

  // The base arrows and thumb, then this pop-up's own pictures and places.
  void SetupScrollBar() override;
  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;

  // Background picture number.
  int32_t Background = -1;
  // The text rows (GBK), drawn from TopRow.
  std::vector<std::string> FLines;
  // A second list kept beside the rows; nothing reads it.
  std::vector<std::string> FLines2;
};
