#pragma once
// The multi-purpose window, one class with five layouts chosen at creation:
// mode 0 an information page set by its caller, mode 1 a quiz question with
// its number, reward and a five-second countdown, mode 2 a page of eight item
// icons, and modes 3 and 4 the inner-pill pages with their buttons. One
// window exists at a time; every opener replaces the one before.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_CloseButton;
class TMarn_CartButton;
class TPell_ItemImage;

class TPell_NormalForm : public Tvr_Form {
 public:
  struct TLabel {
    std::string Text;  // GBK
    int32_t X = 0, Y = 0, Width = 0, LineHeight = 0;
    uint16_t Colour = 0;
    int32_t FontKind = 0;  // 0 the 16-pixel font, otherwise the 24-pixel font
    int32_t Lines = 0;
    int32_t Extra = 0;
  };

  explicit TPell_NormalForm(int32_t Mode);
  ~TPell_NormalForm() override;

  // Closes the current window and makes, registers and returns a new one.
  static TPell_NormalForm& OpenNew(int32_t Mode);
  // Ends the modality of the current window, unregisters and frees it.
  static void CloseWindow();

  void ShowQuestion(const std::string& Text);
  void ShowQuestionNumber(uint16_t Number, bool Double);
  void SetCountdown(int32_t Seconds);
  void ShowItemPage(int32_t Page);
  void SetInfoText(const std::string& Text, uint16_t Colour, int32_t FontKind, int32_t Y, int32_t X);
  void SetInfoFont(int32_t FontKind);
  void SetInfoSpacing(int32_t N);
  static void SetLabel(TLabel& Label, const std::string& Text, int32_t X, int32_t Y, int32_t Width,
                       int32_t LineHeight, uint16_t Colour, int32_t FontKind);
  // Quiz points of a question number (0: none).
  static int32_t QuestionPoints(int32_t Number);

  // Inner-pill pages.
  void FillPillPage3();
  void FillPillPage4();
  void ButtonClick(int32_t Id);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FMode = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  TLabel FNumberLabel, FTextLabel, FCountLabel, FDoubleLabel, FPointsLabel;
  bool FDoubleShown = false;
  bool FPointsShown = false;
  bool FCounting = false;
  int32_t FSeconds = 0;
  uint32_t FStepTick = 0;
  std::vector<TPell_ItemImage*> FIcons;
  std::vector<int32_t> FTabPictures;
  std::vector<TMarn_CartButton*> FButtons;
  std::vector<TLabel> FInfoLines;
  bool FPipsShown = false;
  int32_t FPipPicture = -1;
  int32_t FBackground = -1;

 private:
  void FillPillLines(bool Extended);
};

// The window; none while closed.
inline TPell_NormalForm* vr_PellNormalForm = nullptr;
