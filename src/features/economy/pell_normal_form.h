#pragma once
// The multi-purpose question window of the economy services.
//
// Placeholder: the mode it was made in, its questions (counted), the page
// text with its settings and the close button; in mode 0 (a text page) a
// question focuses the window and makes it modal. Nothing is drawn yet.
// TODO(economy and NPC services): the questions of each mode and their answers.
#include <cstdint>
#include <string>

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
};

// The window; none before its first opener made it.
inline TPell_NormalForm* vr_PellNormalForm = nullptr;
