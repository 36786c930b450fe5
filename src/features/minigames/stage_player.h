#pragma once
// The figure of the dodge-the-arrows game (stage mini-game 3). The player
// steers it with the mouse inside the lower-right part of the field, below
// the line y = 570 - 3x/4; an arrow tip inside its body loses the game, the
// end of the countdown (TEnemyFight) wins it. Points are on the play area.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;

class TPlayer : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  explicit TPlayer(std::vector<int32_t> Args = {});
  ~TPlayer() override;

  // The frame's steering towards the mouse point (TX, TY) on the play area.
  void Update(int32_t TX, int32_t TY) override;
  void Draw() override;
  // Fits a steering target into the figure's room.
  static void LimitTarget(int32_t& TX, int32_t& TY);
  // An arrow tip in the body box loses the game.
  void HitTest();

  int32_t FX = 0, FY = 0, FPrevX = 0, FPrevY = 0;
  int32_t FHotX = 54, FHotY = 72;
  int32_t FDirX = 0, FDirY = 0;
  int32_t FSpeed = 50;
  uint32_t FDrawTick = 0, FWalkTick = 0, FFallTick = 0, FEndTick = 0;
  uint16_t FWalkFrame = 1, FFallFrame = 0;
  uint8_t FHit = 0;
  uint8_t FSoundOn = 1;  // until the outcome's sound
  std::unique_ptr<Tvr_Mem8bit> FSprite;

 private:
  void StepTowards(int32_t TX, int32_t TY);
};

// The game's object; none while it does not run.
inline TPlayer* vr_StagePlayer = nullptr;
