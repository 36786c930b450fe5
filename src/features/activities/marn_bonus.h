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
#include <vector>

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

  // The answers of the introducer prompts: the introducer's account (ten
  // characters with an edition prefix) and his name in the game.
  // Placeholder: the answers are kept.
  // TODO(skills, activities and transport): the checks, the confirmation and
  // the introducer request.
  void OnIntroducerAccount(bool Ok, const std::string& Text) { FIntroducerAnswers.push_back({1, Ok, Text}); }
  void OnIntroducerName(bool Ok, const std::string& Text) { FIntroducerAnswers.push_back({2, Ok, Text}); }
  struct TIntroducerAnswer {
    int32_t Prompt;  // 1 account, 2 name
    bool Ok;
    std::string Text;
  };
  std::vector<TIntroducerAnswer> FIntroducerAnswers;

  int32_t FMode = 0;
  std::string FText;  // GBK
  int32_t FShowCount = 0;
};

// The prompt; none until the first double click on a bag slot.
inline TMarn_Bonus* vr_MarnBonus = nullptr;
