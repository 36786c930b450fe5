#pragma once
// The assassin runner (stage mini-games 30 and 61): the hero runs along a
// road while assassins of three kinds come at him one at a time. Kinds 0
// and 1 are cut down by a press on them in the half second after they
// arrive; kind 2 throws a dart and is only escaped by a jump (a press on
// the hero). One press counts per wave. Ten cut down within 60 seconds win;
// an attack that hits, or the minute running out, loses. Game 30 reports to
// the map event that started it; game 61, started by the server's event,
// sends its own outcome during a kind-3 event. The whole game runs in the
// drawing; presses come on the screen.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vq_time.h"
#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

struct Rtolv_AssassinFrame {
  int32_t X = 0, Y = 0;
  std::unique_ptr<Tvr_Mem8bit> Sprite;
};

struct Rtolv_AssassinKind {
  TRect HitRect;  // the press area of a kind that can be cut down
  // 0..3 the approach, 4 the strip of the ready part (left) and the attack
  // part (right).
  std::array<Rtolv_AssassinFrame, 5> Frames;
  TRect ReadyPart, AttackPart;
};

class Ttolv_KillAssassin : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDown;

  static constexpr uint16_t kKillsToWin = 10;
  static constexpr int32_t kRestY = 217, kTopY = -2783;

  explicit Ttolv_KillAssassin(std::vector<int32_t> Args = {});
  ~Ttolv_KillAssassin() override;

  void Draw() override;
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;

  std::unique_ptr<Tvr_PlainPic> FBackground;
  std::array<std::unique_ptr<Tvr_PlainPic>, 3> FRoadPics;
  std::array<Rtolv_AssassinKind, 3> FKinds;
  TRect FPlayerRect{130, 217, 294, 482};
  int32_t FPlayerX = 80, FPlayerY = kRestY;
  // 1 the running strip, 2 the jump, 3, 4, 5 the cuts against kinds 0, 2, 1.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FKillerSprites;
  int32_t FDartX = 292, FDartY = 255;
  std::unique_ptr<Tvr_Mem8bit> FDartSprite, FBloodSprite;
  TvqTime FRoadTimer;
  uint8_t FRoadIndex = 0;
  TvqTime FRunTimer;
  uint8_t FJumping = 0, FFalling = 0, FSlashing = 0;
  uint8_t FKind = 0;
  TvqTime FStepTimer;
  uint8_t FFrame = 0, FArrived = 0;
  uint32_t FArriveTime = 0;
  uint32_t FSlashTime = 0;
  uint8_t FDone = 0;
  uint32_t FDoneTime = 0;
  uint16_t FKills = 0;
  uint8_t FStruck = 0, FHurt = 0, FBlood = 0;
  TvqTime FHurtTimer;
  uint8_t FOver = 0;
  uint32_t FOverTime = 0;
  uint8_t FFailed = 0;
  uint32_t FStartTime = 0;
  TvqTime FDartTimer;
  uint8_t FDartFlying = 0;
  TvqTime FJumpTimer;
  TvqTime FBloodTimer;
  uint8_t FStarted = 0, FClicks = 0;

 private:
  void DrawAssassin(uint32_t Now);
  void DrawHero();
  void Leave();
  bool FLeft = false;
};

// The game's object; none while it does not run.
inline Ttolv_KillAssassin* vr_KillAssassin = nullptr;
