#pragma once
// The multi-purpose prompt; in mode 4 it offers the item actions of a bag
// entry (shortcut bar, drop, recycle, count) with the text the bag slot's
// double click built.
//
// Placeholder: the mode and text it was shown with, and the first option
// (the shortcut bar), which asks for the number through the shared number
// prompt; the others do nothing yet. It draws nothing.
// TODO(skills, activities and transport): the prompt's picture, its other
// options and their requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_Bonus : public Tvr_Form {
 public:
  TMarn_Bonus() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Shows the prompt in Mode with Text (GBK).
  void ShowMode(int32_t Mode, const std::string& Text);
  // The first option: the number prompt (its text is FText) whose answer
  // goes to the item window's shortcut-bar filler, only when the noted item
  // may go on the shortcut bar.
  void ChooseShortcutBar();

  int32_t FMode = 0;
  std::string FText;  // GBK
  int32_t FShowCount = 0;
};

// The prompt; none until the first double click on a bag slot.
inline TMarn_Bonus* vr_MarnBonus = nullptr;
