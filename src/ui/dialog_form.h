#pragma once
// The common frame of the shared modal dialogs: a background picture, a
// prompt of up to 20 characters a line, centred when it is shorter, and the
// usual window paint (the dialog is the hover where the mouse lies on it,
// its buttons win over it).
//
// The dialogs work also without a window manager (during start-up and in
// tests of their callers): showing then only sets the visible flags.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"

class Tvr_DialogForm : public Tvr_Form {
 public:
  // At (ALeft, ATop), AWidth x AHeight, border 8, frame style 3, picture Background.
  Tvr_DialogForm(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, const std::string& Background);

  // The prompt at x = BaseX + 4 x (20 - L) for L < 20 bytes, else BaseX; y = BaseY.
  void PlacePrompt(const std::string& Text);
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t TextWidth = 20;
  std::string Prompt;  // GBK
  uint16_t TextColor = 0x0841;
  uint16_t TextBackColor = 0;
  int32_t TextX = 18, TextY = 24;

 protected:
  // Focuses Control (showing and raising the dialog) and makes the dialog modal.
  void OpenModalAt(Tvr_GrBasic* Control);
  // Leaves modality when the dialog holds it.
  void EndModal();
  // Hides the dialog at once (its focus and modality go with it).
  void HideNow();
  int32_t PromptBaseX = 18;
  int32_t PromptBaseY = 24;
};

// What the dialogs ask of the game: whether a stage mini-game runs (OK is
// refused there).
extern std::function<bool()> vr_InStageMiniGame;
