#pragma once
// Find the fire toad (stage mini-game 15): a figure walks through a field of
// fire on a 64 x 48 grid of 10-pixel cells towards a fire toad while two
// bats fly about. The arrow keys set the walking direction (the figure keeps
// walking), Space or the left button ducks while held. The toad within 120
// seconds succeeds (result 1); three frames on fire, a bat's hit or the time
// running out fail (result 0, with a notice). All rules run in the drawing,
// once per frame; screen coordinates.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TVQ_FireToadHandle : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::KeyDown;
  using TStageGame::MouseDown;

  static constexpr int32_t kColumns = 64, kRows = 48;
  // The fire map, row by row from the top: 'X' fire, 'o' path.
  static const std::array<std::string_view, kRows> kFireRows;

  struct TFireCell {
    uint8_t Safe = 0;
    TRect Rect;
  };
  struct TBat {
    int32_t X = 0, Y = 0;
    TRect Hit;
    int32_t Frame = 0;
    uint32_t FrameTime = 0, CourseTime = 0;
    int32_t Course = 0;
  };

  // Loads the pictures of pic\ToadBG.mrg and pic\ToadPic.mrg, builds the grid
  // and places the figure at the lower left opening and the bats at random.
  explicit TVQ_FireToadHandle(std::vector<int32_t> Args = {});
  // The screen cursor returns to the arrow.
  ~TVQ_FireToadHandle() override;

  void Draw() override;
  // Space ducks; the arrow keys set the direction and start walking.
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  // Space stands the figure up again.
  void KeyUp(uint16_t& Key, uint32_t Shift) override;
  // The left button ducks, its release stands up.
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseUpAt(int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  // The cells' rectangles and safe flags from the fire map.
  void BuildGrid();
  // A bat's course (new every 500 ms) and its 4-pixel step, kept on the field.
  void MoveBat(TBat& Bat);
  // The cell of column J (1..64), row K (1..48).
  const TFireCell& Cell(int32_t J, int32_t K) const { return FGrid[static_cast<size_t>((J - 1) * kRows + K - 1)]; }

  std::array<std::unique_ptr<Tvr_PlainPic>, 3> FBacks;
  uint32_t FBackTime = 0;
  int32_t FBack = 1;
  int32_t FToadFrame = 1;
  uint32_t FToadTime = 0;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 4> FToadPics;
  std::unique_ptr<Tvr_Mem8bit> FManWalk, FManSquat, FFall, FBatPic;
  int32_t FX = 145, FY = 440;
  TPoint FFeet{164, 475};
  TRect FBody;
  uint8_t FDirection = 1;  // 1 up, 2 left, 3 down, 4 right
  uint8_t FPose = 0;       // 0 upright, 1 ducking, 2 fallen
  uint8_t FWalkFrame = 1;
  uint32_t FWalkTime = 0, FFallTime = 0;
  uint8_t FState = 0;  // 0 standing, 1 walking, 2 ended
  std::vector<TFireCell> FGrid;
  int32_t FFireCount = 0;
  std::array<TBat, 2> FBats;
  uint32_t FStartTick = 0;
  uint8_t FSuccess = 0;
  uint32_t FEndTime = 0;
  uint8_t FEndTaken = 0;
  int32_t FRemaining = 120;
  static constexpr TRect kToadRect{650, 370, 670, 390};

 private:
  void FollowFigure();
  void DrawFigure();
  void CheckRules();
  void Finish();
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TVQ_FireToadHandle* vr_FireToad = nullptr;
