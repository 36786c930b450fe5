#pragma once
// The item table: one 566-byte record per item, read from Dat\Item3.dat and
// Dat\Item4.dat, completed by three records of the client's own and indexed by
// the 16-bit item id. Slot 0 holds the first stored record and is no item; an
// id that no record carries maps to it. Also the suit-stone table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/short_string.h"
#include "base/zeroed_table.h"

struct ItemAttrPair {
  int32_t Code = 0;
  int32_t Value = 0;
};

struct Item3Record {
  static constexpr size_t kSize = 566;

  ShortString<64> Name;                  // 0
  std::array<uint8_t, 65> Unused65{};    // 65
  uint16_t ItemId = 0;                   // 130
  uint8_t HqClass = 0;                   // 132: 1 or 2 lists the item in the headquarters window
  uint8_t Kind = 0;                      // 133: chooses the bag; a weapon's class 1..5
  std::array<ItemAttrPair, 3> Attrs{};   // 134
  uint16_t NeedArt = 0;                  // 158
  uint16_t NeedArtLevel = 0;             // 160
  uint8_t EquipSlotKind = 0;             // 162: 1..9
  uint8_t BattleClass = 0;               // 163: a battle item's reach
  uint8_t Byte164 = 0;                   // 164
  uint8_t NeedRoleType = 0;              // 165
  int32_t NeedKind = 0;                  // 166: 0, 170 reading, 172 trading, else attribute * 10 + unit
  uint16_t NeedValue = 0;                // 170
  uint8_t Byte172 = 0;                   // 172
  uint8_t FullDurability = 0;            // 173
  uint16_t ItemValue = 0;                // 174: antidote mode, or the art a book trains
  uint8_t TradeClass = 0;                // 176
  uint16_t Word177 = 0;                  // 177
  int32_t Price = 0;                     // 179: taels
  uint8_t Weight = 0;                    // 183
  uint16_t PicNo = 0;                    // 184: icon "bm" / picture "jg" number
  ShortString<6> LookName1;              // 186: female look model
  ShortString<255> Description;          // 193
  uint8_t Byte449 = 0;                   // 449
  ShortString<5> GroundPic;              // 450
  int32_t PoisonLevel = 0;               // 456
  ShortString<6> LookName2;              // 460: male look model
  uint8_t UseClass = 0;                  // 467: 6 starts the timed effect of UseValue
  int32_t UseValue = 0;                  // 468
  std::array<uint16_t, 9> LabaValues{};  // 472: slot-machine values
  uint16_t LabaExtra = 0;                // 490
  std::array<uint8_t, 74> Extra{};       // 492

  // Reads the record field by field from its 566 bytes.
  static Item3Record FromBytes(const uint8_t* bytes);
};

// Every field of a default record is 0 or empty.
template <>
inline constexpr bool kZeroBytesAreDefault<Item3Record> = true;

struct SuitStoneRecord {
  static constexpr size_t kSize = 65;
  uint16_t Key = 0;                // 0: an item id; 0 ends the table
  uint16_t Word2 = 0;              // 2
  uint16_t EnhanceLimit = 0;       // 4
  std::array<uint8_t, 59> Rest{};  // 6

  // The suit-stone meaning of the bytes: effect kind (byte 3, 1..5), number
  // of levels (byte 4) and the effect value of level 1..15 (32-bit at
  // 5 + 4 x (level - 1)); 0 for a level outside 1..15.
  uint8_t EffectKind() const { return static_cast<uint8_t>(Word2 >> 8); }
  uint8_t LevelCount() const { return static_cast<uint8_t>(EnhanceLimit & 0xFF); }
  int32_t LevelValue(int32_t Level) const {
    if (Level < 1 || Level > 15) return 0;
    uint32_t v = 0;
    for (int32_t k = 3; k >= 0; --k) v = (v << 8) | ByteAt(5 + 4 * (Level - 1) + k);
    return static_cast<int32_t>(v);
  }
  // Byte At (5..64) of the record.
  uint8_t ByteAt(int32_t At) const {
    return At == 5 ? static_cast<uint8_t>(EnhanceLimit >> 8) : Rest[static_cast<size_t>(At - 6)];
  }
};

constexpr int kItemTableSlots = 30001;      // slots 0..30,000
constexpr int kItemFileRecordsMax = 29998;  // room left for the three built-in records
constexpr int kSuitStoneMax = 100;

// Slots 0..30,000.
extern TZeroedTable<Item3Record> ItemTable;
extern uint16_t ItemTopSlot;
extern std::array<uint16_t, 65536> ItemIdMap;
extern std::vector<SuitStoneRecord> SuitStoneTable;  // at most 100
extern uint16_t SuitStoneCount;
extern uint16_t SuitSetCount;  // the records held in ItemInlayRecords
// The item inlay records (47 bytes each, kept as the server sent them), at
// most 500; SuitSetCount of them are in use. Emptied with the suit stones.
constexpr size_t kItemInlayRecordBytes = 47;
constexpr uint16_t kItemInlayRecordsMax = 500;
extern std::vector<std::array<uint8_t, kItemInlayRecordBytes>> ItemInlayRecords;

// Loads, restores and completes the item table and loads the suit-stone table.
void LoadItemTable();
// Builds ItemIdMap from slots 1..ItemTopSlot: an empty entry takes the slot; a
// filled one is replaced only by a record with a name.
void BuildItemIdMap();

uint16_t ItemSlotOfId(uint16_t id);
// The record of the id's slot; an unknown id gives slot 0 and its record.
const Item3Record& ItemRecordOfId(uint16_t id, uint16_t& slot);
const Item3Record& ItemRecordOfId(uint16_t id);
// The record of a known id, nullptr for an id that maps to slot 0.
const Item3Record* FindItemRecord(uint16_t id);
// Exact byte comparison, from the top slot down to slot 1; 0 when none.
uint16_t ItemSlotOfName(const std::string& name);

// 1-based position of the suit stone with that key, -1 when absent.
int32_t FindSuitStone(uint16_t key);
// 1-based index of the first inlay record whose first 16-bit word is key, -1 when none.
int32_t FindSuitSetEntry(uint16_t key);
