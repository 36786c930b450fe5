#pragma once
// Where the leader names a member and types a value: in mode 1 a title of
// up to 10 bytes to grant him, in mode 2 the digit of the rank to set (with
// a pop-up of the ranks 2..5). OK hands the opener one text: the
// decimal byte length of the trimmed name, "@#@", the trimmed name and the
// trimmed value, without gaps.
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "windows/social/org_window_kit.h"

class Tvr_Editor;
class Tvr_ModalButton;
class Tvr_Button;
class Tvr_RankPop;

class Tvr_OrgRankForm : public Tvr_Form {
 public:
  static constexpr int32_t kNameLimit = 16;
  static constexpr int32_t kTitleLimit = 10;

  // The window with its two editors, OK and Cancel, and the rank pop-up
  // (registered with the window manager).
  Tvr_OrgRankForm();
  // Also takes the rank pop-up from the window manager and frees it.
  ~Tvr_OrgRankForm() override;

  // 1 grant a title, 2 set a rank: background, value limit and buttons of
  // the mode; the rank button is made the first time mode 2 is set.
  void SetMode(uint8_t Mode);
  // Clears both editors, focuses the name and becomes modal.
  void Open(org_windows::TOrgAnswer Callback);

  // Enter in the name editor moves on to the value.
  void NameEntered();
  void TitleOkClick() { Confirm(); }
  void RankOkClick() { Confirm(); }
  void CancelClick();
  void RankListClick();

  // The answer text of a name and a value as typed.
  static std::string JoinText(const std::string& Name, const std::string& Value);
  static std::string TrimBlanks(const std::string& Text) { return org_windows::TrimBlanks(Text); }

  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Draw() override;

  uint8_t FMode = 0;
  Tvr_Editor* FNameEditor = nullptr;
  Tvr_Editor* FValueEditor = nullptr;
  Tvr_ModalButton* FOkButton = nullptr;
  Tvr_ModalButton* FCancelButton = nullptr;
  Tvr_Button* FRankButton = nullptr;  // mode 2 only
  Tvr_RankPop* FRankPop = nullptr;    // owned; a top-level pop-up
  org_windows::TOrgAnswer FCallback;

 private:
  void Confirm();
  void Finish();
};

// The rank entry being shown; none while it is closed.
inline Tvr_OrgRankForm* vr_OrgRankForm = nullptr;
