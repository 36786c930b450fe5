#pragma once
// Spot the difference (stage mini-game 32): two copies of a picture stand
// side by side; the player clicks the patches that differ on the right copy,
// may spend a hint token to have one flashed, and loses a chance token for
// every click on the right copy that hits nothing. Five pictures with 3, 5,
// 7, 9 and 11 differences are played in a row within 99 seconds. The mouse
// arrives in screen points; the difference points are relative to the play
// area.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class TMarn_Number;
class Tvr_Mem8bit;
class Tvr_MrgFile;
class Tvr_PlainPic;

class TWabe_FindError : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDownAt;
  using TStageGame::Update;

  static constexpr int32_t kPictures = 15, kPoints = 20;
  // The candidate points of each picture: the top-left corner of a patch on
  // the right copy, relative to the play area.
  using TPointTable = TPoint[kPictures][kPoints];

  explicit TWabe_FindError(std::vector<int32_t> Args = {});
  ~TWabe_FindError() override;

  // Prepares the next picture when one is due.
  void Update() override;
  void Draw() override;
  void MouseDownAt(int32_t X, int32_t Y) override;

  void ShowHint();
  // Where point number N stands among the chosen points; -1 when not chosen.
  int32_t IndexOfPoint(uint8_t N) const;
  // Difference I's patch on the screen.
  TRect PatchRect(int32_t I) const;

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FPicture, FHintToken, FFoundMark, FWrongMark, FChanceToken, FRemainMark;
  std::vector<std::unique_ptr<Tvr_Mem8bit>> FPatches;
  std::vector<uint8_t> FChosen;    // point numbers 0..19
  std::vector<uint8_t> FNotFound;  // 1 while not found
  std::vector<uint8_t> FFoundOrder;
  TPointTable FPoints = {};
  uint8_t FLastIndex = 0;
  int32_t FRemainIndex = -1;
  int8_t FChances = 4;
  int8_t FWrongIndex = -1;
  int8_t FHints = 2;
  uint8_t FUsedPoints[kPoints] = {};
  TPoint FWrongAt[5] = {};
  uint16_t FWrongBlink[5] = {};
  uint8_t FChosenPicture = 0;
  uint8_t FUsedPictures[16] = {};
  uint8_t FEnded = 0;
  uint32_t FStartTime = 0, FEndTime = 0;
  int32_t FTimeLeft = 99;
  TPoint FHintAt{};
  uint32_t FHintTime = 0;
  uint8_t FHintShown = 0;
  uint8_t FState = 0;  // 0 waiting, 1 playing, 2 out of chances, 3 won, 4 out of time
  uint8_t FPicturesLeft = 4, FSetUpFor = 0;
  std::unique_ptr<TMarn_Number> FBoard;

 private:
  void SetUpPicture();
  std::unique_ptr<Tvr_MrgFile> FArchive;
  bool FEndAsked = false;
};

// The candidate points the pictures come with.
extern const TWabe_FindError::TPointTable kFindErrorPoints;

// The game's object; none while it does not run.
inline TWabe_FindError* vr_FindError = nullptr;
