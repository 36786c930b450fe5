#pragma once
// The look of a personal stall: one of ten carpets and one of sixteen figure
// styles for the character behind the goods, each stepped with arrows or
// picked with a thumb, shown animated; OK sends both numbers (160, 45).
// Made by the stall set-up on first use, kept in its global and never freed;
// OK and Cancel only hide it. Modal while shown.
#include <array>
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_ScrollButton;

class TSivo_FaceOffForm2 : public Tvr_Form {
 public:
  static constexpr int32_t kCarpetLow = 87, kCarpetHigh = 138;
  static constexpr int32_t kFigureLow = 248, kFigureHigh = 299;
  static constexpr uint32_t kStepMs = 100;

  // At (250, 10), 410 x 476, background "cfc001", shown; carpet 1, figure 1,
  // action kind 2; the carpet pictures "Venda1".."Venda10" looked up once.
  TSivo_FaceOffForm2();

  // Focus and modality; the numbers, the arrows for them and both thumbs.
  void OpenWith(uint8_t Carpet, uint8_t Figure);
  void NextCarpet();
  void PrevCarpet();
  void NextFigure();
  void PrevFigure();
  void CarpetThumbMoved();
  void FigureThumbMoved();
  void PlaceCarpetThumb();
  void PlaceFigureThumb();
  // 160, 45, carpet, figure; then hidden.
  void OkClick();
  void CancelClick();

  // The figure code drawn for a figure number: 1..8 → 11..18, 9..16 →
  // 138..145; 0 for any other number (nothing drawn).
  static uint32_t FigureCodeOf(uint8_t Figure);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FCarpet = 1, FCarpetCount = 10;
  uint8_t FFigure = 1, FFigureCount = 16;
  uint8_t FAction = 2;
  uint8_t FFrame = 0;
  uint32_t FStepTime = 0;
  std::array<int32_t, 10> FCarpetPictures{};
  Tvr_Button* FCarpetPrev = nullptr;
  Tvr_ScrollButton* FCarpetThumb = nullptr;
  Tvr_Button* FCarpetNext = nullptr;
  Tvr_Button* FFigurePrev = nullptr;
  Tvr_ScrollButton* FFigureThumb = nullptr;
  Tvr_Button* FFigureNext = nullptr;
  Tvr_Button* FOk = nullptr;
  Tvr_Button* FCancel = nullptr;

 private:
  void StepAnimation(uint32_t Now);
};

// The stall look window; none before the first stall set-up.
inline TSivo_FaceOffForm2* vr_SivoFaceOffForm2 = nullptr;

// The stall set-up's opening, after its own checks: made and registered on
// first use, then opened with carpet 1 and figure 1.
void OpenStallLook();
