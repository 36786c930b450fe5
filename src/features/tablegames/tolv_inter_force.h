#pragma once
// The inner-force game (stage mini-game 29): six people stand in a row, each
// with an inner-force circle over the head that drains at random; a click on
// a person refills the circle by one step. A circle drained past its last
// frame loses; 60 seconds without that win. Nothing is sent during play;
// the outcome goes to the map event that started the game. The whole game
// runs in the drawing; presses come on the screen.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vq_time.h"
#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

struct Rtolv_ForcePerson {
  TRect Rect;
  int32_t X = 0, Y = 0;
  uint8_t Level = 0;  // 0 a full circle; past 15 the person falls
  std::unique_ptr<Tvr_Mem8bit> StandSprite, GaugeSprite, FallenSprite;
};

class Ttolv_InterForce : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDown;

  explicit Ttolv_InterForce(std::vector<int32_t> Args = {});
  ~Ttolv_InterForce() override;

  void Draw() override;
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  // The random drain since the last step, about one per 60 ms.
  void DrainStep();

  std::unique_ptr<Tvr_PlainPic> FBackground;
  std::array<Rtolv_ForcePerson, 6> FPersons;
  std::unique_ptr<Tvr_Mem8bit> FManSprite, FRoundSprite;
  uint32_t FDrainTime = 0;
  TvqTime FWinTimer;
  uint32_t FFailTime = 0;
  uint8_t FFailed = 0;
  int32_t FFallDX = 15, FFallDY = 10;
  uint32_t FStartTime = 0;
  uint8_t FWon = 0, FStarted = 0;

 private:
  void DrawPeople();
  bool FLeft = false;
};

// The game's object; none while it does not run.
inline Ttolv_InterForce* vr_InterForce = nullptr;
