#pragma once
// The shark catch game (stage mini-game 58): for 60 seconds the player moves
// the catcher left and right under falling food and bombs. Each catch is
// reported at once, the score when the time is over; 30 points win. The
// result stays 3 seconds, then the game ends itself.
#include <array>
#include <cstdint>
#include <memory>

#include "features/minigames/stage_game.h"
#include "features/tablegames/pell_game_unit.h"

class TPell_Ani;
class TPell_Num;
class Tvr_Mem8bit;

// What falls: 1 leg, 2 fish, 3 meat, 4 bomb.
enum SharkItemKind : uint8_t { skLeg = 1, skFish = 2, skMeat = 3, skBomb = 4 };

class TPell_SharkGame : public TStageGame, public TPell_UnitOwner {
 public:
  static constexpr int32_t kItems = 30, kWinScore = 30;
  static constexpr uint32_t kResultMs = 3000, kSpawnMs = 100;

  using TStageGame::Draw;
  using TStageGame::Update;

  TPell_SharkGame();
  ~TPell_SharkGame() override;

  void Update() override;
  void Draw(Tvr_MenuHandler* Manager) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  void EndCatch();
  bool InCatchBox(const TPell_GameUnit& Item) const;
  void SpawnItem();
  bool ItemPlaceTaken(int32_t Index, int32_t X, int32_t Y, int32_t Wanted) const;
  // The kind a draw of 1..9 names: 1..3 leg, 4..5 fish, 6 meat, 7..9 bomb.
  static SharkItemKind KindOfDraw(uint32_t Draw);
  // The score after catching Kind.
  static int32_t ScoreAfter(int32_t Score, uint8_t Kind);
  // Item 1..30.
  TPell_GameUnit& Item(int32_t Index) { return *FItems[static_cast<size_t>(Index - 1)]; }

  std::unique_ptr<Tvr_Mem8bit> FFramePic, FBackPic;
  int32_t FLeft = 85, FTop = 0, FWidth = 630, FHeight = 470;
  uint8_t FOver = 0, FWon = 0;
  uint32_t FEndTime = 0;
  std::unique_ptr<TPell_GameUnit> FCatcher;
  std::unique_ptr<TPell_Ani> FResultAni;
  std::array<std::unique_ptr<TPell_GameUnit>, kItems> FItems;
  std::array<uint8_t, kItems> FItemKinds{};
  uint32_t FLastSpawn = 0;
  int32_t FScore = 0;
  std::unique_ptr<TPell_Num> FCountdown;
};

// The game's object; none while it does not run.
inline TPell_SharkGame* vr_SharkGame = nullptr;
