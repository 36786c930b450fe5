#pragma once
// The arena battleground's players: fourteen records of 298 bytes that the
// server fills block by block (arena message 252), the HUD reads and leaving
// the arena maps clears. Slots are numbered 1..14; a slot whose player id is
// 0 is free. When the server lists the players by side, slots 1..7 hold the
// first side and 8..14 the second.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// One status entry of a player (6 bytes).
struct TArenaStatus {
  uint8_t FKind = 0;  // 1 a skill's state (icon), 2 an item effect, 3 other
  uint16_t FId = 0;
  uint8_t FIndex = 0;  // item-effect flag 1..74
  std::array<uint8_t, 2> FExtra{};
};

// One item slot of a player (3 bytes).
struct TArenaItemSlot {
  int16_t FItemId = 0;  // 0 empty
  uint8_t FCount = 0;
};

struct TArenaPlayer {
  static constexpr size_t kSize = 298;
  // The blocks the server sends byte for byte: offset and length.
  static constexpr size_t kBlock1 = 132, kBlock1Size = 48;  // level .. skill points
  static constexpr size_t kBlock2 = 180, kBlock2Size = 16;  // life and force
  static constexpr size_t kBlock3 = 196, kBlock3Size = 8;   // grid cell
  static constexpr size_t kBlock4 = 204, kBlock4Size = 72;  // status entries
  static constexpr size_t kBlock5 = 276, kBlock5Size = 18;  // item slots

  std::array<uint8_t, 132> FReserved{};
  uint8_t FLevel = 0;
  uint8_t FHero = 0;  // hero kind 1..51; 0 none
  uint8_t FCamp = 0;
  uint8_t FMoveRange = 0;
  uint16_t FSub20Value = 0;
  uint16_t FUnread138 = 0;
  uint16_t FDamageMin = 0;
  uint16_t FDamageMax = 0;
  uint16_t FArmour = 0;
  uint16_t FStrength = 0;
  uint16_t FAgility = 0;
  uint16_t FIntelligence = 0;
  int16_t FDamageBonus = 0;
  int16_t FArmourBonus = 0;
  int16_t FStrengthBonus = 0;
  int16_t FAgilityBonus = 0;
  int16_t FIntelligenceBonus = 0;
  int32_t FExp = 0;
  int32_t FExpNext = 0;
  int32_t FGold = 0;
  std::array<uint8_t, 4> FSkillLevels{};  // skills 1..4 at 0..3
  uint8_t FAttrPoints = 0;
  uint8_t FSkillPoints = 0;
  int32_t FLife = 0;
  int32_t FMaxLife = 0;
  int32_t FForce = 0;
  int32_t FMaxForce = 0;
  uint16_t FRow = 0;
  uint16_t FCol = 0;
  uint32_t FUnread200 = 0;
  std::array<TArenaStatus, 12> FStatus{};   // entries 1..12 at 0..11
  std::array<TArenaItemSlot, 6> FItems{};   // slots 1..6 at 0..5
  int32_t FPlayerId = 0;

  // The record as stored and sent, field by field, little-endian.
  std::array<uint8_t, kSize> ToBytes() const;
  static TArenaPlayer FromBytes(std::span<const uint8_t, kSize> Bytes);
  // Overwrites Bytes.size() bytes of the stored form from Offset (a block of
  // the server); a block reaching past the record is a range error.
  void WriteBlock(size_t Offset, std::span<const uint8_t> Bytes);

  // Item slot S (1..6), status entry K (1..12); range error outside.
  TArenaItemSlot& Item(int32_t S);
  const TArenaItemSlot& Item(int32_t S) const;
  const TArenaStatus& Status(int32_t K) const;
};

inline constexpr int32_t kArenaPlayerSlots = 14;

// The arena's players; zero at start and whenever the own character leaves
// the arena maps.
inline std::array<TArenaPlayer, kArenaPlayerSlots> ArenaPlayers{};

// Player slot Slot (1..14); range error outside.
TArenaPlayer& ArenaPlayerAt(int32_t Slot);
// All fourteen records zeroed (4,172 bytes).
void ClearArenaPlayers();

// The arena maps, and their four picture sets by map id.
enum class TArenaMapSet : uint8_t { None, A, B, C, D };
bool IsArenaMap(int32_t Map);
TArenaMapSet ArenaMapSetOf(int32_t Map);
// The skill and status-icon id base of a set (0 for None).
int32_t ArenaIdBase(TArenaMapSet Set);
