#pragma once
// The holy beast of the sea headquarters: its window (level, the beast's
// animation, the feeding gauge and the feed button) and the feeding window
// (the feedable items of the bag and the amount question).
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class TMarn_Grid;

class TVLT_FeedStBeast : public Tvr_Form {
 public:
  // The feeding value that fills the gauge, by level 0..5.
  static constexpr std::array<int32_t, 6> kThresholds = {500, 1500, 7500, 75000, 375000, 375000};
  // The beast's screen point by level (its look is the beast-look table's).
  static constexpr std::array<TPoint, 6> kLookPoints = {
      {{330, 265}, {316, 245}, {330, 242}, {316, 233}, {330, 230}, {370, 280}}};
  static constexpr uint32_t kFrameInterval = 110;
  static constexpr int32_t kGaugeWidth = 230;

  TVLT_FeedStBeast();
  ~TVLT_FeedStBeast() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The beast's state: level and feeding value kept here, level and the
  // second value in the stage controller; the layout of the level and the gauge.
  void ShowState(uint8_t Level, int32_t FeedValue, int32_t Second);
  void ShowModal();
  // Gauge pixels of a feeding value at a level (0 at level 5 or beyond 255).
  static uint8_t GaugeWidth(uint8_t Level, int32_t FeedValue);
  // The feed button's screen rectangle at the level; empty at level 5.
  static TRect FeedButtonRect(uint8_t Level);
  // Opens the feeding window and closes this one.
  void FeedClick();
  void Close();

  uint8_t FLevel = 0;
  int32_t FFeedValue = 0;
  uint8_t FGaugeWidth = 0;
  uint8_t FBeastFrame = 0;
  uint32_t FBeastTime = 0;
  int32_t FButtonPic = -1, FGaugeFramePic = -1, FGaugeFillPic = -1;
  Tvr_Button* FCloseButton = nullptr;

 private:
  void Layout();
  // The gauge's screen area (empty at level 5).
  TRect GaugeArea() const;
};

class TVLT_FeedStBeastForm : public Tvr_Form {
 public:
  TVLT_FeedStBeastForm();
  ~TVLT_FeedStBeastForm() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // An item id that may be fed to the beast.
  static bool IsFeedable(uint16_t ItemId);
  // Tab 4 of the grid from the feedable entries of the bags; tabs 1..3 empty.
  void Refill();
  void ShowModal();
  // An item of the grid chosen: the amount question.
  void ChooseItem(uint16_t ItemId);
  // The amount question's answer.
  void AmountAnswer(bool OK, int32_t Amount);
  void Close();

  uint16_t FItemId = 0;
  int32_t FHeld = 0;
  TMarn_Grid* FGrid = nullptr;
  int32_t FListPic = -1;
};

// The beast window; none while it is closed.
inline TVLT_FeedStBeast* vr_FeedStBeast = nullptr;
// The feeding window; none while it is closed.
inline TVLT_FeedStBeastForm* vr_FeedStBeastForm = nullptr;
