#pragma once
// The shark training (stage mini-game 57): for 30 seconds the own pet shark
// follows the mouse through a shoal while bombs slide in from the left; each
// bomb it touches is reported at once, and the count of them when the time
// is over. A right click makes the shark snap (it neither moves nor counts
// touches meanwhile). The result stays 3 seconds, then the game ends itself.
#include <array>
#include <cstdint>
#include <memory>

#include "features/minigames/stage_game.h"
#include "features/tablegames/pell_game_unit.h"

class TPell_Ani;
class TPell_Num;
class Tvr_Mem8bit;

class TPell_TrainShark : public TStageGame, public TPell_UnitOwner {
 public:
  static constexpr int32_t kBombs = 40, kBombW = 28, kBombH = 25, kSharkW = 123, kSharkH = 50;
  static constexpr uint32_t kResultMs = 3000;

  using TStageGame::Draw;
  using TStageGame::MouseDown;
  using TStageGame::Update;

  TPell_TrainShark();
  ~TPell_TrainShark() override;

  void Update() override;
  void Draw(Tvr_MenuHandler* Manager) override;
  // The host passes the right button only.
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  void EndTraining();
  void EatDone();
  bool TouchesShark(const TPell_GameUnit& Bomb) const;
  void SpawnBombs();
  bool BombPlaceTaken(int32_t Index, int32_t X, int32_t Y, int32_t Wanted) const;
  // Bomb 1..40.
  TPell_GameUnit& Bomb(int32_t Index) { return *FBombs[static_cast<size_t>(Index - 1)]; }

  std::unique_ptr<Tvr_Mem8bit> FFramePic;
  int32_t FLeft = 85, FTop = 0, FWidth = 630, FHeight = 470;
  uint8_t FOver = 0;
  uint32_t FEndTime = 0;
  std::unique_ptr<TPell_GameUnit> FShoal;
  std::unique_ptr<TPell_GameUnit> FShark;
  std::unique_ptr<TPell_Ani> FEatAni;  // none for a shark of no known colour
  std::array<std::unique_ptr<TPell_GameUnit>, kBombs> FBombs;
  int32_t FActiveBombs = 0;
  std::unique_ptr<TPell_Num> FCountdown;
  uint8_t FEating = 0;
  uint8_t FFinished = 0;
  int32_t FHits = 0;
};

// The game's object; none while it does not run.
inline TPell_TrainShark* vr_TrainShark = nullptr;
