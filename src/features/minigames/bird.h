#pragma once
// Catch the birds (stage mini-games 5, 25 and 64): birds fly across a meadow;
// a press on a bird grabs it, a release in the blinking one of four cages
// catches it. More birds join as the visible ones are caught. All must be
// caught within 60 seconds (after a three-second introduction); the result
// is the bird count on success and 0 on failure. Points are relative to the
// play area; the host writes the press and release points and switches the
// hand cursors (16 open, 17 closed, 18 holding a bird).
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class TMarn_Number;
class Tvr_Mem8bit;
class Tvr_PlainPic;

struct GrabBird {
  int32_t X = 0, Y = 0;  // top-left corner of the 60 x 58 frame
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t DX = 0, DY = 0;  // target minus leg start
  uint8_t Caught = 0, Held = 0;
  uint8_t Heading = 3;  // 1 dx > 0, 2 dx < 0, 3 dx = 0
  uint32_t LegTick = 0;
};

// The bird table: the host sizes it to the bird count before it makes the
// game and empties it after the game.
inline std::vector<GrabBird> vr_GrabBirds;

class TBird : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  static const TRect kCageDrop[4];
  static const TPoint kCageAt[4];

  // Args: the level, 1..5. Places the birds of vr_GrabBirds.
  explicit TBird(std::vector<int32_t> Args = {});
  ~TBird() override;

  // The frame's play with the mouse on the play area.
  void Update(int32_t MouseX, int32_t MouseY) override;
  void Draw() override;

  // The press point lies on bird I's body.
  bool TryGrab(size_t I) const;
  // The release point lies in the blinking cage.
  bool TryCage() const;
  void DrawCages();
  // A new leg towards a random target from where the bird is now.
  void NewLeg(GrabBird& Bird) const;

  int32_t FSpeed = 8;
  uint16_t FSoundPeriod = 7;
  std::unique_ptr<Tvr_PlainPic> FBack;
  uint32_t FWingTick = 0, FCountTick = 0, FBlinkTick = 0, FEndTick = 0;
  uint8_t FWingFrame = 1, FBlinkFrame = 1;
  int32_t FSecondsLeft = 63;
  int32_t FBirdsLeft = 0;
  int32_t FVisible = 0;
  uint16_t FBlinkCage = 1;  // 1..4
  std::unique_ptr<Tvr_Mem8bit> FBirdPic, FCagePic;
  uint8_t FGrabbed = 0, FResultPending = 1;
  // Written by the host; 0 is none.
  int32_t FAimX = 0, FAimY = 0;          // where the press aimed, in the play area
  int32_t FReleaseX = 0, FReleaseY = 0;  // where the button was let go
  std::unique_ptr<TMarn_Number> FBoard;

 private:
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TBird* vr_Bird = nullptr;
