#pragma once
// The editor of one organisation (or faction) rule: a memo of lines of at
// most 30 bytes holding the rule's text, OK and Cancel. The player may drag
// it about; let go off the screen it comes back to its edge. Its answer is
// the rule number, "." and the memo's lines trimmed and joined, at most 100
// bytes in all.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "windows/social/org_window_kit.h"

class TMarn_Memo;
class Tvr_ModalButton;

class Tvr_EditOrgRule : public Tvr_Form {
 public:
  static constexpr size_t kLineBytes = 30;
  static constexpr size_t kRuleBytes = 100;

  // Variant 0 for the organisation's rules, 1 for the faction's (which
  // shows the team picture as well).
  explicit Tvr_EditOrgRule(uint8_t Variant);

  // Text: the rule number, "." and the rule text (GBK already; no code
  // conversion). Fills the memo, focuses it and becomes modal; OK and Cancel
  // answer Callback and make Owner modal again.
  void Open(const std::string& Text, org_windows::TOrgAnswer Callback, Tvr_Form* Owner);
  // Text cut into memo lines: fronts of at most 30 bytes (never between the
  // bytes of a character), the remainder (possibly empty) last.
  static std::vector<std::string> MemoLines(const std::string& Text);
  // The answer text of the memo's current lines.
  std::string ResultText() const;

  void OkClick();
  void CancelClick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FVariant = 0;
  std::string FRuleNumber;
  TMarn_Memo* FMemo = nullptr;
  Tvr_ModalButton* FOkButton = nullptr;
  Tvr_ModalButton* FCancelButton = nullptr;
  int32_t FTeamPicture = -1;
  bool FDragging = false;
  int32_t FGrabX = 0, FGrabY = 0;
  org_windows::TOrgAnswer FCallback;
  Tvr_Form* FOwner = nullptr;
};
