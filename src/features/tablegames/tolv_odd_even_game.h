#pragma once
// The odd-or-even game (stage mini-game 21): the player chooses odd or even,
// throws two dice and wins when the parity of their sum is the choice. The
// outcome goes to the map event that started the game; nothing is sent
// during play. The whole game runs in the drawing; presses come on the
// screen. The leave button (or 3 seconds after the result) leaves the table.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vq_time.h"
#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class Ttolv_OddEvenGame : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDown;

  static constexpr TRect kOddRect{150, 80, 220, 125};
  static constexpr TRect kEvenRect{150, 150, 220, 195};

  explicit Ttolv_OddEvenGame(std::vector<int32_t> Args = {});
  ~Ttolv_OddEvenGame() override;

  void Draw() override;
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  // 1 when the sum of the two faces is even.
  uint8_t SumIsEven() const;

  std::unique_ptr<Tvr_PlainPic> FBackground;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FDice;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 13> FThrowFrames;
  TvqTime FThrowTimer;
  int32_t FFrame = 0, FFrameCount = 0;
  uint8_t FThrowAsked = 0;
  int32_t FDie1 = 0, FDie2 = 0;
  int32_t FOddPic = -1, FOddOnPic = -1, FEvenPic = -1, FEvenOnPic = -1;
  uint8_t FOddOn = 0, FEvenOn = 0;
  uint8_t FGuess = 0, FGuessMade = 0;
  uint8_t FRolling = 0;
  uint32_t FResultTime = 0;
  uint8_t FResultShown = 0;
  uint8_t FLeaveAsked = 0;
  TRect FThrowRect{200, 420, 338, 463};
  uint8_t FThrowDown = 0;
  std::unique_ptr<Tvr_Mem8bit> FThrowPic, FThrowDownPic;
  TRect FLeaveRect{480, 420, 618, 463};
  uint8_t FLeaveDown = 0;
  std::unique_ptr<Tvr_Mem8bit> FLeavePic, FLeaveDownPic;

 private:
  void Leave();
  bool FLeft = false;
};

// The game's object; none while it does not run.
inline Ttolv_OddEvenGame* vr_OddEvenGame = nullptr;
