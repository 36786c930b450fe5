#pragma once
// One learning rule of dat\KFLearn.dat: what the own character must have (or
// must not have) before spending learning points on a martial art. A zero
// skill id, code or item id marks an empty slot.
#include <array>
#include <cstddef>
#include <cstdint>

struct TKFLearnRule {
  static constexpr size_t kSize = 86;

  uint16_t SkillId = 0;                        // 1
  int16_t SectId = 0;                          // 4: 0 = any sect
  uint8_t GenderRule = 0;                      // 6: see KFGenderRule
  int16_t GoodEvilLow = 0;                     // 7
  int16_t GoodEvilHigh = 0;                    // 9
  uint8_t ForbiddenLifeSkill = 0;              // 11: 73, 170 or 172; other values none
  std::array<uint8_t, 3> LifeSkillCodes{};     // 12: 73 sect skill, 170 literacy, 172 trading
  std::array<uint8_t, 3> LifeSkillLevels{};    // 15
  std::array<uint8_t, 2> BasicSkillNos{};      // 18: 1..15
  std::array<uint16_t, 2> BasicSkillLevels{};  // 20
  std::array<uint16_t, 3> NeedSkillIds{};      // 24
  std::array<uint16_t, 3> NeedSkillLevels{};   // 30
  std::array<uint8_t, 8> AttrCodes{};          // 36
  std::array<int32_t, 8> AttrValues{};         // 46
  int32_t ItemIdLow = 0;                       // 78: 0 = no item needed
  int32_t ItemIdHigh = 0;                      // 82

  // Reads the record field by field from its 86 bytes.
  static TKFLearnRule FromBytes(const uint8_t* bytes);
};

enum KFGenderRule : uint8_t {
  kfgMaleOnly = 0,
  kfgFemaleOnly = 1,
  kfgClosedToCastrated = 2,  // any gender, but the castration list is closed to castrated characters
  kfgCastratedOnly = 3,
};

// Life-skill codes, the same codes in which the server reports the attributes.
enum KFLifeSkillCode : uint8_t {
  kfSectSkill = 73,
  kfLiteracy = 170,
  kfTrading = 172,
};

// The 56 arts that gender rule 2 of the learning rules closes to a castrated
// character.
bool IsClosedToCastratedLearning(int32_t skillId);
// The 68 arts closed to a castrated character in practice: those 56 and twelve
// later ones; he may not practise them alone, practise them offline nor choose
// them for the automatic practice.
bool IsClosedToCastrated(int32_t skillId);
