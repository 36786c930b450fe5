#pragma once
// The organisation's fifteen rules, five to a page, as the server sends them.
// The leader may edit them one at a time in the rule editor; the whole set
// goes back to the server (request 70) when the window is left, and only
// when a rule changed.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "windows/social/org_window_kit.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_EditOrgRule;
class Tvr_FixedLabel;

class Tvr_OrgRuleForm : public Tvr_Form {
 public:
  static constexpr int32_t kRules = 15;
  static constexpr int32_t kPageRules = 5;
  // A display line holds fewer than this many bytes before the text wraps.
  static constexpr size_t kLineBytes = 50;

  // Rule N's two display lines: line 1 starts with "N.", line 2 is the
  // continuation or empty.
  struct TRuleLines {
    std::string Line1;
    std::string Line2;
  };

  Tvr_OrgRuleForm();
  // Frees the rule editor with the window.
  ~Tvr_OrgRuleForm() override;

  // Reads the rules (number, length, text) up to the payload's end; a
  // record running past the end refuses the whole payload (logged, nothing
  // changed or shown, false), a number outside 1..15 skips its record.
  // Rules without text read "N.". Then the window takes the focus, becomes
  // modal and keeps the callback.
  bool ShowRules(const std::string& Payload, org_windows::TOrgAnswer Callback);
  // A rule text that starts with its number and "." as its two display lines.
  static TRuleLines SplitRule(const std::string& Text);
  // The set for request 70: per rule 1..15 its number, the length and the
  // text after "N." with line 2 joined (0 and no text for an empty rule).
  std::string BuildRulesText() const;
  // Whether rule N (1..15) has text after its number and ".".
  bool RuleHasText(int32_t N) const;
  // The rule as the editor opens it: both lines trimmed and joined.
  std::string JoinedRule(int32_t N) const;

  // The editor's answer: a changed rule replaces its lines.
  void RuleEdited(bool Ok, const std::string& Text);

  void OkClick();
  void ModifyClick();
  void CloseClick();
  void PageUpClick();
  void PageDownClick();
  // Edit button I (1..5) of the shown page.
  void EditClick(int32_t I);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // -- Fields -------------------------------------------------------------------
  std::string FOrgName;  // GBK
  Tvr_FixedLabel* FNameLabel = nullptr;
  std::array<TRuleLines, kRules> FRules;  // rule N at [N - 1]
  uint8_t FFirst = 1, FLast = 5;
  bool FLeader = false;
  bool FEditing = false;
  bool FChanged = false;
  Tvr_EditOrgRule* FEditor = nullptr;  // owned, registered on its own
  org_windows::TOrgAnswer FCallback;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FModifyButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FPageUpButton = nullptr;
  Tvr_Button* FPageDownButton = nullptr;
  std::array<Tvr_Button*, kPageRules> FEditButtons{};
  int32_t FHasTextPicture = -1;  // "org014"
  int32_t FNoTextPicture = -1;   // "org015"

 private:
  void Finish(bool Ok);
};

// The rules window; none while it is closed.
inline Tvr_OrgRuleForm* vr_OrgRuleForm = nullptr;
