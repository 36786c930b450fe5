#pragma once
// Catch the bees (stage mini-game 13): for 60 seconds up to five bees fly
// about a 640 x 480 field at (80, 0); a press grabs one, a release on the
// marked one of three flowers delivers it (the delivered count is the
// result). The screen cursor shows the state of play: kind 19 empty hand,
// 20 a missed grab, 21 holding a bee. The rules run on the host's tick in
// their own millisecond steps; screen coordinates.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class CBee : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDownAt;
  using TStageGame::MouseUpAt;
  using TStageGame::Update;

  static constexpr int32_t kBees = 5;
  static constexpr int32_t kEmptyHand = 19, kMissed = 20, kHolding = 21;
  struct TBeeSlot {
    int32_t State = -1;  // -1 free, 1 flying
    int32_t X = 0, Y = 0;
    int32_t Direction = 1;  // 1 right, -1 left
    int32_t TargetX = 0, TargetY = 0;
  };
  static constexpr std::array<TPoint, 3> kFlowers{{{210, 86}, {400, 86}, {600, 86}}};

  // Loads the pictures and the three cursors and shows the empty hand.
  explicit CBee(std::vector<int32_t> Args = {});
  // The screen cursor returns to the arrow.
  ~CBee() override;

  // The timed steps: wings, moves, the seconds.
  void Update() override;
  void Draw() override;
  // The grab, while the empty hand shows.
  void MouseDownAt(int32_t X, int32_t Y) override;
  // The drop.
  void MouseUpAt(int32_t X, int32_t Y) override;

  void SpawnBee();
  void MoveBees();
  void CheckTarget(TBeeSlot& Bee);
  // 1 when a flying bee within 12 pixels of (X, Y) was taken, else -1.
  int32_t HitBee(int32_t X, int32_t Y);
  // The cursor kind the game shows.
  int32_t CursorKind() const { return FCursorKind; }

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FSheet;
  std::array<TBeeSlot, kBees> FBees;
  int32_t FMarked = 0;       // 0..2
  int32_t FFlowerFrame = 0;  // 0, 1
  int32_t FDelivered = 0;    // the result
  int32_t FCountdown = 60;   // seconds left
  // When each timed step last ran; 0 at the start, so a new game's first
  // steps run at once.
  uint32_t FWingTime = 0, FMoveTime = 0, FSecondTime = 0;
  int32_t FArt = 0;  // the martial art the game trains

 private:
  void ShowCursor(int32_t Kind);
  int32_t FCursorKind = kEmptyHand;
  bool FEndAsked = false;
};

// A random point of the bees' field.
TPoint RandomBeePoint();

// The game's object; none while it does not run.
inline CBee* vr_Bee = nullptr;
