#pragma once
// The field of the stepping-stone game (stage mini-game 4): logs and rocks
// rise slowly from the bottom of the play area and swing from side to side;
// thorns hang from the top. The field holds the background, the countdown
// of 60 seconds and the outcome text; the jumper (TPlayerJump) reads it.
// Coordinates are on the play area.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"

class TMarn_Number;
class Tvr_Mem8bit;
class Tvr_PlainPic;

struct FlyStoneItem {
  int32_t X = 0, Y = 0;
  int32_t X0 = 0, Y0 = 0;  // the starts of the horizontal and vertical legs
  int32_t LeftBound = 0, RightBound = 0, Target = 0;
  int32_t Kind = 1;  // 1 log, 2 rock that throws off, 3 rock, 4 sinking log
  uint16_t RockFrame = 1;
  uint32_t HorizontalTick = 0, VerticalTick = 0, RockFrameTick = 0;
};

class TFlyStone : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  static constexpr size_t kStones = 6;
  // Width, height and foot offset of a stone of Kind (1..4).
  struct TStoneSize {
    int32_t W, H, Foot;
  };
  static TStoneSize SizeOf(int32_t Kind);

  explicit TFlyStone(std::vector<int32_t> Args = {});
  ~TFlyStone() override;

  void Update() override;
  void Draw() override;
  // Stone I comes in anew from below.
  void Respawn(size_t I);
  // The border of the field from the background, over the jumper.
  void DrawBorder() const;

  std::unique_ptr<Tvr_PlainPic> FBack;
  uint32_t FSpawnTick = 0, FCountTick = 0, FSinkTick = 0;
  int32_t FSecondsLeft = 60;
  std::string FKinds = "121131411311311141141211141121";
  int32_t FActive = 1;
  uint16_t FVerticalSpeed = 7, FHorizontalSpeed = 20;
  int32_t FStoneW = 168, FStoneH = 34;  // the stone the jumper's pass tests
  std::vector<FlyStoneItem> FStones;
  uint8_t FSinking = 0;
  std::unique_ptr<Tvr_Mem8bit> FTrunk, FRock1, FRock2, FThorns;
  std::unique_ptr<TMarn_Number> FBoard;

 private:
  void PlaceStone(FlyStoneItem& S, int32_t XRange, uint32_t TargetRange, int32_t Y, uint32_t KindRange);
  void DrawStone(FlyStoneItem& S);
};

// The game's object; none while it does not run.
inline TFlyStone* vr_FlyStone = nullptr;
