#pragma once
// The acupoint memory game (stage mini-games 2, 18 and 46): a figure with 20
// acupoints. The game lights a random sequence of distinct points, one a
// second; the player then clicks them in the same order. Another point fails
// the game and shows the sequence numbered. With level 0 the gates grow
// (3, 5, 7, ... points) up to the final one (11, or 7 in mode 1); with a
// level one gate of that size is played. The game ends itself 4 seconds
// after its outcome. Play-area points; timing on the frame clock.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

struct HitLightPoint {
  int32_t X = 0, Y = 0;  // play-area point
  uint32_t FrameTick = 0;
  int16_t Frame = 0;
};

class THitLight : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  // Args: level (0, or the size of the single gate), mode (1: final gate 7).
  explicit THitLight(std::vector<int32_t> Args = {});
  ~THitLight() override;

  // Ends the game 4 seconds after the outcome; judges the click point.
  void Update() override;
  void Draw() override;

  static constexpr int32_t kPoints = 20;
  static constexpr std::array<std::array<int16_t, 2>, kPoints> kPointPlaces = {{
      {307, 43}, {307, 79}, {307, 142}, {307, 178}, {271, 214}, {271, 250}, {347, 214},
      {347, 250}, {259, 316}, {244, 370}, {231, 421}, {357, 316}, {372, 370}, {385, 421},
      {163, 193}, {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193}}};

  // Whether the click (X, Y) lies in the box of acupoint Index.
  bool InBox(int32_t Index, int32_t X, int32_t Y) const;

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FLights, FNumbers;
  std::vector<HitLightPoint> FPoints;
  std::vector<int32_t> FSequence, FHits;
  int16_t FGateSize = 3;
  uint8_t FFinalSize = 11;
  uint8_t FLevel = 0;
  int16_t FShown = 0, FNext = 0, FCompleted = 0;
  uint32_t FShowTick = 0, FGateTick = 0, FMissTick = 0, FEndTick = 0;
  int16_t FMissFrame = 0, FMissX = 0, FMissY = 0;
  uint8_t FInputOpen = 0, FInputClosed = 0, FFailed = 0, FSucceeded = 0;
  // The click point in the play area, set by the host; (0, 0) is none.
  int32_t FAimX = 0, FAimY = 0;

 private:
  void NewSequence();
  void JudgeClick();
  void DrawCell(const Tvr_Mem8bit* Sheet, int32_t Index, int32_t Side, int32_t Column, int32_t Row);
  void Text(int32_t X, int32_t Y, int32_t Back, const std::string& Gbk);
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline THitLight* vr_HitLight = nullptr;
