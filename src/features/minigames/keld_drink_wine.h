#pragma once
// The drinking duel (stage mini-games 1 and 62) against a computer drinker.
// Holding the left button pours wine into the player's cup, faster the
// longer it is held, spilling when the cup overflows; releasing it drinks the
// cup. The opponent pours and drinks by itself. Every cup raises its
// drinker's gauge by a quarter of the wine in it; the first full gauge wins
// (result 1 for the player, 0 for the opponent, who also wins a tie). For
// game 62 during a map event of kind 3 the outcome also goes to the server.
// Play-area positions; timing on the frame clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TKeld_DrinkWine : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  // Loads "DrinkBG" of pic\MarnGB.mrg and the sheets of pic\MarnGame.mrg; the
  // challenge shows first. The creation values are not read.
  explicit TKeld_DrinkWine(std::vector<int32_t> Args = {});
  ~TKeld_DrinkWine() override;

  void Update() override;
  void Draw() override;

  // The result request of game 62: 0x31 0x7C, the control bar's three mini-game
  // values as 16-bit words, then 0 when the player won, 1 when it lost.
  static std::string ResultRequest(bool PlayerWon);

  static constexpr int16_t kPlayerEmpty = 53, kOpponentEmpty = 290;
  static constexpr int32_t kGaugeEmpty = 228;
  static constexpr int16_t kGaugeFull = 7;

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FOpponentSheet, FPlayerSheet, FGaugePic;
  uint8_t FPhase = 0;  // 0 challenge, 1 drinking, 2 over
  uint32_t FPhaseTick = 0;
  // The player; the host sets the two button flags.
  uint8_t FPressed = 0;   // the left button is held
  uint8_t FReleased = 0;  // the left button was let go
  uint8_t FSwallowing = 0;
  int16_t FSwallowFrame = 0;
  uint32_t FSwallowTick = 0, FPourTick = 0;
  uint8_t FPourStep = 0, FPourCount = 0;
  int16_t FSpillFrame = 0;
  uint32_t FSpillTick = 0;
  uint8_t FSoundPending = 0;
  int16_t FLevel = kPlayerEmpty;  // the top of the wine in the player's cup
  int16_t FOverflow = 0;
  // The opponent.
  uint8_t FOppSwallowing = 0;
  int16_t FOppSwallowFrame = 0;
  uint32_t FOppSwallowTick = 0, FOppPourTick = 0;
  uint8_t FOppPourStep = 0, FOppPourCount = 0;
  uint8_t FOppSoundPending = 0;
  int16_t FOppLevel = kOpponentEmpty;
  int16_t FOppStop = 0;  // the opponent stops pouring below this level
  // The gauges' tops.
  int32_t FOppGauge = kGaugeEmpty, FPlayerGauge = kGaugeEmpty;
  int16_t FOppFull = kGaugeFull, FPlayerFull = kGaugeFull;

 private:
  void NewStopLevel();
  bool EitherFull() const { return FOppGauge == FOppFull || FPlayerGauge == FPlayerFull; }
  void DrawSheet(const std::unique_ptr<Tvr_Mem8bit>& Sheet, int32_t X, int32_t Y, const TRect& Cell);
  void DrawIdle();
  void DrawDrinkers();
  void Finish();
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TKeld_DrinkWine* vr_DrinkWine = nullptr;
