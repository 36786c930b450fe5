#pragma once
// The dice tables: the single-player table (26 betting areas, three dice
// under a cup) and, in vq_multi_dice_handle.h, the group table. Both cover
// the whole screen in scene kind 4; the scene controller's dice kind picks
// the one that draws and takes the mouse. Every outcome comes from the
// server: the client lays the bets, sends them and shows the answer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/vq_time.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

// The table's HUD: the six bar buttons and the notice strip, queued hidden
// while a dice table runs and shown again when it ends.
void DiceTableShowChrome(bool Show);
// The background of a dice table: the JPEG entry decoded as 24-bit rows and
// converted into an 800 x 600 picture; nullptr when it cannot be read.
std::unique_ptr<Tvr_PlainPic> LoadDiceBackground(const std::string& Archive, const std::string& Entry);
// A text blinking 1500 ms shown, 500 ms hidden: Due answers whether it is
// drawn in this frame.
struct TDiceBlink {
  TvqTime A, B;
  bool Due();
};
// A button of a dice table: rectangle, pressed flag, two sprites.
struct TDiceButton {
  TRect Rect{};
  uint8_t Pressed = 0;
  std::unique_ptr<Tvr_Mem8bit> Normal, Down;
  bool Holds(int32_t X, int32_t Y) const;
  void Draw() const;
};

struct DiceBetArea {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Hover = 0;
  int32_t Odds = 0;
  int32_t Bet = 0;
  bool Holds(int32_t X, int32_t Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
};

class TVQ_DiceHandle {
 public:
  static constexpr int32_t kAreas = 26;
  static constexpr int32_t kMaxBet = 10000;
  // The phases: shaking, betting, revealing the dice, asking for another throw.
  enum : uint8_t { phShaking = 0, phBetting = 1, phRevealing = 2, phAsking = 3 };

  TVQ_DiceHandle();
  ~TVQ_DiceHandle();
  TVQ_DiceHandle(const TVQ_DiceHandle&) = delete;
  TVQ_DiceHandle& operator=(const TVQ_DiceHandle&) = delete;

  void Draw();
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y);
  void OnBetAmount(bool OK, int32_t Value);
  void OnPlayAgain(bool OK, int32_t Tag);
  void NewThrow();
  // Message 155: the three dice and the own money after the throw.
  void ApplyThrow(int32_t Die1, int32_t Die2, int32_t Die3, int32_t Money);
  // "你赢了"/"你输了" with the amount and "元".
  std::string ResultText() const;

  // After an input hook or an answer: a table the player left is freed here,
  // once its own code has returned.
  static void ReleaseIfLeft(TVQ_DiceHandle* Game);

  std::unique_ptr<Tvr_PlainPic> FBackground;
  std::array<DiceBetArea, kAreas> FAreas{};
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FFaces;
  std::unique_ptr<Tvr_Mem8bit> FCup, FCupBase, FChip;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FShakeFrames;
  TDiceButton FThrowButton, FRepeatButton, FLeaveButton;
  TvqTime FStepTimer, FResultTimer;
  TDiceBlink FBlink;
  int32_t FCupValue = 0;
  int32_t FCycleCount = 0;
  uint8_t FCupOn = 1;
  int32_t FMouseX = 0, FMouseY = 0;
  int32_t FSelectedArea = 0;
  uint8_t FPromptOpen = 0;
  std::array<int32_t, kAreas> FLastBets{};
  uint8_t FBetsChanged = 0;
  uint8_t FPhase = phShaking;
  uint8_t FKeptSceneKind = 0;
  std::array<int32_t, 3> FDice{1, 1, 1};
  int32_t FNetResult = 0;
  int32_t FTotalBet = 0;
  // Set once the player left; the object is freed by ReleaseIfLeft.
  uint8_t FLeft = 0;
  // The dice-table trigger's pending scene effect is dropped once a game.
  uint8_t FEffectPopped = 0;

 private:
  void Leave(bool GiveBack);
  void PopEffectOnce();
  void Throw();
  void RepeatBets();
  void DrawCupAndDice(bool Dice);
};

// The game's object; none while it does not run.
inline TVQ_DiceHandle* vr_DiceHandle = nullptr;
