#pragma once
// The master's teaching table, a block of the martial-arts database: whether
// the list is known and the arts it teaches.
//
// Placeholder: the loaded flag and the entries' art id, level and name, as
// the master's menu reads them.
// TODO(professions): the saved halves, the self-introduction, the learning
// conditions, the apprentice's copy of a master's list and their messages.
#include <array>
#include <cstdint>
#include <string>

struct Rtolv_TeachEntry {
  uint16_t Id = 0;     // art id, 0 none
  uint16_t Level = 0;  // the level taught
  std::string Name;    // GBK, at most 18 bytes; empty ends the list
};

struct Rtolv_TeachTable {
  static constexpr int32_t kEntries = 65;
  // The window and its requests use the first 31 entries.
  static constexpr int32_t kUsedEntries = 31;
  uint8_t Loaded = 0;  // the master has set his teaching
  std::array<Rtolv_TeachEntry, kEntries> Entries{};
  uint8_t Count = 0;
};
