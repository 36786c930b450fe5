#pragma once
// Catch the falling people (stage mini-games 14, 47, 48, 52 and 60, levels 0
// to 4): thirty figures fall one after another in five lanes over a 640 x 480
// field at (80, 10); the player walks a catcher along the bottom with the
// mouse or the arrow keys. The game ends when all 30 were dealt with, when
// too many were missed or (level 1) when the own character can carry no
// more; 28 or more caught succeed (result 1). All rules run in the drawing,
// once per frame; screen coordinates.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vq_time.h"
#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TVQ_CatchManHandle : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::KeyDown;
  using TStageGame::MouseDown;

  static constexpr int32_t kPeople = 30;
  // Person states.
  static constexpr uint8_t kFalling = 0, kCaught = 1, kLying = 2, kGone = 3;
  // Catcher poses.
  static constexpr uint8_t kWalkLeft = 0, kStanding = 1, kWalkRight = 2, kCatching = 3;

  struct TPerson {
    uint8_t Lane = 0;   // 1..5
    uint8_t Speed = 0;  // 1..3
    int32_t X = 0, Y = 0;
    uint8_t State = kFalling;
    TvqTime AnimTimer, LyingTimer;
    int32_t Frame = 0;  // 0..3 falling, 4 caught, 5 lying
  };

  // Args: the level, 0..4.
  explicit TVQ_CatchManHandle(std::vector<int32_t> Args = {});
  ~TVQ_CatchManHandle() override;

  // The rules and the drawing of one frame.
  void Draw() override;
  // A press in the strip along the bottom sets where the catcher walks to.
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  // Left and Right move the catcher's goal by 50 pixels.
  void KeyDown(uint16_t& Key) override;
  // The next figure starts; after the 30th the end is watched for.
  void SpawnPerson();

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 11> FCatcherPics;
  uint8_t FPose = kStanding;
  int32_t FFrame = 1;
  int32_t FX = 300, FY = 320;
  TvqTime FAnimTimer, FStepTimer, FSpawnTimer, FCatchTimer;
  int32_t FTargetX = 300;
  int32_t FSpawned = 0;
  int32_t FCaught = 0;
  std::array<TPerson, kPeople> FPeople;
  uint8_t FFinished = 0;
  uint32_t FFinishTime = 0;
  int32_t FMisses = 0;
  uint8_t FLevel = 0;
  uint8_t FMissLimit = 3;
  int32_t FCatcherH = 0, FCatcherW = 0;
  int32_t FPersonW = 0, FPersonH = 0;
  // The six pictures of a figure (0..3 falling, 4 caught, 5 lying); every
  // figure of the level draws the same ones.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FPersonPics;

 private:
  void StepPerson(TPerson& P);
  void StepCatcher();
  void SetTarget(int32_t X);
  void Finish();
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TVQ_CatchManHandle* vr_CatchMan = nullptr;
