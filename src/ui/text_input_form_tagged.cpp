// The tagged forms of the shared text prompt and the opening step they share.
#include <utility>

#include "ui/text_input_form.h"

void Tvr_TextInputForm::AskTextTagged(int32_t Tag, const std::string& Prompt, TTextTagEvent OnResult) {
  // Opening first: a question still open is cancelled with its own callbacks
  // before this one's are stored.
  Present(Prompt, false);
  Edit->MinValue = 0;
  Edit->MaxValue = 0;
  FOnText = nullptr;
  FOnTextTag = std::move(OnResult);
  FTag = Tag;
}

void Tvr_TextInputForm::AskNumberTagged(int32_t Tag, const std::string& Prompt, int32_t MinValue, int32_t MaxValue,
                                        TNumberTagEvent OnResult) {
  Present(Prompt, true);
  Edit->MinValue = MinValue;
  Edit->MaxValue = MaxValue;
  FOnNumber = nullptr;
  FOnNumberTag = std::move(OnResult);
  FTag = Tag;
}

void Tvr_TextInputForm::Present(const std::string& Prompt, bool Number) {
  OpenModalAt(Edit);
  Edit->SetNumberMode(Number ? 1 : 0);
  // The tagged questions type from the left, numbers too.
  Edit->SetAlignment(0);
  Edit->Clear();
  MaskedEdit->Clear();
  MaskedEdit->SetVisible(false);
  // Shorter prompts are centred over the prompt width (in bytes), 4 pixels
  // per missing byte.
  PlacePrompt(Prompt);
  FPrompt = Prompt;
  OkButton->Frame = 0;
  OkButton->PressTime = 0;
  ++FAskCount;
}
