#pragma once
// The cross-server camp battles' tables: the open games of the second
// server with their sixteen seats, the ranking board, and the title texts
// and martial arts of the servers whose players meet there. The event
// messages write them; the lobby, the table window and the ranking read them.
//
// A game entry's 153 bytes are also the wire form the server sends when it
// seats the player, so an entry is read and written byte for byte.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/short_string.h"

// A seat of a game: the man sitting (0 = empty), his camp (1, 2), whether he
// confirmed and whether the owner closed the seat.
struct ZADSeat {
  static constexpr size_t kSize = 7;
  int32_t FManId = 0;
  uint8_t FCamp = 0;
  uint8_t FConfirmed = 0;
  uint8_t FClosed = 0;
};

struct ZADGameEntry {
  static constexpr size_t kSize = 153;
  static constexpr int32_t kSeats = 16;
  // Seat s (1..16) begins at this offset plus 7 x (s - 1).
  static constexpr size_t kSeatsAt = 41;

  uint8_t FState = 0;
  // Units digit the map size (0 large, 1 medium, 2 small); 10 is added while
  // the state exemption is on.
  uint8_t FMode = 0;
  // The owner's man id; 0 marks a free entry.
  int32_t FGameId = 0;
  ShortString<15> FServerName;
  ShortString<16> FGameName;
  uint8_t FPlayerCount = 0;
  uint8_t FMaxPlayers = 0;
  std::array<ZADSeat, kSeats> FSeats{};

  bool Free() const { return FGameId == 0; }
  // Seat S (1..16); a range error outside.
  ZADSeat& Seat(int32_t S);
  const ZADSeat& Seat(int32_t S) const;
  // From / to the 153 bytes of the wire form (a range error when Bytes is shorter).
  static ZADGameEntry Read(std::string_view Bytes);
  std::string Bytes() const;
};

// One line of the ranking board (59 bytes; the unread bytes are not kept).
struct ZADRankRecord {
  static constexpr size_t kSize = 59;
  int32_t FInUse = 0;
  ShortString<15> FNamePrefix;
  int32_t FRank = 0;
  ShortString<16> FName;
  int32_t FWins = 0;
  int32_t FLosses = 0;

  bool InUse() const { return FInUse != 0; }
  static ZADRankRecord Read(std::string_view Bytes);
};

inline constexpr int32_t kZADGames = 500;
inline constexpr int32_t kZADRanks = 1000;
inline constexpr int32_t kZADServers = 200;
inline constexpr int32_t kZADFirstTitle = 101, kZADLastTitle = 139;
inline constexpr int32_t kZADFirstArt = 10001, kZADLastArt = 12400;
inline constexpr size_t kZADArtSize = 24;

// Entries 1..500 at indexes 0..499.
inline std::array<ZADGameEntry, kZADGames> ZADGameTable{};
// Records 1..1000 at indexes 0..999.
inline std::array<ZADRankRecord, kZADRanks> ZADRankTable{};

// Entry N (1..500); a range error outside.
ZADGameEntry& ZADEntry(int32_t N);
// The number of the first entry holding the game, 0 when none does (game id
// 0 matches nothing).
int32_t ZADEntryOfGame(int32_t GameId);
// The number of the first free entry, 0 when all are taken.
int32_t ZADFreeEntry();
// The entry the own man sits at (his FWCGTableIndex); nullptr when none.
ZADGameEntry* ZADOwnEntry();

// The servers' title texts (titles 101..139, at most 8 bytes) and martial
// arts (art ids 10001..12400, the 24 bytes as sent); only what the server
// sent is held.
struct TZADServerTables {
  std::array<std::array<std::string, kZADLastTitle - kZADFirstTitle + 1>, kZADServers> Titles{};
  std::map<std::pair<int32_t, int32_t>, std::array<uint8_t, kZADArtSize>> Arts;

  // Empty for a server or title outside the tables.
  std::string Title(int32_t Server, int32_t TitleNo) const;
  const std::array<uint8_t, kZADArtSize>* Art(int32_t Server, int32_t ArtId) const;
};
inline TZADServerTables ZADServerTables;

// All tables back to their start (the session ends, a test's next row).
void ClearZADTables();
