#pragma once
// Stab the flies (stage mini-game 27): fifteen flies buzz above a figure that
// stabs into one of three fixed zones with Left, Up and Right; every fly in
// the zone at that moment dies and drops. All fifteen within 50 seconds
// succeed (result 1), else the game fails (result 0); Esc gives up (result
// 0). The game ends itself 5 seconds after its outcome. Fly positions and
// the zones are play-area points, drawn at (x + 74, y + 4); timing on the
// frame clock.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_PlainPic;

// One fly: it flies in one of eight directions (1 down, then clockwise to
// 8 down-left... as its step table says), turns now and then, and falls once
// dead. It draws itself from the sheet "FlyLR" the game holds for all flies.
class Tyk_Fly {
 public:
  // A living fly at (X, Y) flying in Direction (1..8) from now on.
  Tyk_Fly(const Tvr_Mem8bit* Sheet, int32_t X, int32_t Y, int32_t Direction);

  // One frame of flight (Moving) or rest: the step, the border turns, the
  // wing beat and the drawing.
  void FlyAndDraw(bool Moving);
  // One frame of a dead fly: 3 pixels down, drawn while above 700.
  void FallAndDraw();
  // Whether the fly's point lies in Zone (right and bottom edges excluded).
  bool InZone(const TRect& Zone) const;

  const Tvr_Mem8bit* FSheet = nullptr;
  uint32_t FWingTime = 0;
  int32_t FX = 0, FY = 0;
  int32_t FDirection = 1;
  uint32_t FDirectionTime = 0;
  uint8_t FDead = 0;
  uint8_t FResting = 0;

 private:
  void DrawCell(const TRect& Cell) const;
};

class Tyk_FlapFly : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::KeyDown;
  using TStageGame::Update;

  // Loads "FlyBG" of Pic\MarnGB3.mrg and the sprites of Pic\MarnGame4.mrg,
  // makes the 15 flies and starts.
  explicit Tyk_FlapFly(std::vector<int32_t> Args = {});
  ~Tyk_FlapFly() override;

  // Every fly's course changes every 1.2 seconds.
  void Update() override;
  // Moves and draws everything and ends the game.
  void Draw() override;
  // Esc gives up; Left, Up and Right stab while stabbing is allowed.
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  // Releasing the key of the last stab allows the next one.
  void KeyUp(uint16_t& Key, uint32_t Shift) override;

  // A new round: every fly alive at a random place, the clock from now.
  void Start() override;

  static constexpr int32_t kFlyCount = 15;
  // The stab zones 1 (Left), 2 (Up), 3 (Right) in play-area points.
  static constexpr std::array<TRect, 3> kZones = {TRect{75, 40, 113, 76}, TRect{245, 7, 283, 43},
                                                  TRect{475, 45, 513, 81}};

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FMan, FManLeft, FManUp, FManRight, FHit, FShow, FFlySheet;
  int32_t FPose = 0;  // 0 rest, 1 left, 2 up, 3 right
  int32_t FCount = kFlyCount;
  int32_t FRemaining = kFlyCount;
  int32_t FFlash = 0;  // the zone of the stab flash, 0 none
  uint32_t FStartTime = 0, FStabTime = 0, FLastKillTime = 0;
  uint8_t FKeyReleased = 1;
  std::vector<Tyk_Fly> FFlies;

 private:
  void Finish();
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline Tyk_FlapFly* vr_FlapFly = nullptr;
