#pragma once
// The system menu: ten picture buttons in two columns (online time, password
// change, help, music, chat channels, sound effects, clearing the chat log,
// special settings, chat lines on the screen, quit) and a close button.
// Every choice hides the menu first (its buttons hide their window when the
// pressed frame ends) and then acts; every action ends with AfterAction.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_DoCloseButton;
class Tvr_CloseButton;

class Tvr_SysForm : public Tvr_Form {
 public:
  static constexpr int32_t kMenuButtons = 10;

  // At (150, 30), 523 x 458, hidden; background "sys001".
  Tvr_SysForm();

  // The background at the window's place.
  void Draw() override;
  // While visible: Draw, the rectangle hover test, then the children.
  void Paint(Tvr_MenuHandler& Manager) override;

  // The ten actions, in the order of the buttons' ids 0..9 (see the table in
  // the source), each followed by AfterAction.
  void ShowOnlineTime();
  void ChangePassword();
  void OpenHelp();
  void ToggleMusic();
  void OpenChannelSettings();
  void ToggleSoundEffects();
  void ClearChatLog();
  void OpenSpecialSettings();
  void ToggleScreenChat();
  void AskQuit();
  // The quit question's answer: OK leaves the game and ends the program.
  void QuitAnswered(bool OK, int32_t Tag);
  // Cancels a pending targeting of the battle, when one runs.
  void AfterAction();

  std::array<Tvr_DoCloseButton*, kMenuButtons> FButtons{};
  Tvr_CloseButton* FCloseButton = nullptr;
};

// The system menu; none outside the game stage.
inline Tvr_SysForm* vr_SysForm = nullptr;
