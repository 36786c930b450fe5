#pragma once
// Catch the falling fruit (stage mini-games 12 and 54): fruit and a harmful
// item fall over a 640 x 480 field at (80, 0); a click sends the basket
// carrier (Role) along the bottom. A fruit caught scores 1, the harmful item
// costs 5 (the score never goes below 0). The game ends the moment the 60th
// fruit is released; the score is the result. The rules run on the host's
// tick in their own millisecond steps; screen coordinates.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

// The basket carrier.
class Role {
 public:
  static constexpr int32_t kMinX = 140, kMaxX = 660;
  // One step towards the target: walks 15 pixels, stands within 10.
  void Step();
  // 1 standing, 2 walking; a switch restarts the walk frame.
  void SetMode(int32_t Mode);
  // Where its cell is drawn.
  TPoint DrawPos() const { return TPoint{X - 60, Y - 55}; }
  // Its cell of the sheet.
  TRect FrameRect() const;

  int32_t X = 400, Y = 405;
  int32_t Mode = 1;       // 1 standing, 2 walking
  int32_t Direction = 0;  // 1 right, -1 left, 0 none
  int32_t WalkFrame = 0;  // 0..3
  int32_t TargetX = 400;
  int32_t Mood = -1;       // -1 none, 1 hurt, 2 pleased
  int32_t MoodFrame = -1;  // -1 none, else 0..2
};

// What a kind does when caught or dropped: Kind, 0 and -1 for a fruit, 1
// for the harmful item.
struct TFruitKind {
  int32_t Kind = 0;
  int32_t Unused = 0;
  int32_t Effect = -1;
};
TFruitKind FruitKindInfo(int32_t Kind);

class CFruit : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDownAt;
  using TStageGame::Update;

  static constexpr int32_t kSlots = 20, kHarmful = 5, kLastFruit = 60;
  struct TSlot {
    int32_t State = -1;  // -1 free, 1 falling
    int32_t Kind = -1;   // 0..4 fruit, 5 the harmful item
    int32_t X = 0, Y = 0;  // the centre
  };

  explicit CFruit(std::vector<int32_t> Args = {});
  ~CFruit() override;

  // The four timed steps: fall, release, carrier, mood.
  void Update() override;
  void Draw() override;
  // Sends the carrier to X, held between 140 and 660.
  void MouseDownAt(int32_t X, int32_t Y) override;

  void SpawnFruit();
  void FallStep();
  void CheckCatch();

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FSheet;
  std::array<TSlot, kSlots> FSlots;
  Role FRole;
  int32_t FDropX = 0, FDropY = 0;  // (0, 0): none
  int32_t FReleased = 0;           // fruit (not the harmful item) released
  int32_t FScore = 0;              // never below 0; the result
  // When each timed step last ran; 0 at the start, so a new game's first
  // steps run at once.
  uint32_t FFallTime = 0, FReleaseTime = 0, FRoleTime = 0, FMoodTime = 0;

 private:
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline CFruit* vr_Fruit = nullptr;
