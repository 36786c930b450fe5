#pragma once
// Catch fish (stage mini-games 11 and 53): for 60 seconds fish come up in the
// distance below a waterfall, swim closer and wander about a pool. Holding
// the left button builds up power (0..22); a release over the water with a
// power of 19 or more throws and catches the first near fish under the
// release point. The host reads the two caught counts at the end. The game
// covers the whole screen, draws its own cursor (the screen cursor is off
// while it runs) and runs its rules in the drawing; screen coordinates.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vq_time.h"
#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TVQ_CatchFishHandle : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDown;
  using TStageGame::MouseUpAt;

  struct TFish {
    int32_t X = 0, Y = 0;
    int32_t Frame = 0;
    int32_t Lane = 0;  // 0..3
    TvqTime Timer;
    int32_t StepMs = 0;
    int32_t Steps = 0;
    uint8_t Alive = 0;
    int32_t Direction = 0;  // 0 right, 1 down, 2 left, 3 up
  };
  // A sprite animation of a few frames.
  struct TFishAnim {
    int32_t X = 0, Y = 0;
    int32_t Frame = 0;
    TvqTime Timer;
    uint8_t Running = 0;
  };

  static constexpr TRect kWater1{234, 277, 576, 320};
  static constexpr TRect kWater2{40, 320, 782, 500};

  // Decodes the pool, loads the sprites of pic\CatchPic.mrg and switches the
  // screen cursor off.
  explicit TVQ_CatchFishHandle(std::vector<int32_t> Args = {});
  // The screen cursor returns to the arrow.
  ~TVQ_CatchFishHandle() override;

  void Draw() override;
  // The left button is held: the power grows.
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  // The release: the throw.
  void MouseUpAt(int32_t X, int32_t Y) override;

  // The moves of one frame, run at the start of the drawing (the host's
  // tick does nothing for this game).
  void UpdateFrame();
  void SpawnFarFish();
  void AddFarFish(int32_t Lane);
  void AddNearFish(const TFish& Far);
  void AddNearFish2(const TFish& Far);
  static void TurnFish(TFish& Fish);
  static void TurnFish2(TFish& Fish);
  void StartThrow(int32_t X, int32_t Y);
  void StartCatchAnim(int32_t X, int32_t Y);
  void StartEmptyAnim(int32_t X, int32_t Y);

  std::unique_ptr<Tvr_PlainPic> FBack;
  TvqTime FSpawnTimer;
  TFishAnim FWaterfall, FHand, FEffect, FCatchAnim, FEmptyAnim, FCursor, FSnow;
  std::vector<TFish> FFar, FNear, FNear2;
  int32_t FLiveNear = 0, FLiveNear2 = 0, FLiveFar = 0;
  int32_t FPower = 0;  // 0..22
  uint8_t FHolding = 0;
  uint32_t FStartTime = 0;
  uint8_t FEnded = 0;
  uint32_t FEndTime = 0;
  int32_t FGameSeconds = 60;
  uint8_t FLastCaught = 0;
  int32_t FLastX = 0, FLastY = 0;
  // What the host reads at the end: the near fish caught of the first and of
  // the second kind.
  int32_t FCaughtFirst = 0;
  int32_t FCaughtSecond = 0;

  // The sheets of pic\CatchPic.mrg; the fish of one kind share their sheet.
  std::unique_ptr<Tvr_Mem8bit> FWaterfallPic, FFarPic, FNearPic, FNear2Pic, FHandPic, FEffectPic, FCatchPic,
      FEmptyPic, FCursorPic, FCursor2Pic, FSnowPic, FTableBG, FTable, FFishLeft, FFishLeft2;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 22> FTokens;

 private:
  void AddNear(std::vector<TFish>& Fish, int32_t& Live, const TFish& Far);
  // The catch or empty animation at (X - 90, Y - 260).
  static void StartResultAnim(TFishAnim& Anim, int32_t X, int32_t Y);
  void MoveNear(std::vector<TFish>& Fish, int32_t StepX, int32_t StepY, void (*Turn)(TFish&));
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TVQ_CatchFishHandle* vr_CatchFish = nullptr;
