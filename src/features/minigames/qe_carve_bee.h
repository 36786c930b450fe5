#pragma once
// The needle tattoo (stage mini-games 9 and 19): the player drags a golden
// needle along the outline of a tattoo, touching six checkpoints, within 5
// minutes. Leaving the outline, or touching one of three flying bees (game
// 9) or, in the second mode (game 19), a crawling snake, centipede or
// spider, freezes the needle; after more than 50 frames so a life is lost
// and the needle returns to the last checkpoint reached. Five lives. The
// host moves the needle with the mouse and reads the state at the end: 88
// is success. All points are on the 800 x 600 back picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"
#include "resources/mem8bit.h"

class Tvr_PlainPic;

// The golden needle: its point is at (X, Y); the host grabs it by its grab
// rectangle.
class Tqe_Needle {
 public:
  Tqe_Needle();
  ~Tqe_Needle();
  Tqe_Needle(const Tqe_Needle&) = delete;
  Tqe_Needle& operator=(const Tqe_Needle&) = delete;
  void MoveTo(int32_t X, int32_t Y);

  std::unique_ptr<Tvr_Mem8bit> FPicture;  // "Bee4"
  int32_t FX = 0, FY = 250;
  TRect FGrabRect{51, 287, 59, 295};
};

// A crawling creature of the second mode: 1 snake, 2 centipede, 3 spider.
// Its sheet holds four frames side by side and eight direction rows.
class Tqe_Insect : public Tvr_Mem8bit {
 public:
  explicit Tqe_Insect(uint8_t Kind);
  // Moves it to (X, Y) facing Direction; its body follows.
  void Place(int32_t X, int32_t Y, uint8_t Direction);
  // The needle point (X, Y) touches it.
  bool HitTest(int32_t X, int32_t Y) const;
  void DrawOn(Tvr_PlainPic& Target);

  uint8_t FKind = 1;
  uint8_t FShape = 0;  // 0 a long body, 1 a box
  int32_t FX = 0, FY = 0;
  uint8_t FDirection = 0;
  TRect FSource{};
  TRect FSpiderBox{};
  TRect FBody[7] = {};
  uint32_t FFrameTick = 0;
  uint16_t FFrameInterval = 300;
  uint8_t FFrame = 1;
  uint8_t FActive = 0;
  bool FLoaded = false;
};

class Tqe_CarveBee : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  static const TRect kTrack[69];
  static const TRect kCheckpoints[6];
  static const TPoint kReturnPoints[6];
  static const TPoint kLabelAt[6];

  explicit Tqe_CarveBee(std::vector<int32_t> Args = {});
  ~Tqe_CarveBee() override;

  void Update() override;
  void Draw() override;

  // The needle goes back to the last checkpoint reached (a life lost).
  void ReturnNeedle();
  void MoveBees();
  void MoveInsects();

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FBee1, FBee2, FBee3, FBeeWord, FBee5, FBee6;
  uint8_t FStatusFrame = 0;
  uint32_t FStatusTick = 0;
  uint16_t FStatusInterval = 150;
  uint8_t FWingCounter = 0;
  uint32_t FWingTick = 0;
  int32_t FBeeX[3] = {}, FBeeY[3] = {-20, -5, 70}, FPhase[3] = {};
  int32_t FPathOffset[3] = {};
  TRect FSting[3] = {};
  int32_t FFlyX = 655, FFlyY = 355;
  uint8_t FEnding = 0;
  uint32_t FEndTick = 0;
  int32_t FErrorFrames = 0;
  uint8_t FLives = 5;
  // Written by the host.
  int32_t FTargetX = 0, FTargetY = 0;
  uint8_t FGrabbed = 0;
  int32_t FGrabOffsetX = 0, FGrabOffsetY = 0;
  uint8_t FReached[6] = {};
  uint8_t FState = 0;  // 0 on the track, 1 off, 2 stung, 4 on a checkpoint, 77 failed, 88 done, 99 time up
  uint32_t FEndTime = 0;
  int32_t FRemaining = 300;
  int32_t FSoundFrames = 0;
  uint8_t FHit = 0;
  std::string FHitText;
  std::vector<TRect> FTrack;
  TRect FCheckRects[6] = {};
  std::unique_ptr<Tqe_Insect> FInsects[3];
  int32_t FInsectX[3] = {}, FInsectY[3] = {-20, -5, 70};
  uint8_t FSecondMode = 0;
  std::unique_ptr<Tqe_Needle> FNeedle;

 private:
  void DrawBee(int32_t X, int32_t Y, uint8_t Direction, int32_t Wing);
  void StatusBox(bool ErrorTexts);
  void StatusBee(int32_t X, int32_t Y);
  void FlyAway(int32_t Step, uint16_t Interval);
  void StartEnding();
  void StateSound();
  bool FEndAsked = false;
};

// The needle of the running game; none while it does not run.
inline Tqe_Needle* vr_Needle = nullptr;

// The game's object; none while it does not run.
inline Tqe_CarveBee* vr_CarveBee = nullptr;
