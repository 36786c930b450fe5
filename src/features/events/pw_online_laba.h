#pragma once
// The online slot machine: 22 prize cells in a ring, filled by the server
// (the own character's online slot prizes). The start button asks the
// server for a run; the server names the winning cell and a light circles
// the ring, slowing down, until it stops there. After the first run the
// player may play once more; then the window is closed.
#include <array>
#include <cstdint>
#include <functional>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
struct TSlotPrize;

class TPW_Online_Laba : public Tvr_Form {
 public:
  static constexpr int32_t kCells = 22;
  static constexpr int32_t kCellSize = 41;
  static constexpr int32_t kIconSize = 36;
  // The button area after the stop: a click with a winning cell closes.
  static constexpr TRect kStoppedArea = {432, 320, 502, 350};

  // At (310, 150), 313 x 264 on "trbox03"; waiting, the light on cell 1.
  TPW_Online_Laba();
  ~TPW_Online_Laba() override;

  // Screen position (top-left) of cell 1..22.
  static TPoint CellPlace(int32_t Cell);
  // The own character's prize of cell 1..22 (an empty one outside).
  static const TSlotPrize& CellPrize(int32_t Cell);

  // Focus and modality.
  void Open();
  // Waiting without a winning cell: request 0x31 0x80; stopped after the
  // first run: 0x31 0x81; otherwise nothing.
  void StartClick();
  // Request 0x31 0x82, then the window goes.
  void CloseWindow();
  // The server's winning prize: a run to the first cell holding exactly it
  // (kind, item and count); no such cell changes nothing.
  void StartSpin(const TSlotPrize& Prize);
  // The item tooltip of the cell's prize.
  void ShowCellTip(int32_t Cell);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  Tvr_Button* FStartButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  uint8_t FLitCell = 1;
  uint8_t FState = 0;  // 0 waiting, 1 running, 2 stopped
  std::function<void(int32_t Cell)> FOnCellHover;
  uint8_t FTargetCell = 0;
  uint8_t FSpinCount = 0;
  uint32_t FLastStep = 0;
  uint32_t FSpinStart = 0;
  uint8_t FActive = 1;
  int16_t FTipCell = -1;

 private:
  int32_t FLitFrame = -1;    // trbox05
  int32_t FAreaBefore = -1;  // trbox06
  int32_t FAreaAfter = -1;   // trbox07
};

// The slot-machine window; none while it is closed.
inline TPW_Online_Laba* vr_OnlineLaba = nullptr;

// The server fills the cells: the window made and registered when closed,
// its cell tips set up, then opened.
TPW_Online_Laba& OpenOnlineLaba();
