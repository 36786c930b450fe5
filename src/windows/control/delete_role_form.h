#pragma once
// The confirmation of account actions that cannot be undone: the account
// password and the second code are typed, and OK sends the request of the
// action the window was opened for (deleting the character, leaving the
// school or the master, forgetting skills, castration, a scene effect, an
// NPC choice, a server migration). The window checks nothing; the server
// judges the codes. It frees itself after OK; Cancel only hides it.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_ModalButton;
class Tvr_PasswdEditor;

class Tvr_DeleteRoleForm : public Tvr_Form {
 public:
  // Actions 1..8.
  static constexpr int32_t kDeleteRole = 1;
  static constexpr int32_t kLeaveSchool = 2;
  static constexpr int32_t kForgetSkills = 3;
  static constexpr int32_t kCastration = 4;
  static constexpr int32_t kLeaveMaster = 5;
  static constexpr int32_t kSceneEffect = 6;
  static constexpr int32_t kNpcChoice = 7;
  static constexpr int32_t kMigration = 8;

  // Built hidden at (250, 150) in the layout of actions 2..8.
  Tvr_DeleteRoleForm();
  ~Tvr_DeleteRoleForm() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Empties both editors, sets the action, its prompt and its layout, and
  // focuses the password editor (which shows the window).
  void OpenForAction(int32_t Action);
  // OK and Enter in the second-code editor: sends the action's request.
  void ConfirmClick();
  // Cancel: hidden after the press, kept for reuse; what was typed goes.
  void CancelClick();

  // True while the controls stand in the lower layout of action 1.
  bool InDeleteRoleLayout() const { return FDeleteLayout; }

  Tvr_PasswdEditor* PasswordEdit = nullptr;  // children, owned by the window
  Tvr_PasswdEditor* CodeEdit = nullptr;
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
  int32_t FAction = 0;  // 0 until opened
  std::string FPrompt;  // GBK

 private:
  void PlaceControls(bool DeleteLayout);
  bool FDeleteLayout = false;
};

// The confirmation window; none until an action first asks, and none again
// after each OK (the next action builds a fresh one).
inline Tvr_DeleteRoleForm* vr_DeleteRoleForm = nullptr;
