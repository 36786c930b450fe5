#pragma once
// The field of the dodge-the-arrows game (stage mini-game 3): seven archers
// walk between points of their group along the upper and left edges and
// shoot arrows that fly down and to the right; the countdown of 60 seconds
// runs on the digit board. The archers' records are the host's array
// vr_Archers (7 entries while the game runs), shared with TPlayer and TArrow.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/stage_game.h"

class TMarn_Number;
class Tvr_Mem8bit;
class Tvr_PlainPic;

struct ArcherRecord {
  int32_t TargetX = 0, TargetY = 0;
  int32_t DirX = 0, DirY = 0;  // target minus walk origin, each minus 54
  int32_t X = 0, Y = 0;
  int32_t OriginX = 0, OriginY = 0;
  uint32_t WalkTick = 0;
  uint8_t Shooting = 0;
  uint16_t ShootStep = 0;  // 0..3
  uint8_t ShootFrame = 0;
  uint32_t ShootTick = 0;
  int32_t ArrowX = 0, ArrowY = 0, ArrowOriginX = 0, ArrowOriginY = 0;
  uint32_t ArrowTick = 0;
  uint8_t ArrowOut = 0;
};

// The archers; empty while the game does not run.
inline std::vector<ArcherRecord> vr_Archers;

// The arrows of the archers, one per archer.
class TArrow {
 public:
  explicit TArrow(const Tvr_Mem8bit* Sprite);
  // Arms, flies and re-arms the arrows; Countdown is the field's.
  void Move(int32_t Countdown);
  void Draw() const;
  // Arrow I leaves from its archer's place now.
  static void Arm(ArcherRecord& A);

  const Tvr_Mem8bit* FSprite = nullptr;
  uint32_t FCreated = 0;
  uint16_t FSpeed = 40;
  uint8_t FActive = 0;
};

class TEnemyFight : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::Update;

  // The seven points groups: archers 0-2, 3-5 and 6.
  static constexpr int32_t kPointCount = 55;
  struct TPointXY {
    int16_t X, Y;
  };
  static const TPointXY kPoints[kPointCount];

  explicit TEnemyFight(std::vector<int32_t> Args = {});
  ~TEnemyFight() override;

  void Update() override;
  void Draw() override;
  // A random point of archer I's group; with Avoid, one whose x and y both
  // differ from Avoid's.
  static TPointXY PickPoint(size_t I, const TPointXY* Avoid = nullptr);
  void WalkArchers();
  void DrawArchers();
  // The border of the field from the background, over the figure.
  void DrawBorder() const;

  std::unique_ptr<Tvr_PlainPic> FBack;
  std::unique_ptr<Tvr_Mem8bit> FSprite;
  uint16_t FArcherFrame = 1;
  uint32_t FArcherTick = 0;
  uint16_t FWalkSpeed = 20;
  int32_t FCountdown = 62;
  uint32_t FCountTick = 0;
  std::unique_ptr<TArrow> FArrow;
  std::vector<std::string> FOrderTexts;  // y + 200 of each archer, sorted as texts
  std::vector<size_t> FDrawOrder;        // the archers by y, once the game is decided
  std::unique_ptr<TMarn_Number> FBoard;

 private:
  bool FEndAsked = false;
};

// The game's object; none while it does not run.
inline TEnemyFight* vr_EnemyFight = nullptr;
