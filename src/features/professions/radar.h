#pragma once
// The resource-exploration radar: an arrow blinks twelve times towards the
// direction the server named, then a sweep turns in red, yellow or green with
// a beep whose pace grows as the distance level falls. At distance level 0
// the player may apply for the resource; after five minutes, or at level 0,
// he may cancel the service.
#include <cstdint>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;

class Ttolv_Radar : public Tvr_Form {
 public:
  static constexpr uint32_t kCancelLockMs = 300000;
  static constexpr uint32_t kBlinkMs = 400;
  static constexpr uint8_t kBlinks = 12;

  // 101 x 102 at (690, 344), visible, with its two buttons.
  Ttolv_Radar();
  ~Ttolv_Radar() override;

  // Points the arrow to direction 1..8 (another keeps the last offset),
  // focuses the radar and hides both buttons until the next draw.
  void ShowDirection(uint8_t Direction);
  // [0xA0][2][resource][1] and [0xA0][2][resource][2].
  void Apply();
  void CancelService();
  // One sweep step: the frame advances after more than Period ms.
  void DrawSweep(int32_t SweepPicture, uint32_t PeriodMs);
  // Out of the window manager, freed after the current handler; the global
  // is emptied at once.
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // "radar01", "radarR", "radarG", "radarY", "UnApp", "UnCan".
  int32_t FArrowPicture = -1, FRedSweep = -1, FGreenSweep = -1, FYellowSweep = -1, FApplyCover = -1, FCancelCover = -1;
  TRect FArrowFrame{};
  int32_t FArrowX = 0, FArrowY = 0;
  uint8_t FBlinkCount = 0;
  uint8_t FSweepFrame = 0;
  Tvr_Button* FApplyButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  uint32_t FLastSound = 0;
  uint8_t FDistanceLevel = 5;
  uint16_t FResourceId = 0;
  uint32_t FLastFrame = 0;
  uint32_t FStart = 0;
};

// The radar; none before the first exploration result.
inline Ttolv_Radar* vr_Radar = nullptr;
