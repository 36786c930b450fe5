#pragma once
// The river-crossing puzzle (stage mini-game 31): eight people, a raft of
// two seats that only the hero, the master and the master's wife can row,
// and three rules that must never be broken on either bank. All eight on
// the right bank within 120 seconds win. Nothing is sent during play; the
// outcome goes to the map event that started the game. The whole game runs
// in the drawing; presses come on the screen.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vq_time.h"
#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

struct Rtolv_RiverPerson {
  TRect Rect;
  uint8_t OnLeftBank = 1, OnRightBank = 0, OnRaft = 0, FacingRight = 0;
  int32_t X = 0, Y = 0;
  std::unique_ptr<Tvr_Mem8bit> LeftSprite;
  uint8_t Seat = 0;  // 1 or 2 aboard
};

class Ttolv_PassRiver : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDown;

  explicit Ttolv_PassRiver(std::vector<int32_t> Args = {});
  ~Ttolv_PassRiver() override;

  void Draw() override;
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  bool BothSeatsTaken() const;
  // A seat is taken and a rower (the hero, the master or his wife) is aboard.
  bool CanRow() const;
  // A broken rule: sets the failure's kind and the result 0.
  bool CheckRules();
  // All eight across: sets the result 1.
  bool AllAcross();

  std::unique_ptr<Tvr_PlainPic> FInstructionPic, FBackground;
  std::array<Rtolv_RiverPerson, 8> FPeople;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 8> FRightSprites;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 3> FHitPics;  // "Hit1".."Hit3"
  std::unique_ptr<Tvr_Mem8bit> FFightPic;
  int32_t FRaftX = 135, FRaftY = 85;
  std::unique_ptr<Tvr_Mem8bit> FRaftPic;
  int32_t FSeat1X = 0, FSeat1Y = 0, FSeat2X = 0, FSeat2Y = 0;
  uint8_t FSeat1Taken = 0, FSeat2Taken = 0, FRaftMoving = 0, FRaftAtRight = 0;
  TRect FRowRect{436, 435, 478, 477};
  int32_t FRowCachePic = -1;                 // "RPBtns" for simplified characters
  std::unique_ptr<Tvr_Mem8bit> FRowSprite;  // "RPButton" otherwise
  TvqTime FRaftTimer;
  uint32_t FFailTime = 0;
  uint8_t FLost = 0, FFailShown = 0, FFailKind = 0;
  TvqTime FWinTimer;
  uint32_t FStartTime = 0;
  uint8_t FNoRower = 0, FStarted = 0;

 private:
  void PlaceSeats();
  void MoveRaft();
  void Board(Rtolv_RiverPerson& P);
  void DrawFailure();
  void Leave();
  bool FLeft = false;
};

// The game's object; none while it does not run.
inline Ttolv_PassRiver* vr_PassRiver = nullptr;
