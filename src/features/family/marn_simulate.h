#pragma once
// The guide pages shown before taking apprentices, becoming an apprentice
// or opening the sect command window: pages of text with up to five
// numbered choices read from "dat\Simulate.dat"; a choice leads to another
// page or ends the guide with a closing message, whose OK runs the command
// panel's follow-up. TMarn_SimulatePop shows the current page's example.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/pop_form.h"

class Tvr_Button;

// One page of the guide file (1,799 bytes).
struct TGuidePage {
  static constexpr size_t kSize = 1799;
  static constexpr int32_t kChoices = 5;
  std::string Text;                             // GBK
  std::array<std::string, kChoices> Choices{};  // empty: no such choice
  // 0 ends the guide, 1 does nothing, n >= 2 leads to page n (1-based).
  std::array<uint8_t, kChoices> Targets{};
  std::string Example;  // four parts separated by "@"
};

class TMarn_SimulatePop : public Tvr_PopForm {
 public:
  TMarn_SimulatePop();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  std::array<std::string, 4> FParts{};
  std::array<int32_t, 4> FTops{};
};

class TMarn_Simulate : public Tvr_Form {
 public:
  static constexpr int32_t kCharsPerLine = 54;

  // 500 x 479 at (200, 30); the example pop-up made and registered.
  TMarn_Simulate();
  ~TMarn_Simulate() override;

  // The pages of the guide file's bytes: a 32-bit count, then whole records
  // (a file cut inside a record keeps the records before it).
  static std::vector<TGuidePage> ParsePages(const std::string& Bytes);
  // Reads "dat\Simulate.dat"; without it the guide has no page.
  void LoadPages();
  void LoadAndShow();
  void LayoutPage();
  void SplitExample(const std::string& Text);
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<TGuidePage> FPages;
  int32_t FPageIndex = 0;
  std::vector<int32_t> FHistory{0};
  std::array<bool, TGuidePage::kChoices> FChoiceShown{};
  std::array<int16_t, TGuidePage::kChoices> FChoiceTop{};
  std::array<int32_t, TGuidePage::kChoices> FChoiceLines{};
  bool FEnding = false;
  std::string FEndText;
  TMarn_SimulatePop* FPop = nullptr;
  int32_t FPlatePicture = -1;

 private:
  // The shown choice (0-based) under the screen point, -1 when none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;
  bool FClosed = false;
};

class TMarn_MessageForm : public Tvr_Form {
 public:
  // 254 x 240 at (300, 100) on "add002", OK at (100, 198).
  TMarn_MessageForm();
  ~TMarn_MessageForm() override;
  void SetText(const std::string& Text);
  // Closes the box and runs the command panel's follow-up.
  void OkClick();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  std::string FText;
  Tvr_Button* FOkButton = nullptr;

 private:
  bool FClosed = false;
};

inline TMarn_Simulate* vr_Simulate = nullptr;
inline TMarn_MessageForm* vr_MarnMessageForm = nullptr;
