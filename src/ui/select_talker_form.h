#pragma once
// The whisper-target dialog: the player types the name of the player to
// whisper to, or picks a recent partner from the list pop-up; OK hands the
// name to the window that owns the chat line at the moment.
#include <functional>
#include <string>

#include "ui/form.h"

class Tvr_Editor;
class Tvr_Button;
class Tvr_ModalButton;

class Tvr_SelectTalkerForm : public Tvr_Form {
 public:
  Tvr_SelectTalkerForm();

  // Empties the name and focuses it, which shows and raises the dialog.
  void FocusInput();
  // OK: the name goes to the chat line's owner.
  void Confirm();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_Editor* NameEdit = nullptr;
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
  Tvr_Button* ListButton = nullptr;

  // Where a confirmed name goes: the ship-part stock window, the ship
  // control panel, the arena HUD or the control bar, whichever holds the
  // chat line now. The game stage sets it; unset, the name goes nowhere.
  std::function<void(const std::string& Name)> OnTalkTarget;
};

extern Tvr_SelectTalkerForm* vr_SelectTalkerForm;
