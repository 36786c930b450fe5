#pragma once
// The arena battleground's fixed tables: the 51 hero kinds with their four
// skills of five levels (dat\Arena.dat), the description line of every skill
// level (dat\Arena_Note.DAT), the heroes' names, statues and figures; and the
// entry into an arena battlefield of the client's own making.
#include <array>
#include <cstdint>
#include <string>

#include "base/short_string.h"

// One level of a hero's skill (72 bytes in the file).
struct TArenaSkill {
  static constexpr size_t kSize = 72;
  int32_t FSkillId = 0;
  ShortString<18> FName;
  uint8_t FKind = 0;  // 1 passive, 2 active
  uint16_t FForceCost = 0;
  uint8_t FByte26 = 0;
  uint8_t FRange = 0;
  uint16_t FCooldown = 0;  // seconds
  uint8_t FNeedLevel = 0;
  uint8_t FTargetMode = 0;
  int32_t FArea = 0;
};

// One hero kind (1,473 bytes in the file).
struct TArenaHero {
  static constexpr size_t kSize = 1473;
  // Skill s (1..4), level l (1..5) at [s - 1][l - 1].
  std::array<std::array<TArenaSkill, 5>, 4> FSkills{};
  ShortString<16> FName;
  uint8_t FAttackKind = 0;  // 1, 2 or 3
};

inline constexpr int32_t kArenaHeroKinds = 51;
inline constexpr int32_t kArenaNotes = 1020;
inline constexpr size_t kArenaHeroFileSize = TArenaHero::kSize * kArenaHeroKinds;  // 75,123
inline constexpr size_t kArenaNoteSize = 101;
inline constexpr size_t kArenaNoteFileSize = kArenaNoteSize * kArenaNotes;  // 103,020

// Hero kinds 1..51 at 0..50, notes 1..1020 at 0..1019.
inline std::array<TArenaHero, kArenaHeroKinds> ArenaHeroes{};
inline std::array<ShortString<100>, kArenaNotes> ArenaNotes{};

// Hero kind H (1..51) and note N (1..1020); range error outside.
const TArenaHero& ArenaHeroAt(int32_t H);
const TArenaSkill& ArenaSkillOf(int32_t H, int32_t Skill, int32_t Level);
std::string ArenaNoteText(int32_t N);

// Entry 0 "随机英雄"; hero kinds 1..51 by the name of their loaded record
// (empty while dat\Arena.dat is not loaded); range error outside 0..51.
std::string ArenaHeroName(int32_t H);
// The statue NPC type (1..51) and the battle figure code (1..51) of a hero
// kind; range error outside.
int32_t ArenaHeroNpcId(int32_t H);
int32_t ArenaHeroFigure(int32_t H);

// Reads dat\Arena.dat and, only when that exists, dat\Arena_Note.DAT under
// the data root, each as one block of its exact size. A missing file keeps
// the previous content; a shorter one is an input error (the tables keep
// what they held) that abandons the message being handled.
void LoadArenaTables();

// The battlefield parameters of an arena battlefield (24 bytes) that the
// battle-entry handler reads as if the server had sent them.
std::string ArenaBattlefieldPayload(int32_t MapNumber);
// Enters the arena battlefield MapNumber (map id x 100) through the
// battle-entry handler; a negative number is a range error.
void EnterArenaMap(int32_t MapNumber);
