#pragma once
// The running-light slot machine: 22 prize cells in a ring (the prizes the
// player laid out in the prize lists), a start button, and a light that
// races round the ring and stops on the item the server drew. The server
// may then run a double-or-nothing light between the two upper buttons; the
// lower button takes the prize. Every draw and result is the server's: the
// window only shows it.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class TSivo_Laba : public Tvr_Form {
 public:
  static constexpr int32_t kCells = 22;
  static constexpr int32_t kCellSize = 60;
  // The lower button stays 3 s on a double-or-nothing light before it settles.
  static constexpr uint32_t kGambleSettleMs = 3000;
  static constexpr uint32_t kGambleStepMs = 200;
  // The button strips of two 92 x 41 frames.
  static constexpr TRect kLeftButton = {366, 132, 458, 173};
  static constexpr TRect kRightButton = {524, 132, 616, 173};
  static constexpr TRect kLowerButton = {446, 292, 538, 333};

  // At (230, 14), 522 x 480, on "LabaForm"; the cell pictures from the own
  // character's prize layout.
  TSivo_Laba();
  ~TSivo_Laba() override;

  // The picture name of a prize cell.
  static std::string LabaCellPictureName(uint16_t ItemId);
  // Screen position of cell 1..22.
  static TPoint CellPlace(int32_t Cell);

  // Focus and modality.
  void Open();
  // Request 0x31 0x42, then the window goes.
  void CloseWindow();
  // Idle without a target: request 0x31 0x40; otherwise nothing.
  void StartClick();
  // The server's draw: the light runs to the first cell holding ItemId; no
  // such cell changes nothing.
  void StartSpin(uint16_t ItemId);
  // The server's double-or-nothing result: the light between the buttons.
  void StartGamble(uint8_t Result);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Stopped on the prize: a side button is chosen and, with a prize to
  // stake, offered in the double-or-nothing question; the lower button takes
  // the prize.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FState = 0;  // 0 idle, 1 running, 2 stopped, 3 double-or-nothing light
  uint8_t FLightCell = 1;
  uint8_t FTargetCell = 0;
  uint8_t FChoice = 0;  // 0 none, 1 left button, 2 right button
  uint8_t FGambleResult = 0;
  uint8_t FMultiplier = 1;
  uint8_t FGambleLight = 1;
  uint32_t FLastStepTime = 0;
  uint32_t FStartTime = 0;
  uint8_t FShown = 1;  // 0 while the double-or-nothing question is open
  std::array<int32_t, kCells> FCellPictures{};
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FStartButton = nullptr;

 private:
  void SettleGamble();
  void DrawButtons();
  uint16_t CellPrize(int32_t Cell) const;
  std::array<int32_t, 3> FButtonStrips{};  // LabaB1, LabaB2, LabaB3
  int32_t FLightPicture = -1;
  int32_t FGambleLightPicture = -1;
  int32_t FDecoration = -1;
};

// The machine; none while it is closed.
inline TSivo_Laba* vr_SivoLaba = nullptr;

// The server opens the machine: made and registered when closed, then opened.
TSivo_Laba& OpenSivoLaba();
