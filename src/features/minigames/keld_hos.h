#pragma once
// The hospital game (stage mini-game 16): four patients lie in a row and
// slowly lose their life while angels float down to take them. The player
// holds a needle or a potion jar (the right button switches): the needle
// drives angels away but kills a patient it touches, the jar heals. Keeping
// a patient alive for 60 seconds wins; all four dead before that loses.
// Presses come on the screen with their button.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

struct HosPatient {
  int32_t Kind = 0;  // 0 left, 1 middle, 2 right: which pictures
  int32_t Life = 200;
  int32_t Frame = 0;
  int32_t Tick = 0;
  int32_t StartValue = 0;
  int32_t X = 0;
  int32_t GhostY = 0;  // the rising ghost, once the patient has died
};

struct HosAngel {
  int32_t X = 0, Y = 0;
  int32_t Frame = 0;
  int32_t State = 2;  // 0 descending, 2 waiting
  int32_t Target = 0;
};

class TKeld_Hos : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDownAt;
  using TStageGame::Update;

  static constexpr int32_t kJar = 1, kNeedle = 0;

  explicit TKeld_Hos(std::vector<int32_t> Args = {});
  ~TKeld_Hos() override;

  void Update() override;
  void Draw() override;
  // A press on the screen; Button 0 left, 1 right.
  void MouseDownAt(int32_t X, int32_t Y, int32_t Button) override;
  void Finish();
  void DrawPatients();
  void DrawAngels();
  void DrawLifeBars();
  void DrawTool();

  int32_t FDifficulty = 1;
  uint8_t FOver = 0, FLost = 0;
  uint32_t FLastTick = 0, FStartTick = 0, FEndTick = 0;
  std::unique_ptr<Tvr_PlainPic> FBack;
  int32_t FTool = kJar, FToolFrame = 0;
  std::array<HosPatient, 4> FPatients{};
  std::array<HosAngel, 20> FAngels{};
  int32_t FDescending = 0;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 3> FPatientPics, FDeadPics;
  std::unique_ptr<Tvr_Mem8bit> FAngelPic, FJarPic, FNeedlePic, FGhostPic, FLifeBarPic;
  std::unique_ptr<TStageFrameStrips> FStrips;

 private:
  void TickPatient(HosPatient& P, uint32_t Now);
  bool FTicked = false;
  bool FDecided = false;
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TKeld_Hos* vr_Hos = nullptr;
