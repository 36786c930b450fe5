#pragma once
// The zodiac guessing: the choice window where the player registers a guess
// among the twelve animals, and the band at the top of the screen that shows
// the server's draw (three seconds of spinning ball, three of the animal).
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_Label;
class TPell_Scroll2;

// The twelve animal texts (GBK), 1-based.
const std::string& ZodiacText(int32_t Animal);

// A window that closes itself (OnClose) 250 ms after a close request.
class TPell_CloseForm : public Tvr_Form {
 public:
  void RequestClose();
  void Paint(Tvr_MenuHandler& Manager) override;

  bool FClosing = false;
  uint32_t FCloseTick = 0;
  TNotifyEvent OnClose;
};

class TPell_SelBallForm : public TPell_CloseForm {
 public:
  static constexpr int32_t kRows = 8;

  TPell_SelBallForm();
  ~TPell_SelBallForm() override;

  void ShowModal();
  void Choose();
  void CloseWindow();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  Tvr_Label* FCaption = nullptr;
  TPell_Scroll2* FScroll = nullptr;
  int32_t FSelected = -1;
  int32_t FHover = -1;
  int32_t FBackground = -1;
};

class TPell_BallForm : public Tvr_Form {
 public:
  static constexpr uint32_t kSpinMs = 3000, kRevealMs = 3000;
  static constexpr uint16_t kPrizeItem = 37915;

  TPell_BallForm();

  void StartDraw(uint8_t Animal);
  void Reveal();
  void Close();

  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FBand = -1, FSpinBall = -1, FDoneBall = -1;
  int32_t FBallPicture = -1;
  int32_t FAnimalPicture = -1;
  uint8_t FAnimal = 0;
  uint32_t FSpinTick = 0;
  uint32_t FRevealTick = 0;
};

// The choice window, none while closed; the draw band, kept once made.
inline TPell_SelBallForm* vr_PellSelBallForm = nullptr;
inline TPell_BallForm* vr_PellBallForm = nullptr;
