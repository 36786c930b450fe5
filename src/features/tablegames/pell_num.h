#pragma once
// The two-digit countdown of the hall's card, tile and shark tables, drawn
// with the large digits of "Str_Num". The owner runs Update every frame and
// Paint in its drawing; the expiry handler fires once, when the value
// reaches 0. An owner stops the countdown by clearing FRunning (no handler
// call) and reads the seconds left from FValue.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/geometry.h"

class Tvr_MenuHandler;
class Tvr_Mem8bit;

class TPell_Num {
 public:
  static constexpr int32_t kDigitSize = 55;

  // Kind 0 takes off the whole seconds elapsed, kind 1 one second per check.
  explicit TPell_Num(uint8_t AKind);
  ~TPell_Num();
  TPell_Num(const TPell_Num&) = delete;
  TPell_Num& operator=(const TPell_Num&) = delete;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  void Start(int32_t Seconds);
  void Update();
  // While running: Draw.
  void Paint(Tvr_MenuHandler& Manager);
  // Values 1..99: two digits left of X, or one digit centred at X - 27.
  void Draw();

  uint16_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  uint8_t FKind = 0;
  std::unique_ptr<Tvr_Mem8bit> FDigits;
  std::array<TRect, 10> FDigitRects{};
  uint32_t FStartTick = 0;
  int32_t FValue = 0;
  std::function<void()> OnExpire;
  uint8_t FRunning = 0;
};
