#pragma once
// The contest sign-up result: the contest account and password the server
// assigned, shown once in a small modal window. They are held only in the
// two labels, and the labels are emptied whenever the window hides.
#include <string>

#include "ui/form.h"

class Tvr_FixedLabel;
class Tvr_DoCloseButton;

class Tvr_JoinRaceForm : public Tvr_Form {
 public:
  Tvr_JoinRaceForm();
  ~Tvr_JoinRaceForm() override;

  // Puts the two texts into the labels, makes the window modal and queues
  // its showing.
  void ShowAccount(const std::string& Account, const std::string& Password);
  // The button's click after its pressed frame: hidden at once, the
  // modality ends and the focus is dropped.
  void OkClick();

  // Hiding empties the labels.
  void SetVisible(bool Value) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_FixedLabel* FAccountLabel = nullptr;
  Tvr_FixedLabel* FPasswordLabel = nullptr;
  Tvr_DoCloseButton* FOkButton = nullptr;
};

// Made by the first sign-up result and kept.
inline Tvr_JoinRaceForm* vr_JoinRaceForm = nullptr;
