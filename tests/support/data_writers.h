#pragma once
// Writers of the game data files, from the record layouts: the item and NPC
// files (stored through the store transform), the suit-stone table, and the
// counted effect, daily-login and move-map tables.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/day_login_item_tb_manager.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/plug_in_common.h"

namespace vdtest {

// Plain record bytes (before the store transform).
std::string ItemRecordBytes(const Item3Record& r);
std::string NpcRecordBytes(const NpcRecord& r);

// An item or NPC with an id and a GBK name; every other field 0.
Item3Record MakeItem(uint16_t id, const std::string& name);
NpcRecord MakeNpc(uint16_t id, const std::string& name);

// An item of a bag kind (record byte 133) with its weight (183) and full
// durability (173); named "item<id>".
Item3Record MakeKindItem(uint16_t id, uint8_t kind, uint8_t weight = 0, uint8_t fullDurability = 0);

// Thirteen items of one bag kind, FirstId + c of trade class c (record byte
// 176) for c = 0..12: the rows of the give-away and store rules.
std::vector<Item3Record> TradeClassItems(uint16_t FirstId, uint8_t kind);

// Installs the records in slots 1.. of the item table for the scope (the id
// map rebuilt); the table is emptied again afterwards.
class ScopedItemRecords {
 public:
  explicit ScopedItemRecords(const std::vector<Item3Record>& records);
  ~ScopedItemRecords();
  ScopedItemRecords(const ScopedItemRecords&) = delete;
  ScopedItemRecords& operator=(const ScopedItemRecords&) = delete;
};

// Consecutive stored records.
std::string ItemFile(const std::vector<Item3Record>& records);
// The second NPC file carries one extra byte in front of every name but the
// first record's; secondFile adds it.
std::string NpcFile(const std::vector<NpcRecord>& records, bool secondFile = false);

// Records of 65 bytes; `closing` appends the record with key 0.
std::string SuitStoneFile(const std::vector<SuitStoneRecord>& stones, bool closing = true);
// A suit stone of item id Id: effect kind (byte 3), the number of levels
// (byte 4) and each level's 32-bit effect value from byte 5 on.
SuitStoneRecord MakeSuitStone(uint16_t id, uint8_t kind, const std::vector<int32_t>& levelValues);

struct EffectFields {
  int32_t id = 0;
  int32_t kind = 0;
  std::string kindName, name, startText;
  std::array<std::string, 4> texts;
  // Stored in the file; the loader replaces them from the texts.
  std::array<int32_t, 4> storedCounts{};
  int32_t value1825 = 0;
};
std::string EffectRecordBytes(const EffectFields& e);

// A 32-bit count, then the records. A count of -1 writes the real number;
// any other value is written as it is (for files shorter than their count).
std::string EffectFile(const std::vector<EffectFields>& records, int32_t count = -1);
std::string DayLoginFile(const std::vector<DayLoginRecord>& records, int32_t count = -1);
std::string MoveMapFile(const std::vector<MoveMapRecord>& records, int32_t count = -1);

}  // namespace vdtest
