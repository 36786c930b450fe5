#pragma once
// The stage mini-game host and the pictures of its games for tests.
//
// StageHostWorld: the trigger world with a scene effect of kind Kind at the
// head of the queue (effect 20 of the tables, result events 3 for 1 and 4
// for 0) that started the game; the previous game ended long ago.
//
// The archives: the digit board's sheets (pic\MarnGame.mrg), the flatbread
// game's sprites and background (pic\MarnGame4.mrg, pic\MarnGB3.mrg) and the
// animation window's frames (pic\smlanti.mrg), each picture in its own
// colours so that a test reads back what was drawn where; the same archives
// also hold the pictures of reflex_game_fixtures.h, with pic\MarnGB.mrg,
// pic\ToadBG.mrg and pic\ToadPic.mrg, and those of catch_game_fixtures.h,
// puzzle_game_fixtures.h and runner_game_fixtures.h.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/trigger_world.h"

namespace vdtest {

class TempDir;

struct StageHostWorld {
  explicit StageHostWorld(uint8_t Kind = 18);
  ~StageHostWorld();
  // Ready for the next game in the same world: the game left running is
  // freed, the effect queue holds only a new head effect of Kind (none for
  // 0), the previous game ended long ago and the scene kind is 1.
  void Rearm(uint8_t Kind);
  // Request 110 with the two result bytes, as the host reports a result.
  std::string Report(int a, int b);
  // The result events the end ran, in order.
  std::vector<int32_t> Ran() const;
  TriggerWorld w;

 private:
  Tvr_NPC* npc_ = nullptr;  // the head effects' source
};

// A stage game started through the host by a scene effect of Kind over the
// fixture pictures, played on the test clock: each frame runs the host's
// tick and drawing after Ms milliseconds; the keys and the mouse go through
// the host's input calls.
struct StageGamePlay {
  explicit StageGamePlay(int32_t Id, uint8_t Kind = 26);
  // The same with Prepare run on the world just before the start (data of
  // its own, the own character's records).
  StageGamePlay(int32_t Id, uint8_t Kind, const std::function<void(StageHostWorld&)>& Prepare);
  // False once the game has ended (the host restored the scene kind).
  bool Running() const;
  // Count frames, fewer when the game ends first.
  void Frames(int32_t Count, uint32_t Ms = 20);
  // Frames until Done holds (tested before each frame); false when the game
  // ended or Max frames ran out first.
  bool FramesUntil(const std::function<bool()>& Done, int32_t Max, uint32_t Ms = 20);
  void KeyDown(uint16_t Key);
  void KeyUp(uint16_t Key);
  void MouseDown(int32_t X, int32_t Y, int32_t Button = 0);
  void MouseUp(int32_t X, int32_t Y);
  StageHostWorld h;
};

// The digit board's sheets: small digit d drawn in kSmallDigitColour + d,
// big digit d (1..9) in kBigDigitColour + d, the board in kBoardColour
// (cells as the board cuts them; the board picture is 64 x 64).
inline constexpr uint16_t kBoardColour = 0x0841;
inline constexpr uint16_t kSmallDigitColour = 0x1000;
inline constexpr uint16_t kBigDigitColour = 0x2000;
std::string DigitBoardArchive();

// The flatbread game's sprites: "cake1".."cake6" (60 x 40), "cakeopen",
// "未命中" (GBK), "start", "token", "tokenGB" (40 x 40), in colours
// kCakeSpriteColour + their order in this list; and the animation window's
// frame picture "antibg" (254 x 194); the archive also holds the mahjong
// table's sprites (AddMahjongSprites).
inline constexpr uint16_t kCakeSpriteColour = 0x3000;
std::string CakeSpriteArchive();
// "cakebg", a 640 x 480 JPEG.
std::string CakeBackArchive();

// The animation frames: mode 0 "T10001".."T10157" and "G10040".."G10048",
// mode 1 "T20001".."T20239" and "G20235"; every frame a 240 x 180 JPEG of
// one colour that tells neighbouring frames, the mode and the variant apart
// (AnimFrameColour).
// Frames named in Missing are left out.
std::string AnimFrameArchive(const std::set<std::string>& Missing = {});
// The colour frame K (1-based) of AnimFrameArchive decodes to (5-6-5).
uint16_t AnimFrameColour(int Mode, int K, bool Simplified);

// Every archive above written into Dir.
void WriteStageGameArchives(const TempDir& Dir, const std::set<std::string>& MissingFrames = {});

}  // namespace vdtest
