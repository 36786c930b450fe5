#pragma once
// The poison cauldron (stage mini-games 7 and 49): five creatures live in
// five holes; in waves one to four of them run to another hole. The player
// grabs a running creature with the mouse and lets it go over the cauldron:
// only the wanted one (shown beside the cauldron) drops in and scores its
// number; any other is set down where it was let go and runs on. The game
// lasts 60 seconds and the points are the result. Points are on the play
// area; the host writes the press and release points and hides the cursor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class TMarn_Number;
class Tvr_Mem8bit;
class Tvr_PlainPic;

struct PoisonCreature {
  int32_t X = 0, Y = 0;  // top-left corner of its 92 x 60 frame
  int32_t DrawnY = 0;    // creature 0 hops around Y
  int32_t LegStartX = 0, LegStartY = 0;
  uint32_t LegTime = 0;
  int16_t OffsetX = 46, OffsetY = 30;
  int16_t HoleX = 0, HoleY = 0;
  uint8_t Hole = 1, NextHole = 1;
  int32_t TargetX = 0, TargetY = 0;
  uint16_t Speed = 40;
  uint8_t Id = 1;  // index + 1: also its points
  uint8_t Resting = 1, InCauldron = 0, Held = 0;
  uint8_t Paused = 0;  // creature 0: landed
  uint32_t PauseStart = 0;
  uint8_t Rising = 1, Falling = 0;
  uint8_t FacingLeft = 0, FacingRight = 0;
};

class TPoison : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  static constexpr uint16_t kNoneHeld = 7;
  static const TRect kCauldronBox;

  explicit TPoison(std::vector<int32_t> Args = {});
  ~TPoison() override;

  // The frame's play, with the mouse on the play area.
  void Update(int32_t MouseX, int32_t MouseY) override;
  void Draw(int32_t MouseX, int32_t MouseY) override;

  void NewWave();
  void NewWanted();
  void ChooseNextHole(PoisonCreature& C);
  void MoveCreature(int32_t I);
  // The pending press lies on creature I's body.
  bool TryGrab(int32_t I) const;
  // The release lies over the cauldron and creature I is the wanted one.
  bool TryDrop(int32_t I) const;
  static bool IsPausePoint(uint8_t From, uint8_t To, int32_t X, int32_t Y);
  void DrawWanted();
  void AnimateCauldron();
  void DrawCreature0();
  void DrawCreature1();
  void DrawCreature2();
  void DrawCreature3();
  void DrawCreature4();
  static int16_t HoleX(int32_t Hole);
  static int16_t HoleY(int32_t Hole);
  static uint16_t CreatureSpeed(int32_t I);
  // Creature I's body box at its drawn place.
  TRect BodyRect(int32_t I) const;
  bool IsMember(int32_t I) const;

  std::unique_ptr<Tvr_PlainPic> FBack;
  uint16_t FTotal = 0;
  uint8_t FWaveSize = 1, FFinished = 0;
  uint8_t FWanted = 0;
  std::string FMembers;
  int32_t FSecondsLeft = 60;
  uint16_t FWalkFrame = 1, FCauldronFrame = 0;
  uint16_t FHeldIndex = 0;
  int16_t FHandState = 1;  // 1 open, 2 empty grab, 3 holding
  uint16_t FHandCounter = 0;
  uint16_t FHopSpeed = 40;
  uint32_t FWalkTick = 0, FCountTick = 0, FTakeOffTick = 0, FCauldronTick = 0, FHandTick = 0, FTimeOutTick = 0;
  uint8_t FGrabbedThisTick = 0, FHolding = 0;
  std::unique_ptr<Tvr_Mem8bit> FCreaturePic, FDecorPic, FCauldronPic, FHandPic, FUDFrame, FLRFrame;
  std::vector<PoisonCreature> FCreatures;
  // Written by the host, on the play area; 0 is none.
  int32_t FPressX = 0, FPressY = 0;
  int32_t FReleaseX = 0, FReleaseY = 0;
  uint8_t FPressed = 0;
  std::unique_ptr<TMarn_Number> FBoard;

 private:
  // C rests in the hole it was heading for.
  void SettleAtNextHole(PoisonCreature& C);
  void DrawWalker(int32_t I);
  void DrawFrame(int32_t X, int32_t Y, int32_t Column, int32_t Row);
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TPoison* vr_Poison = nullptr;
