#pragma once
// Payloads of server message 252, the arena battleground, written from the
// layouts of its sub-codes (the sub-code byte first), and the arena shop's
// goods tables ("\dat\dthing*.tbl": 500 records of 96 bytes).
//
//   std::string p = vdtest::ArenaMoves({{6000, 10, 10, 11, 10}});
//   ASSERT_TRUE(w.Send(252, p));
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

// Blocks 1 to 3 of a player record (72 bytes: level .. skill points, life
// and force, grid cell).
struct ArenaBlocks {
  uint8_t level = 1, hero = 1, camp = 1, moveRange = 3;
  int32_t gold = 0;
  std::array<uint8_t, 4> skillLevels{};
  uint8_t attrPoints = 0, skillPoints = 0;
  int32_t life = 100, maxLife = 100, force = 50, maxForce = 50;
  uint16_t row = 10, col = 10;
};
std::string ArenaBlockBytes(const ArenaBlocks& b);

// Sub-code and a list of (u32 id, bytes) entries, as most sub-codes lay them.
std::string ArenaEntries(uint8_t sub, const std::vector<std::pair<uint32_t, std::string>>& entries);
// 2: a player chose a hero.
std::string ArenaHeroChosen(uint32_t id, uint8_t nameIndex, uint8_t kind);
// 3, modes 1 and 4: (id, hero) entries; mode 3: the two sides with their
// counts (FirstCount / SecondCount override the list sizes when not -1).
std::string ArenaRoster(uint8_t mode, const std::vector<std::pair<uint32_t, uint8_t>>& entries);
std::string ArenaRosterBySide(const std::vector<std::pair<uint32_t, uint8_t>>& first,
                              const std::vector<std::pair<uint32_t, uint8_t>>& second, int firstCount = -1,
                              int secondCount = -1);
// 4: the map-entry mode and full records; 36/37 with 18 item bytes each.
std::string ArenaFullRecords(uint8_t mode, const std::vector<std::pair<uint32_t, ArenaBlocks>>& entries);
std::string ArenaRecordsWithItems(uint8_t sub, const std::vector<std::pair<uint32_t, ArenaBlocks>>& entries);
// 8: (id, life) entries.
std::string ArenaLife(const std::vector<std::pair<uint32_t, uint32_t>>& entries);
// 22: moves from (a, b) to (c, d).
struct ArenaMove {
  uint32_t id;
  uint16_t a, b, c, d;
};
std::string ArenaMoves(const std::vector<ArenaMove>& moves);
// 24: a skill used from (a, b) at (c, d).
std::string ArenaSkillUse(uint32_t id, uint16_t skill, uint16_t a, uint16_t b, uint16_t c, uint16_t d);
// 33: a normal attack at a cell, facing.
std::string ArenaAttack(uint32_t id, uint16_t row, uint16_t col, uint8_t direction);
// 23 and 26: an item slot check and one own item slot.
std::string ArenaSlotCheck(uint32_t id, uint8_t slot, uint16_t item);
std::string ArenaOwnItem(uint32_t id, uint8_t slot, uint16_t item, uint8_t count);
// 35: an NPC fighter added.
std::string ArenaNpcAdded(uint32_t id, uint8_t camp, uint8_t row, uint8_t col, uint8_t direction, uint8_t range,
                          uint32_t owner, uint32_t life, uint32_t maxLife);
// 38: building (NPC id, life, maximum life) entries.
std::string ArenaBuildingLife(const std::vector<std::array<uint32_t, 3>>& entries);
// 31 and 39: (row, column, skill, radius) ground effects.
struct ArenaGroundEffect {
  uint16_t row, col, skill;
  uint8_t radius;
};
std::string ArenaGroundEffects(uint8_t sub, const std::vector<ArenaGroundEffect>& effects);
// 6: one player's twelve status entries (kind, id, index byte); entries not
// given are empty.
struct ArenaStatusEntry {
  uint8_t kind = 0;
  uint16_t id = 0;
  uint8_t index = 0;
};
std::string ArenaStatus(uint32_t id, const std::vector<ArenaStatusEntry>& entries);
// An NPC fighter's id: index and type.
inline uint32_t ArenaNpcId(uint32_t index, uint32_t type) {
  return 100000000u + index * 100000u + type;
}

// The shop's goods table: (record index 0..499, item id, count byte, price).
struct ArenaShopGood {
  int index;
  int16_t item;
  uint8_t count;
  int32_t price;
};
std::string ArenaShopTableFile(const std::vector<ArenaShopGood>& goods);

}  // namespace vdtest
