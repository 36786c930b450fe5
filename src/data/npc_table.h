#pragma once
// The NPC table: one 237-byte record per NPC or creature type, read from
// Dat\Npc3.Dat and merged with Dat\Npc4.Dat, kept sorted by the 16-bit NPC id.
// Slot 0 holds the first stored record and is no NPC.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/short_string.h"
#include "base/zeroed_table.h"

struct NpcEntry187 {
  int32_t Value = 0;
  uint8_t Byte = 0;
};

// The figures are copied into NPCs on the map, roaming creatures and battle
// fighters, whose code gives them their meaning; here they carry their offset.
struct NpcRecord {
  static constexpr size_t kSize = 237;

  uint16_t NpcId = 0;                        // 0
  ShortString<20> Name;                      // 2
  uint16_t Portrait = 0;                     // 23: picture "s" + number; 0 none
  uint16_t TalkValue = 0;                    // 25
  uint16_t Word27 = 0;                       // 27
  int32_t Dword29 = 0;                       // 29
  uint16_t Word33 = 0;                       // 33
  uint16_t Word35 = 0;                       // 35
  int32_t Dword37 = 0;                       // 37
  uint16_t Word41 = 0;                       // 41
  int32_t Dword43 = 0;                       // 43
  std::array<uint8_t, 8> Bytes47{};          // 47
  uint16_t Word55 = 0;                       // 55
  std::array<int32_t, 5> Dwords57{};         // 57, 61, 65, 69, 73 (73: battle behaviour profile)
  uint16_t Word77 = 0;                       // 77
  std::array<uint8_t, 4> Bytes79{};          // 79
  uint16_t Word83 = 0;                       // 83
  int32_t Dword85 = 0;                       // 85
  uint16_t Word89 = 0;                       // 89
  uint16_t Word91 = 0;                       // 91
  std::array<uint16_t, 15> Words93{};        // 93
  std::array<int32_t, 16> Dwords123{};       // 123
  std::array<NpcEntry187, 10> Entries187{};  // 187: ten of a 32-bit value and a byte

  static NpcRecord FromBytes(const uint8_t* bytes);
};

// Every field of a default record is 0 or empty.
template <>
inline constexpr bool kZeroBytesAreDefault<NpcRecord> = true;

constexpr int kNpcTableSlots = 10001;  // slots 0..10,000
constexpr int kNpcMax = 10000;         // NPCs of the merged table (slots 1..10,000)

extern TZeroedTable<NpcRecord> NpcTable;  // slots 0..10,000
extern uint16_t NpcTopSlot;
// The records of Npc4.Dat as loaded, before the merge.
extern TZeroedTable<NpcRecord> NpcTable2;
extern uint16_t NpcTopSlot2;
extern std::array<uint16_t, 65536> NpcIdMap;

// Mode 0: Npc3 into NpcTable, Npc4 into the second table, then the merge;
// mode 1: Npc3 alone; mode 2: Npc4 into the second table.
void LoadNpcTable(int mode);
// Merges slots 1..top2 of `second` into slots 1..top of `table`: an equal id
// is overwritten, a new id is inserted at its sorted place (ids unsigned) or
// appended. New ids that would take the table past 10,000 NPCs are left out.
void MergeNpcTables(std::span<NpcRecord> table, uint16_t& top, std::span<const NpcRecord> second, uint16_t top2);
// NpcIdMap[id of slot s] := s for slots 1..NpcTopSlot.
void BuildNpcIdMap();
// Binary search down to a span of 14 slots, then linear; 0 when absent.
uint16_t NpcIndexOfId(uint16_t id);
// The record in a slot of the table. Slot 0 (what NpcIndexOfId gives for an
// id the table lacks) holds the data file's first record, which is no NPC and
// stays as stored: it reads as an empty record, as does a slot outside the
// table, so that an unknown NPC shows no name, portrait or figure.
const NpcRecord& NpcRecordInSlot(uint16_t slot);
