#pragma once
// The teaching table, a block of the martial-arts database that lives as long
// as the program: the master's teaching list with the halves the server last
// acknowledged, his self-introduction, the learning conditions of taught
// arts, an apprentice's copy of a master's list and the power of the own
// self-made arts.
#include <array>
#include <cstdint>
#include <string>

struct Rtolv_TeachEntry {
  uint16_t Id = 0;       // art id, 0 none
  uint16_t Level = 0;    // the level taught
  std::string Name;      // GBK, at most 18 bytes; empty ends the list
  uint8_t Changed = 0;   // edited and not yet sent
  uint8_t Selected = 0;  // picked for a level input
  // What the server last acknowledged.
  uint16_t SavedId = 0;
  uint16_t SavedLevel = 0;
  std::string SavedName;

  bool Free() const { return Name.empty() && Level == 0; }
  // The current half := the saved half. The server acknowledges only id,
  // level and name, so a restored entry is neither changed nor selected.
  void Restore() {
    Id = SavedId;
    Level = SavedLevel;
    Name = SavedName;
    Changed = 0;
    Selected = 0;
  }
};

// The learning conditions of one taught art: 26 values by condition index.
struct Rtolv_LearnCondition {
  static constexpr int32_t kValues = 26;
  int16_t SkillId = 0;  // 0 free
  std::array<int32_t, kValues> Values{};
};

// One art of a master's list as an apprentice sees it.
struct Rtolv_MasterArt {
  uint16_t Id = 0;
  uint16_t Level = 0;
  std::string Name;  // GBK, at most 18 bytes
};

struct Rtolv_SelfMadePower {
  uint16_t SkillId = 0;
  uint8_t Power = 0;
};

struct Rtolv_TeachTable {
  static constexpr int32_t kEntries = 65;
  // The window and its requests use the first 31 entries.
  static constexpr int32_t kUsedEntries = 31;
  static constexpr int32_t kConditions = 16;
  static constexpr int32_t kSelfMade = 16;
  static constexpr size_t kIntroductionBytes = 100;
  static constexpr size_t kNameBytes = 18;
  uint8_t Loaded = 0;  // the master's list is known
  std::array<Rtolv_TeachEntry, kEntries> Entries{};
  uint8_t Count = 0;
  std::string Introduction;  // GBK, at most 100 bytes
  std::array<Rtolv_LearnCondition, kConditions> Conditions{};
  std::array<Rtolv_MasterArt, kEntries> MasterList{};
  std::array<Rtolv_SelfMadePower, kSelfMade> SelfMadePowers{};
};
