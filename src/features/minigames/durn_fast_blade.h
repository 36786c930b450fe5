#pragma once
// The quick-blade duel (stage mini-game 28): a row of eight arrows spins for
// 4 seconds and stops; the player then types the eight arrows with the arrow
// keys within 3 seconds. A complete row lets the player's fighter (right)
// strike, a wrong key or the time running out lets the left fighter strike
// the player. Five good rows win (result 1), five lost lives lose (result 0);
// the game ends itself 3 seconds after the outcome. Screen coordinates, the
// background at the play area's corner; timing on the frame clock.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TDurn_FastBlade : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::KeyDown;
  using TStageGame::Update;

  // The sprites of pic\MarnGame4.mrg, in this order.
  enum TBladeSprite : uint8_t {
    kQKLeft, kQKRight, kQKPStop, kQKNStop, kQKBarr, kQKInBG, kQKIN, kQKOarr,
    kQKPAtck1, kQKPAtck2, kQKNDefe, kQKNAtck1, kQKNAtck2, kQKPDefe, kQKBlood, kBladeSprites
  };

  // Loads "QKBG" of pic\MarnGB3.mrg and the sprites; the first row spins.
  explicit TDurn_FastBlade(std::vector<int32_t> Args = {});
  ~TDurn_FastBlade() override;

  // The frame's rules: spinning, the answer window, strikes, blood, the next
  // row or the end.
  void Update() override;
  void Draw() override;
  // An arrow key (Up 38, Down 40, Left 37, Right 39) while input is taken.
  void KeyDown(uint16_t& Key) override;

  // Eight random arrows (0 up, 1 down, 2 left, 3 right) that spin, unless
  // the duel is decided.
  void NewArrows();
  // The timers: 1 left strike, 2 right strike, 3 answer window, 4 blood,
  // 5 end.
  void RunTimer(int32_t Kind);

  static constexpr int32_t kRowLength = 8;

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::array<std::unique_ptr<Tvr_Mem8bit>, kBladeSprites> FSprites;
  uint8_t FCountdownShown = 0, FTypedShown = 0, FLeftStrike = 0, FInputOn = 0, FRightStrike = 0, FLeftPose2 = 0,
          FRightPose2 = 0, FWaiting = 0, FTimeOut = 0, FBloodShown = 0, FNextRowDue = 0, FEndTimePending = 1;
  int32_t FLives = 5;
  int32_t FSuccesses = 0;
  int32_t FInputPos = 0;
  int32_t FStrikeCount = 0;
  int32_t FOutcome = 0;  // 0 running, 1 won, 2 lost
  uint8_t FEnded = 0;
  std::array<uint8_t, kRowLength> FTarget{};
  uint32_t FSpinTime = 0, FRowStart = 0, FCountTime = 0, FLeftTime = 0, FRightTime = 0, FBloodTime = 0,
           FAnswerStart = 0, FEndTime = 0;
  uint8_t FSpinning = 0;
  std::array<uint8_t, kRowLength> FTyped{};
  float FCountdown = 3.0f;

 private:
  void DrawSprite(TBladeSprite Sprite, int32_t X, int32_t Y);
  void DrawCell(TBladeSprite Sprite, int32_t X, int32_t Y, const TRect& Cell);
  void DrawLeftBar();
  void DrawRightBar();
  void DrawBlood(int32_t X, int32_t Y);
  void StrikeTimer(uint8_t& Strike, uint8_t& Pose2, uint32_t& PoseTime);
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TDurn_FastBlade* vr_FastBlade = nullptr;
