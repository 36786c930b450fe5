#pragma once
// The arena battleground's data files and records as the game's data holds
// them: the hero-kind file dat\Arena.dat (51 records of 1,473 bytes, each
// with four skills of five 72-byte levels), the skill-note file
// dat\Arena_Note.DAT (1,020 ShortStrings of 100 bytes) and the 298-byte
// player record, written byte by byte from their layouts.
//
//   std::string heroes = vdtest::ArenaHeroFile({{1, "Hero", 2}}, {{1, 1, 1, {4079, "Sk"}}});
//   data.WriteFile("dat\\Arena.dat", heroes);
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct ArenaSkillLevel {
  int32_t id = 0;
  std::string name;  // GBK
  uint8_t kind = 2;  // 1 passive, 2 active
  uint16_t forceCost = 0;
  uint8_t range = 0;
  uint16_t cooldown = 0;
  uint8_t needLevel = 0;
  uint8_t targetMode = 0;
  int32_t area = 0;
};

struct ArenaSkillRow {
  int hero = 1, skill = 1, level = 1;  // 1..51, 1..4, 1..5
  ArenaSkillLevel entry;
};

struct ArenaHeroRow {
  int hero = 1;
  std::string name;  // GBK
  uint8_t attackKind = 1;
};

// The whole 75,123-byte hero file; unnamed heroes and levels are zero.
std::string ArenaHeroFile(const std::vector<ArenaHeroRow>& heroes, const std::vector<ArenaSkillRow>& skills);
// The whole 103,020-byte note file: (note number 1..1020, text).
std::string ArenaNoteFile(const std::vector<std::pair<int, std::string>>& notes);

// A 298-byte player record with the fields a test names, the rest zero.
struct ArenaPlayerFields {
  int32_t playerId = 0;
  uint8_t level = 0, hero = 0;
  int32_t gold = 0, life = 0, maxLife = 0;
  uint8_t skillPoints = 0;
  int16_t item1 = 0;
  uint8_t count1 = 0;
};
std::string ArenaPlayerRecord(const ArenaPlayerFields& fields);

}  // namespace vdtest
