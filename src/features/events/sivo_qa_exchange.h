#pragma once
// The quiz event's prize exchange: fifteen prizes by their point cost, the
// items of the chosen prize with icon, picture and description, and a
// quantity that never costs more than the player's points.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Editor;

inline constexpr int32_t kQuizPrizeCount = 15;
// The cost in points of prizes 0..14; the cost also names the prize in the
// exchange request, so no two are equal.
inline constexpr std::array<uint16_t, kQuizPrizeCount> QuizPrizeCosts = {100,  300,  400,  500,  600,  700,  800, 900,
                                                                         1000, 1100, 1200, 1300, 1500, 1600, 2000};
// Up to six item ids per prize (0 = none).
inline constexpr std::array<std::array<uint16_t, 6>, kQuizPrizeCount> QuizPrizeItems = {{
    {48015, 48014},
    {58518},
    {58519},
    {28055, 28056},
    {31122},
    {58399},
    {44001, 44023, 44169},
    {28176},
    {58182, 63555},
    {28168, 28173},
    {28345},
    {40270},
    {63023},
    {63024},
    {28311},
}};

class Tsivo_QA_Exchange : public Tvr_Form {
 public:
  static constexpr int32_t kLeft = 150, kTop = 60, kWidth = 500, kHeight = 399;
  // The arrows beside the quantity, in screen pixels.
  static constexpr TRect kUpArrow = {320, 420, 331, 431};
  static constexpr TRect kDownArrow = {320, 432, 331, 443};

  // Shown, prize 0, quantity 0 (the editor shows "0").
  Tsivo_QA_Exchange();
  // The global empties with the window.
  ~Tsivo_QA_Exchange() override;

  // Background, prizes, the quantity check, the points line and the arrows.
  void Draw() override;
  // Draw, the chosen prize's items (the one under the mouse, or the first,
  // shown large), the focus on the quantity, the hover, then the controls.
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  void SetScores(uint32_t Right, int32_t Points);
  // Sends the exchange and closes; refused with a notice without a quantity.
  void Exchange();
  // Ends the modality, queues the window to be freed, empties the global.
  void CloseWindow();
  // A prize, or an arrow, under the screen point.
  void ClickAt(int32_t X, int32_t Y);
  // The quantity as the editor holds it, kept within what the points pay.
  void CheckQuantity();
  // The large picture and description of item I (0..5) of the chosen prize.
  void ShowPrizeItem(int32_t I);
  // True when every byte is a digit (also for an empty text).
  static bool IsDigits(const std::string& Text);
  // The box of prize P relative to the window.
  static TRect PrizeRect(int32_t P);

  uint32_t FTotalRight = 0;
  int32_t FTotalPoints = 0;
  uint8_t FPrize = 0;
  uint16_t FQuantity = 0;
  int32_t FTotalCost = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FExchangeButton = nullptr;
  Tvr_Editor* FQuantityEditor = nullptr;
  int32_t FChoicePicture = -1, FChosenPicture = -1;
  int32_t FUpPicture = -1, FDownPicture = -1, FBoxPicture = -1;
};

// The prize exchange window; none while closed.
inline Tsivo_QA_Exchange* vr_SivoQAExchange = nullptr;
