#pragma once
// The shark race (stage mini-game 59): two to five players' pet sharks swim
// from right to left through up to three legs, each with its own water. The
// server sends everything (message 172: the runners, their speeds, legs and
// distances, bites, the final order); the race turns it into moving
// sprites, keeps the own shark in the middle of the view once it got there,
// shows the own rank and remaining distance and, at the end, the result
// list, then ends itself 7 seconds later. It sends nothing of its own.
//
// States: 1 waiting (5-second countdown, closed gate), 2 started (the
// runners swim left, the gate opens), 3 racing (server positions), 4
// finished (result list, runners crossing, end balls).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"
#include "features/tablegames/pell_game_unit.h"

class TPell_Ani;
class TPell_Num;
class Tvr_Mem8bit;

// One runner.
struct TShark_Data {
  uint8_t FLeg = 0;   // 1..3 during the race
  std::string FName;  // GBK, from the arena's table
  uint8_t FLane = 0;
  int32_t FId = 0;
  int32_t FColour = 0;  // 1 black, 2 blue, 3 green, 4 red
  double FSpeed = 0;
  int32_t FDistance = 0;  // inside the current leg
  uint8_t FGaveUp = 0;
  uint8_t FRank = 0;
};

class TPell_SharkRace : public TStageGame, public TPell_UnitOwner {
 public:
  static constexpr int32_t kMaxRunners = 5, kBacks = 5, kBranches = 5, kBalls = 4;
  static constexpr uint32_t kEndMs = 7000;
  enum : uint8_t { kWaiting = 1, kStarted = 2, kRacing = 3, kFinished = 4 };

  using TStageGame::Draw;
  using TStageGame::Update;

  TPell_SharkRace();
  ~TPell_SharkRace() override;

  void Update() override;
  void Draw(Tvr_MenuHandler* Manager) override;
  // Message 172 sub-codes 28 (set-up), 31 (gave up), 32 (positions), 33
  // (result), 36 (snap) and 37 (bite); Data is what follows the sub-code.
  // A payload cut short, or naming a leg or background outside its table,
  // is refused whole (range error) before anything changed.
  void HandleRace(uint8_t SubCode, const std::string& Data);

  void StartRace();
  void HaltRunners();
  int32_t RunnerOfId(int32_t Id) const;
  int32_t LaneY(int32_t Lane, int32_t Count) const;
  void SpawnBranches();
  int32_t RunnerCount() const { return static_cast<int32_t>(FRunnerUnits.size()); }
  TShark_Data& Runner(int32_t I) { return FRunners[static_cast<size_t>(I)]; }
  TPell_GameUnit& RunnerUnit(int32_t I) { return *FRunnerUnits[static_cast<size_t>(I)]; }

  std::unique_ptr<Tvr_Mem8bit> FFramePic, FAtkFrame;
  int32_t FLeft = 85, FTop = 0, FWidth = 630, FHeight = 470;
  std::array<TShark_Data, kMaxRunners> FRunners;
  std::array<int32_t, 4> FLegBack{};  // legs 1..3
  std::unique_ptr<TPell_GameUnit> FGate;
  std::array<std::unique_ptr<TPell_GameUnit>, kBalls> FEndBalls;
  std::vector<std::unique_ptr<TPell_GameUnit>> FRunnerUnits;
  std::vector<std::unique_ptr<TPell_Ani>> FSnapAnis;
  std::vector<std::string> FResultLines;
  std::unique_ptr<TPell_Ani> FAtkAni;
  std::array<std::unique_ptr<TPell_GameUnit>, kBacks> FBacks;
  std::array<std::unique_ptr<TPell_GameUnit>, kBranches> FBranches;
  std::array<uint8_t, kBranches> FBranchKinds{};
  uint8_t FBackIndex = 0;
  uint8_t FOwnIndex = 0;
  std::unique_ptr<TPell_Num> FCountdown;
  uint8_t FState = kWaiting;
  int32_t FRemaining = 0;
  uint8_t FOwnRank = 0;
  uint32_t FEndTime = 0;
  uint8_t FBallsMove = 0;
  int32_t FSnapIndex = -1;

 private:
  void SetUp(const std::string& Data);
  void Positions(const std::string& Data);
  void Result(const std::string& Data);
  void GaveUp(const std::string& Data);
  void Bite(const std::string& Data);
  // States 2 and 4: the runners swim left, drifting toward the middle while
  // right of DriftLeft; one past the area's left edge stops them all.
  void SwimLeft(int32_t DriftLeft);
  void LaunchRunner(int32_t I, int32_t X);
};

// The game's object; none while it does not run.
inline TPell_SharkRace* vr_SharkRace = nullptr;
