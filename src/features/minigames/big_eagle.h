#pragma once
// The eagle-flight game (stage mini-game 8): a rider climbs out of a valley
// by leaping from eagle to eagle. Three eagles fly back and forth at three
// heights; a left press makes the rider leap straight up and he lands on the
// back of a higher eagle he meets. Reaching the top eagle clears a stage:
// the view climbs and the eagles move down one level. A fall past the bottom
// costs one of ten lives. Nine stages bring the final flight; the game lasts
// 121 seconds and the result is the stages cleared. Coordinates are on the
// play area.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

struct FlyingEagle {
  int32_t X = 0, Y = 0;  // top-left corner of its 160 x 160 frame
  uint8_t Type = 1;      // 1..9
  uint32_t DrawTick = 0, MoveTick = 0;
  uint16_t Speed = 0;
  int16_t LeftTurn = -10, RightTurn = 480;
  uint8_t Ridden = 0, FlyingLeft = 0, FlyingRight = 1;
};

class TBigEagle : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  explicit TBigEagle(std::vector<int32_t> Args = {});
  ~TBigEagle() override;

  void Update() override;
  void Draw() override;
  // The host's left press: a leap when the rider stands on his eagle.
  void RequestLeap();
  void DrawEagles();
  void DrawRider();
  void StageShift();
  // Eagle From's place, flight and ticks into eagle To (the type stays).
  void CopyEagle(const FlyingEagle& From, FlyingEagle& To);
  void FinalFlight();
  // The eagle types of the current stage.
  void SetStageTypes();
  static void SetTypeValues(FlyingEagle& E);

  std::array<std::unique_ptr<Tvr_PlainPic>, 3> FBacks;
  uint8_t FScrollSpeed = 18, FRiderFrame = 1, FWingFrame = 1;
  uint32_t FWingTick = 0, FEndTick = 0, FRiderTick = 0, FShiftTick = 0, FCountTick = 0;
  int32_t FSplit = 480, FScrolled = 0;
  uint8_t FPhase = 1;
  uint8_t FWon = 0, FLost = 0;
  uint8_t FLives = 10;
  int32_t FRiderX = 295, FRiderY = 350;
  uint8_t FFacingLeft = 0, FFacingRight = 1;
  int16_t FSecondsLeft = 121;
  std::unique_ptr<Tvr_Mem8bit> FEaglePic, FManPic;
  std::unique_ptr<TStageFrameStrips> FStrips;
  uint8_t FShifting = 0, FLeaping = 0, FLeapRequested = 0, FFalling = 0;
  uint8_t FStage = 1;        // 1, 3, 5 ... 19
  uint8_t FRiderState = 1;   // 1 riding, 2 leaping, 3 falling, 0 just fallen, 4 waiting
  uint32_t FLeapTick = 0;
  std::string FStageDigits = "146752689624476924668";
  std::vector<FlyingEagle> FEagles;  // low, middle, top and room for the shift

 private:
  void MoveEagle(size_t I);
  void DrawEagle(size_t I);
  void Ride(size_t I);
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TBigEagle* vr_BigEagle = nullptr;
