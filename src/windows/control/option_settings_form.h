#pragma once
// The special settings window: a grid of 32 switches, each a line of text
// that a click turns on or off. OK stores them in the per-character options,
// reports twelve of them to the server (request 36), sets the automatic
// reconnection and chooses full screen or window for the next start. The
// automatic reconnection asks for the account password, which is kept
// scrambled in the in-memory resume record only.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_ModalButton;

class Tvr_SpecialForm : public Tvr_Form {
 public:
  static constexpr int32_t kOptionCount = 32;
  // Option numbers with a behaviour of their own.
  static constexpr int32_t kAutoConnectOption = 21;
  static constexpr int32_t kNpcSkillOption = 22;
  static constexpr int32_t kDisplayModeOption = 23;
  static constexpr int32_t kMaterialFilterOption = 26;
  static constexpr int32_t kCentreOption = 30;

  // Built hidden at (280, 50); made once and reused.
  Tvr_SpecialForm();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Toggles the option whose click area holds the mouse.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Loads the options, focuses OK and makes the window modal.
  void Open();
  void LoadOptions();
  // Writes the options back (and the reconnection switch of the stage).
  void SaveOptions();
  // OK: request 36, the options saved, the display mode for the next start.
  void ConfirmClick();
  // The answer of the password prompt that turning on option 21 opens.
  void PasswordEntered(bool Ok, const std::string& Text);
  // The scrambling of the reconnection password (its own inverse; the stage
  // controller unscrambles with the same key before an automatic login).
  static std::string ScrambleAutoConnectPassword(const std::string& Text);

  // The option under a screen point, 0 when none; and its click area and
  // the text shown for it now.
  int32_t OptionAt(int32_t X, int32_t Y) const;
  TRect OptionArea(int32_t N) const;
  const std::string& OptionText(int32_t N) const;
  // The option's text colour when the mouse is not over it.
  uint16_t OptionColour(int32_t N) const;

  // Option n (1..32) at index n; 1 set, 0 cleared. Index 0 is unused.
  std::array<uint8_t, kOptionCount + 1> FOptions{};
  // "全萤幕模式" or "视窗模式": the mode chosen for the next start.
  std::string FDisplayModeText;  // GBK
  Tvr_ModalButton* OkButton = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
  // The option the mouse was over when last painted, 0 none.
  int32_t FHoverOption = 0;
};

// The special settings window; none until it is first opened.
extern Tvr_SpecialForm* vr_SpecialForm;
