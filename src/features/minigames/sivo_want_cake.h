#pragma once
// The flatbread game (stage mini-game 22): 24 flickering flatbreads, one of
// them hiding a token. After a 5-second introduction the player has five
// presses; a random test decides whether a press found the token. The game
// times itself in its drawing and ends itself 3 seconds after its outcome;
// 105 seconds after its creation time runs out. All points are on the screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/sivo_time.h"
#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TSIVO_WantCake : public TStageGame {
 public:
  using TStageGame::Draw;
  // Loads the pictures ("cakebg" of pic\MarnGB3.mrg, the sprites of
  // pic\MarnGame4.mrg); a missing one is left out of the drawing.
  explicit TSIVO_WantCake(std::vector<int32_t> Args = {});
  ~TSIVO_WantCake() override;

  // A left press on a cell while presses count and the game is not over.
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  // One frame: the board, the introduction or the time left, the miss and
  // found displays; ends the game once its ending has shown for 3 seconds.
  void Draw() override;

  // The cell (1..24) holding the screen point, 0 when none.
  int32_t CellAt(int32_t X, int32_t Y) const;
  // The random test of a press on Cell: four draws, each only when the
  // previous failed. Only cells 1-6, 8, 9, 10, 12, 15, 16 and 20 can hit.
  static bool HitTest(int32_t Cell);

  static constexpr int32_t kTries = 5;
  static constexpr int32_t kTimeLimit = 105;  // seconds from creation
  static constexpr uint32_t kEndDelayMs = 3000;

  std::unique_ptr<Tvr_PlainPic> FCakeBack;
  std::unique_ptr<Tvr_Mem8bit> FOpenPic, FMissPic, FStartPic, FTokenPic;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FCakePics;
  std::array<TRect, 24> FCells{};
  SIVOTime FMissTimer, FIntroTimer, FTokenTimer, FEndTimer;
  int32_t FCakeLevel = 1;
  uint8_t FTries = kTries;
  uint8_t FGameState = 0;  // 0 playing, 2 over
  uint32_t FStartTick = 0;
  int32_t FTimeLimit = kTimeLimit;
  bool FInIntro = true, FShowToken = true, FClicksOn = false, FEnding = false, FMissShown = false, FFound = false;

 private:
  void DrawBoard();
  void DrawIntro();
  void DrawMiss();
  void DrawFound();
  // Milliseconds since creation.
  uint32_t ElapsedMs() const;
  void Text(int32_t X, int32_t Y, int32_t Colour, const std::string& Gbk, int32_t Wrap = 200);
  // The game asks its host to end it; nothing of the object is used after.
  void Finish();
};

// The game's object; none while it does not run.
inline TSIVO_WantCake* vr_WantCake = nullptr;
