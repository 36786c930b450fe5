#pragma once
// The paper-cutting game (stage mini-games 6, 26, 51 and 63): ten sheets to
// cut in 60 seconds after a two-second introduction. While the left button
// is held a marker slides up and down a gauge; on the release its centre
// must lie in the marked band, which shrinks from its top with every cut. A
// release outside the band ends the game. The difficulty N sets the band's
// height and its shrinking; the result is the number of sheets cut. Games 51
// and 63 report their outcome to the server themselves before they end.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"

class TMarn_Number;
class Tvr_Mem8bit;
class Tvr_PlainPic;

// The gauge: the band's extent in play-area y, the band's cell in "Cut03"
// and the marker.
struct PaperGauge {
  int32_t BandLeft = 43, BandTop = 7, BandRight = 70, BandBottom = 0;
  uint16_t Top = 0, Bottom = 0;  // T and U
  int32_t MarkerX = 77, MarkerY = 118;
  int32_t LegStartX = 77, LegStartY = 118;
  uint32_t LegTick = 0;
  uint8_t Up = 0;  // 0 down, 1 up
  uint16_t Speed = 8;
  int32_t Judged = 0;  // 0: a release waits to be judged
};

class TMarn_Paper : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  // Args: the difficulty N (1..10 from the host).
  explicit TMarn_Paper(std::vector<int32_t> Args = {});
  ~TMarn_Paper() override;

  void Update() override;
  void Draw() override;
  // The band's height and shrinking for difficulty N.
  void SetupBand(int32_t N);
  void DrawIdleBlade();

  std::unique_ptr<Tvr_PlainPic> FBack;
  int32_t FSheetsLeft = 10;
  uint16_t FStep = 0;
  uint16_t FIdleFrame = 1, FBigCutFrame = 1, FChipsFrame = 1;
  uint32_t FIdleTick = 0, FBigCutTick = 0, FChipsTick = 0;
  uint32_t FEndTick = 0;
  int16_t FSecondsLeft = 62;
  uint32_t FCountTick = 0;
  uint8_t FCutting = 0, FFailed = 0;
  std::unique_ptr<Tvr_Mem8bit> FGaugePic, FMarkerPic, FIdlePic, FBigCutPic, FChipsPic, FFailPic, FWinPic;
  std::unique_ptr<TStageFrameStrips> FStrips;
  uint8_t FHolding = 0;  // written by the host from the left button
  uint8_t FStarted = 0;  // the host passes presses on once set
  std::unique_ptr<TMarn_Number> FBoard;
  PaperGauge FGauge;

 private:
  void Judge();
  void SlideMarker();
  void Decide(bool Success);
  void Report();
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TMarn_Paper* vr_Paper = nullptr;
