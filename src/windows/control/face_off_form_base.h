#pragma once
// What the two appearance-change windows share: the window with its face and
// figure arrows and thumbs, the chosen values within the ranges of the sex
// they were opened with, the animated preview and the portrait.
//
// A code's bit 7 set means female. The ordinary ranges are faces 1..4 and
// 128..132, figures 1..8 and 128..134 without 5 and 131; a window may widen
// the figure ranges (third rebirth) or use the merchant ranges 11.. / 138..
// (the own window only, see Tqe_FaceOffForm).
#include <cstdint>

#include "ui/form.h"

class Tvr_Button;
class Tvr_ScrollButton;

class TFaceOffFormBase : public Tvr_Form {
 public:
  static constexpr int32_t kFaceTrackStart = 87, kFaceTrackEnd = 138;
  static constexpr int32_t kFigureTrackStart = 248, kFigureTrackEnd = 299;
  static constexpr uint32_t kPreviewStepMs = 100;

  TFaceOffFormBase();

  // Stores Mode, takes the focus and the modality, stores the values, sets
  // the arrows and places both thumbs.
  virtual void OpenWith(uint8_t Face, uint8_t Figure, uint8_t Mode);
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // -- The arrows and thumbs ----------------------------------------------------------
  void NextFace();
  void PrevFace();
  void NextFigure();
  void PrevFigure();
  void FaceThumbMove();
  void FigureThumbMove();
  void PlaceFaceThumb();
  void PlaceFigureThumb();
  virtual void OkClick() = 0;
  virtual void CancelClick() = 0;

  // -- Ranges -------------------------------------------------------------------------
  // The first value of the range Value lies in (by its sex).
  uint8_t MinOf(uint8_t Value) const;
  uint8_t MaxFaceOf(uint8_t Face) const;
  uint8_t MaxFigureOf(uint8_t Figure) const;
  // The figure code the preview draws and the request sends for FFigure.
  virtual uint8_t FigureCodeOf(uint8_t Figure) const { return Figure; }

  // -- Fields, in their order ---------------------------------------------------------
  uint32_t FActionTime = 0;
  uint8_t FFrame = 0;
  uint8_t FAction = 2;
  uint8_t FFace = 1, FFigure = 1;
  uint8_t FMaxMaleFace = 4, FMaxMaleFigure = 8, FMaxFemaleFace = 132, FMaxFemaleFigure = 134;
  uint8_t FMode = 0;  // 0 scene trigger, 1 item, 2 child, 3 third-rebirth choice
  Tvr_Button* FFacePrev = nullptr;
  Tvr_Button* FFaceNext = nullptr;
  Tvr_ScrollButton* FFaceThumb = nullptr;
  Tvr_Button* FFigurePrev = nullptr;
  Tvr_Button* FFigureNext = nullptr;
  Tvr_ScrollButton* FFigureThumb = nullptr;
  Tvr_Button* FOk = nullptr;
  Tvr_Button* FCancel = nullptr;

 protected:
  // The arrows act with the merchant's rules (the own window of a merchant).
  virtual bool MerchantArrows() const { return false; }
  // The portrait's group and index for the face (group 0, the face's number
  // within its sex, by default).
  virtual void PortraitOf(uint8_t Face, int32_t& Sex, int32_t& Group, int32_t& Index) const;
  // One preview step every 100 ms of the game tick.
  void StepPreview(uint32_t Now);

 private:
  void SetArrows(Tvr_Button* Prev, Tvr_Button* Next, uint8_t Value, uint8_t Max);
};
