#pragma once
// The multi-purpose question window of the economy services.
//
// Placeholder: the mode it was made in, its questions (counted), the page
// text with its settings and the close button; in mode 0 (a text page) a
// question focuses the window and makes it modal. Nothing is drawn yet.
// TODO(economy and NPC services): the questions of each mode and their answers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/form.h"
#include "ui/menu_handler.h"

class TPell_NormalForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  explicit TPell_NormalForm(int32_t Mode) : FMode(Mode) {
    Visible = 0;
    FCloseButton = MakeChild<Tvr_CloseButton>(this);
  }
  void ShowQuestion(const std::string& Text) {
    FQuestionText = Text;
    ShowQuestion(nullptr);
  }
  void ShowQuestion(const char* /*Text*/) {
    ++FQuestions;
    if (FMode != 0) return;
    if (MenuHandler) {
      MenuHandler->SetFocus(this);
      MenuHandler->SetModal(true, this);
    } else {
      SetVisible(true);
    }
  }
  // Hides the window (ending a modality held in it).
  void CloseWindow() {
    ++FCloses;
    if (MenuHandler)
      MenuHandler->SetFormVisible(this, false);
    else
      SetVisible(false);
  }
  int32_t FMode = 0;
  int32_t FQuestions = 0;
  int32_t FCloses = 0;
  // The text page: its text (GBK), colour, margins, font size and line setting.
  std::string FPageText;
  uint16_t FPageColor = 0;
  int32_t FMarginX = 0;
  int32_t FMarginY = 0;
  int32_t FFontSize = 0;
  int32_t FLineSetting = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  // The quiz page (mode 1): the question's number and whether its reward is
  // doubled; its heading "第" + n + "题" (GBK). The inner-pill pages (modes 3
  // and 4) are rebuilt when the pill changes. Placeholder: kept and counted.
  // TODO(economy and NPC services): the points a question number is worth.
  void SetQuestionNumber(uint16_t Number, uint8_t Doubled);
  uint16_t FQuestionNumber = 0;
  uint8_t FDoubled = 0;
  std::string FHeading;
  std::string FRewardText;  // "(奖励加倍)" while doubled
  std::string FQuestionText;
  void RebuildPage(int32_t Mode) { FRebuiltPages.push_back(Mode); }
  std::vector<int32_t> FRebuiltPages;
};

// The window; none before its first opener made it.
inline TPell_NormalForm* vr_PellNormalForm = nullptr;

inline void TPell_NormalForm::SetQuestionNumber(uint16_t Number, uint8_t Doubled) {
  FQuestionNumber = Number;
  FDoubled = Doubled;
  FHeading = GBK("第") + std::to_string(Number) + GBK("题");
  FRewardText = Doubled == 1 ? GBK("(奖励加倍)") : std::string();
}
