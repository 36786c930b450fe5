#pragma once
// The selection dialog of the Pell windows: a caption (entry 0) and options
// 1..High, one under the other; the option under the mouse is the chosen one
// (green on red) and a left click takes it. There is no cancel: the dialog
// stays until an option is chosen. One instance exists, made with the shared
// dialogs.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/form.h"

struct TPell_StrList {
  std::string Text;  // GBK
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  uint16_t Color = 0;
};

// The dialog's answer: OK and the chosen option.
using TPellResultEvent = std::function<void(bool OK, int32_t Chosen)>;

class TPell_SelectForm : public Tvr_Form {
 public:
  // At (300, 200), 194 x 195, background "add001".
  TPell_SelectForm();

  // Options[0] is the caption, 1..High the choices (no more than given).
  // A text wider than the dialog takes two lines and pushes the entries
  // after it 20 pixels down.
  void Show(std::span<const std::string> Options, int32_t High, TPellResultEvent AOnResult);

  void Draw() override;
  // Nothing while not shown (the dialog then takes no mouse either).
  void Paint(Tvr_MenuHandler& Manager) override;
  // With an option chosen: the dialog closes and answers (true, Chosen).
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The change of map: hidden, the choice answers nothing.
  void DropQuestion() override;

  std::vector<TPell_StrList> Items;
  int32_t Chosen = 0;
  TPellResultEvent OnResult;
  bool Shown = false;

 private:
  // The option under the mouse becomes Chosen.
  void TrackMouse(const Tvr_MenuHandler& Manager);
};

// The selection dialog; none before the shared dialogs are created.
extern TPell_SelectForm* vr_PellSelectForm;
