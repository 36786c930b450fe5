#include "ui/marn_ok_cancel_form.h"

#include <utility>

TMarn_OKCancelForm* vr_OKCancelForm = nullptr;

void TMarn_OKCancelForm::ConfirmTimed(int32_t Tag, const std::string& Prompt, int32_t Seconds, TResultEvent OnResult) {
  FOpen = true;
  FTag = Tag;
  FPrompt = Prompt;
  FSeconds = Seconds;
  FOnResult = std::move(OnResult);
}

void TMarn_OKCancelForm::Answer(bool OK) {
  if (!FOpen) return;
  FOpen = false;
  // The handler may open the next question, so it is taken out first.
  TResultEvent handler = std::move(FOnResult);
  FOnResult = nullptr;
  if (handler) handler(OK, FTag);
}
