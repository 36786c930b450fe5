#pragma once
// The jumper of the stepping-stone game (stage mini-game 4). It walks
// towards the mouse on what it stands on, jumps up and to the left with the
// left button (FJump) or to the right with the right one (FSecond), falls
// when nothing is under its feet and loses its life to the rocks and the
// thorns. Below zero life, or out of the play area at the top or bottom, it
// loses; the end of the field's countdown wins. Coordinates are on the play
// area; the life bar goes onto the screen after the frame's copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;

class TPlayerJump : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  // Placed on the field's stone 0 (the field exists first).
  explicit TPlayerJump(std::vector<int32_t> Args = {});
  ~TPlayerJump() override;

  // The frame's play with the mouse x on the play area.
  void Update(int32_t MouseX) override;
  void Draw() override;
  // The life bar above the head, onto the screen.
  void DrawLifeBar() const;

  // The 17 thorns hanging from the top.
  static const TPoint kThorns[17];

  int32_t FX = 0, FY = 0;
  int32_t FLegX = 0, FLegY = 0;
  uint32_t FLegTick = 0;
  int32_t FOffset = 0;
  int32_t FHalfWidth = 42;
  std::unique_ptr<Tvr_Mem8bit> FSprite;
  uint32_t FHurtTick = 0;
  int32_t FLife = 37;
  uint16_t FFallCounter = 7, FJumpSpeed = 45;
  uint32_t FAnimTick = 0, FEndTick = 0;
  uint16_t FWalkFrame = 1, FStandFrame = 1;
  uint8_t FAirborne = 0, FLost = 0, FPending = 1;
  uint8_t FWalkingLeft = 0, FWalkingRight = 0;
  uint8_t FJump = 0;    // the left button asked for a jump to the left
  uint8_t FSecond = 0;  // the right button asked for a jump to the right

 private:
  void Move(int32_t MouseX);
  void Collide();
  void RestartLeg();
  bool FEndAsked = false;
};

// The jumping game; exists while it runs.
inline TPlayerJump* vr_PlayerJump = nullptr;
