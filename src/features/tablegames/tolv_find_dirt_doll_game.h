#pragma once
// The clay-doll game (stage mini-game 23): small clay dolls hide in a search
// picture and are found by clicking them, over six levels of 3, 6 ... 18
// dolls. Each level opens with a 10-second announcement, then the dolls
// must all be found before the level's time runs out. All six levels
// cleared win; running out of time loses and shows the missed dolls lit and
// blinking. Nothing is sent during play; the outcome goes to the map event
// that started the game. The whole game runs in the drawing; presses come
// on the screen.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/minigames/stage_game.h"
#include "platform/geometry.h"

class TIJL_JpgToBmp;
class Tvr_Mem8bit;
class Tvr_MrgFile;
class Tvr_PlainPic;

struct ClayDoll {
  TRect Rect;  // the hit box (x, y)-(x + 6, y + 10); emptied when found
  uint8_t Found = 0;
  uint8_t Kind = 0;  // picture 0..2
};

class Ttolv_FindDirtDollGame : public TStageGame {
 public:
  using TStageGame::Draw;
  using TStageGame::MouseDown;

  static constexpr int32_t kLevels = 6;
  static constexpr int32_t kIntroMs = 10000;
  // The doll count of level 1..6.
  static constexpr int32_t DollCount(int32_t Level) { return 3 * Level; }
  // The time limit of level 1..6, in ms after the level's start.
  static constexpr uint32_t TimeLimit(int32_t Level) {
    return Level <= 3 ? 40000u : Level == 4 ? 50000u : Level == 5 ? 60000u : 70000u;
  }
  // The whole seconds the search of level Level has left, Elapsed ms after
  // the level's start (10 s .. the limit): 0 in the last second.
  static constexpr uint32_t SecondsLeft(int32_t Level, uint32_t Elapsed) {
    return TimeLimit(Level) / 1000 - 1 - Elapsed / 1000;
  }

  explicit Ttolv_FindDirtDollGame(std::vector<int32_t> Args = {});
  ~Ttolv_FindDirtDollGame() override;

  void Draw() override;
  void MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) override;
  // Moves on when level Level is cleared: the next level's announcement, or
  // after the last level the won state (every call there restarts its wait).
  void CheckLevel(int32_t Level);
  // Light-spot picture Kind (1..4) centred on (X, Y), merged into the light
  // map by the larger of the map and twice the spot; nothing for kind 0 or
  // while the scene's map is not the own man's.
  void AddLightSpot(int32_t Kind, int32_t X, int32_t Y);
  // The highest level reached (1..6).
  int32_t CurrentLevel() const;

  std::unique_ptr<Tvr_PlainPic> FBackground;  // 640 x 480
  std::unique_ptr<Tvr_MrgFile> FBackArchive;  // kept open for the next level
  std::unique_ptr<TIJL_JpgToBmp> FDecoder;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 3> FDollPics;
  std::array<ClayDoll, 18> FDolls;
  std::array<uint8_t, kLevels> FBackgrounds{};  // 0..17, "DDBG" + n + 1
  std::array<uint8_t, kLevels> FLevelFlags{};
  uint8_t FWon = 0;
  uint8_t FFoundCount = 0;
  uint32_t FLevelStart = 0;  // after the last level: the time of winning
  uint8_t FIntro = 0;
  uint8_t FClicksOn = 0;

 private:
  void LoadBackground(int32_t Level);
  void PlaceDolls(int32_t Level);
  void Leave();
  bool FLeft = false;
};

// The game's object; none while it does not run.
inline Ttolv_FindDirtDollGame* vr_FindDirtDoll = nullptr;
