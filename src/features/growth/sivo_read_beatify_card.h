#pragma once
// The greeting card: a card picture with one of six greetings, drawn when
// the card is made, and a signature. Any left click closes it.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TSivo_ReadBeatifyCard : public Tvr_Form {
 public:
  static constexpr int32_t kCards = 6;
  static constexpr int32_t kLines = 7;

  // At (250, 140), 376 x 251 on "Beatify"; the greeting drawn from the
  // game's random source.
  TSivo_ReadBeatifyCard();
  ~TSivo_ReadBeatifyCard() override;

  // Line L (1..7) of card C (1..6), GBK; empty lines keep their place.
  static std::string GreetingLine(int32_t C, int32_t L);

  // Focus and modality.
  void ShowWindow();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Anywhere on the card: it goes, nothing is sent.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint8_t FCardNo = 1;
};

// The window; none while no card is shown.
inline TSivo_ReadBeatifyCard* vr_ReadBeatifyCard = nullptr;
