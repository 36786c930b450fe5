#pragma once
// The magic-ball game (stage mini-game 20): balls of seven colours fall into
// two boards of 8 columns by 15 rows, the player's on the left (side 0,
// steered with the arrow keys) and the computer player's on the right. Four
// or more touching balls of one colour burst and score; six or more also
// push garbage balls into the other board from below; after two minutes both
// boards rise by a garbage row every minute. The side whose top row fills
// first loses. The host reads GetResult once the game has ended itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

// One ball: a board cell's content, a falling ball or a next ball. Its
// picture (two frames stacked) is the game's picture of its colour.
struct Tqe_Ball {
  uint8_t Color = 1;     // 1..7 play balls, 10 garbage
  uint8_t Look = 2;      // 1 upper frame, 2 lower frame, 3 both in turn
  int32_t X = 0, Y = 0;  // relative to the game's origin
  uint32_t FrameTick = 0;
  uint16_t FrameInterval = 300;
  uint8_t Frame = 1;
  uint8_t Used = 0, Shown = 0;
  uint8_t Mark = 1;  // 1 while the running group search has not taken it
  bool Holds() const { return Used != 0 && Shown != 0; }
};

// One burst where a ball was removed: six frames stacked, drawn additively.
struct Tqe_BallBoom {
  uint8_t Color = 1;  // 1..4
  int32_t X = 0, Y = 0;
  uint32_t FrameTick = 0;
  uint16_t FrameInterval = 150;
  uint8_t Frame = 1;
  uint8_t Used = 0, Shown = 0;
};

class Tqe_MagicBall : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::KeyDown;
  using TStageGame::Update;

  static constexpr int32_t kRows = 15, kCols = 8, kBooms = 20, kQueue = 120;
  static constexpr uint8_t kGarbage = 10;

  struct Side {
    Tqe_Ball Board[kRows][kCols];
    Tqe_BallBoom Booms[kBooms];
    Tqe_Ball Falling, Next;
    uint8_t Column = 3;
    int32_t Offset = 0;  // pixels below the board top
    uint16_t FallInterval = 150;
    uint8_t FallStep = 1;
    uint32_t LastFall = 0;
    int32_t Score = 0;
    int32_t BoomCount = 0;
    uint8_t State = 1;  // 1 falling, 2 waiting after a removal, 3 needs a new ball
    uint32_t RemovalTick = 0;
    uint8_t Queue[kQueue][2] = {};
    int32_t QueueRead = 0, QueueWrite = 0, QueuePending = 0;
    uint8_t Touched[kCols] = {};
    int32_t LandingLimit = 350;
    uint8_t LandingRow = 14;
  };

  // Args: the local side (the host passes 0).
  explicit Tqe_MagicBall(std::vector<int32_t> Args = {});
  ~Tqe_MagicBall() override;

  void Update() override;
  void Draw() override;
  void KeyDown(uint16_t& Key) override;
  // -1 while playing; once over 0 when the local player won or drew, 1 when
  // he lost.
  int8_t GetResult() const;

  void Reset();
  void NewBall(int32_t S);
  void LandingCheck(int32_t S);
  // Takes the group of the ball at (Row, Col) of side S; true when it burst.
  bool GroupSearch(int32_t Row, int32_t Col, int32_t S);
  void Rescan(int32_t S);
  void ComputerMove();
  // Board B rises by one row in the columns 0..Count-1, garbage below.
  void RiseColumns(int32_t B, int32_t Count);
  // The ball falling in side S may go one column left (Dir -1) or right.
  bool MoveBlocked(int32_t S, int32_t Dir) const;
  void StepColumn(int32_t S, int32_t Dir);

  Side FSides[2];
  std::unique_ptr<Tvr_PlainPic> FBack;
  std::string FMusic = "Fight";
  std::string FSound;
  uint8_t FSoundRepeat = 0;
  uint8_t FOverSound = 1;
  uint8_t FLocalSide = 0;
  int32_t FOriginX = 75, FOriginY = 0;
  uint8_t FGameState = 4;  // 4 playing, 5 over
  uint8_t FOutcome = 255;  // 0 side 0's top filled, 1 side 1's, 2 both at once
  uint32_t FStartTick = 0;
  int32_t FElapsed = 0;
  uint8_t FComputerOn = 0;
  uint16_t FMoveInterval = 500, FDropInterval = 100;
  uint32_t FLastMove = 0, FLastDrop = 0;
  uint8_t FTarget = 0;
  uint32_t FLastRise = 0;
  uint16_t FEndCounter = 0;

 private:
  const Tvr_Mem8bit* BallPicture(uint8_t Color);
  const Tvr_Mem8bit* BoomPicture(uint8_t Color);
  void DrawBall(Tqe_Ball& Ball);
  void DrawBoom(Tqe_BallBoom& Boom);
  void Sound(const std::string& Name, uint8_t Repeat);
  std::map<uint8_t, std::unique_ptr<Tvr_Mem8bit>> FBallPics, FBoomPics;
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline Tqe_MagicBall* vr_MagicBall = nullptr;
