#pragma once
// The shared modal message box with one OK button.
//
// Placeholder: keeps the texts it was asked to show.
// TODO(shared dialogs): the window, its button and the callback variant.
#include <string>
#include <vector>

class Tvr_MessageForm {
 public:
  void ShowMessage(const std::string& Text);

  std::vector<std::string> FShown;  // GBK, in order
};

// The shared message box; none before the shared dialogs are created.
extern Tvr_MessageForm* vr_MessageForm;
