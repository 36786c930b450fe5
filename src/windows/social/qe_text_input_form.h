#pragma once
// The name entry dialog of the social windows.
//
// Placeholder: a hidden window that the shared dialogs create and register;
// its prompt and answer come with the social windows.
#include <functional>
#include <string>
#include <utility>

#include "ui/form.h"

class Tqe_TextInputForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  using TNameEvent = std::function<void(bool Ok, const std::string& Name)>;
  // The name entry with a drop-down list (list kind 2: organisations).
  // Placeholder: keeps the prompt, the kind and the answer to call.
  // TODO(organisations, social, pets and contests windows): the entry and its list.
  void AskName(const std::string& Prompt, int32_t ListKind, TNameEvent OnResult) {
    FPrompt = Prompt;
    FListKind = ListKind;
    FOnName = std::move(OnResult);
  }
  std::string FPrompt;  // GBK
  int32_t FListKind = 0;
  TNameEvent FOnName;
};

// The name entry dialog; none before the shared dialogs are created.
extern Tqe_TextInputForm* vr_QeTextInputForm;
