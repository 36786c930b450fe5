#pragma once
// The shared OK/Cancel confirmation.
//
// Placeholder: keeps the last timed question and its answer handler, so the
// caller's answer path can be driven.
// TODO(shared dialogs): the window, the normal and large variants, the
// countdown drawing and the 250 ms hide after a press.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/button.h"

class TMarn_OKCancelForm {
 public:
  using TResultEvent = std::function<void(bool OK, int32_t Tag)>;

  // Asks Prompt with a countdown of Seconds; at 0 it answers as Cancel.
  void ConfirmTimed(int32_t Tag, const std::string& Prompt, int32_t Seconds, TResultEvent OnResult);
  // The answer of the player (or of the countdown) to the open question.
  void Answer(bool OK);

  Tvr_Button FButton2;  // the second button, moved by some callers
  bool FOpen = false;
  int32_t FTag = 0;
  std::string FPrompt;  // GBK
  int32_t FSeconds = 0;
  TResultEvent FOnResult;
};

// The shared confirmation; none before the shared dialogs are created.
extern TMarn_OKCancelForm* vr_OKCancelForm;
