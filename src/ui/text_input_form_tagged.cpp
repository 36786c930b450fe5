// The tagged forms of the shared text prompt.
#include <utility>

#include "ui/text_input_form.h"

void Tvr_TextInputForm::AskTextTagged(int32_t Tag, const std::string& Prompt, TTextTagEvent OnResult) {
  AskText(Prompt, nullptr);
  FTag = Tag;
  FOnTextTag = std::move(OnResult);
}

void Tvr_TextInputForm::AskNumberTagged(int32_t Tag, const std::string& Prompt, int32_t MinValue, int32_t MaxValue,
                                        TNumberTagEvent OnResult) {
  AskNumber(Prompt, MaxValue, nullptr);
  Edit->MinValue = MinValue;
  FTag = Tag;
  FOnNumberTag = std::move(OnResult);
}
