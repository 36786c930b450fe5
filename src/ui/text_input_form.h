#pragma once
// The shared text prompt.
//
// Placeholder: keeps the prompt and the text callback it was asked with; the
// test or the dialog's later window answers through Confirm and Cancel.
// TODO(shared dialogs): the window, its edit boxes, number mode and tags.
#include <cstdint>
#include <functional>
#include <string>

class Tvr_TextInputForm {
 public:
  using TTextEvent = std::function<void(bool Ok, const std::string& Text)>;

  // Shows the prompt for a line of text; OnText gets the answer.
  void AskText(const std::string& Prompt, TTextEvent OnText) {
    FPrompt = Prompt;
    FOnText = std::move(OnText);
    ++FAskCount;
  }
  // OK with the typed text, or Cancel (false, empty text); an unset callback
  // is not called.
  void Confirm(const std::string& Text) { Answer(true, Text); }
  void Cancel() { Answer(false, std::string()); }

  std::string FPrompt;  // GBK
  TTextEvent FOnText;
  int32_t FAskCount = 0;

 private:
  void Answer(bool Ok, const std::string& Text) {
    // The callback may ask again, which replaces FOnText: call a copy.
    TTextEvent callback = FOnText;
    if (callback) callback(Ok, Text);
  }
};

// The shared text prompt; none before the shared dialogs are created.
extern Tvr_TextInputForm* vr_TextInputForm;
