#pragma once
// The schools the client knows: the 42 fixed schools (ids 1..42) made at
// start and the schools players found, which the server announces; for each
// its head and two officers of each of four ranks. Beside them the title
// holders of 17 school codes, from whom captions get their rank titles, the
// school switch and the school gear flags.
//
// 700 slots with a live count and a high-water count (slots at or above it
// are empty); scans cover slots 0 .. high-water - 1 and give the first match;
// an addition fills the first hole, else the slot at the high-water count.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/const_tables.h"
#include "world/people/slot_table.h"

class Tvr_Faction {
 public:
  static constexpr size_t kNameRoom = 20;
  static constexpr int32_t kRanks = 4;
  static constexpr int32_t kRankPairs = 5;

  // The rank of the first rank pair of that player; -1 when none.
  int32_t RankOf(int32_t PlayerId) const;
  void SetName(const std::string& Name) { FName = Name.substr(0, kNameRoom); }

  uint16_t FId = 0;
  std::string FName;  // GBK, at most 20 bytes
  int32_t FHead = 0;  // player id, 0 none
  // Rank 1 first and second, rank 2 first and second, ... rank 4 second.
  std::array<int32_t, 2 * kRanks> FOfficers{};
  struct TRankPair {
    int32_t PlayerId = 0;
    int32_t Rank = 0;
  };
  std::array<TRankPair, kRankPairs> FRankPairs{};
};

class Tvr_FactionManager {
 public:
  static constexpr int32_t kCapacity = 700;
  static constexpr int32_t kFixedSchools = 42;
  static constexpr int32_t kTitleRows = 17;
  static constexpr int32_t kTitleColumns = 7;
  static constexpr int32_t kGearEntries = 12;
  static constexpr size_t kRecordSize = 47;  // one school of the school list
  // Title-holder row r (row 1 first) belongs to the sect code at position r
  // of the sect codes (kSectCodes, data/const_tables.h).
  static_assert(kTitleRows == kSectCount);

  // The 42 fixed schools, ids 10..37 named from the school-name table.
  Tvr_FactionManager();
  Tvr_FactionManager(const Tvr_FactionManager&) = delete;
  Tvr_FactionManager& operator=(const Tvr_FactionManager&) = delete;

  // First slot holding that school id; -1 when none.
  int32_t IndexOfFaction(int32_t Id) const;
  // Null for a slot outside 0 .. high-water - 1 and for a hole.
  Tvr_Faction* FactionAt(int32_t Slot) const;
  // A new record of that id in the first hole, else at the high-water slot;
  // no search for a record of the same id. A full table is a range error.
  int32_t AddFaction(int32_t Id);
  // A founded school: added, then id, name (20 bytes) and head set.
  void SetFaction(int32_t HeadId, int32_t Id, const std::string& Name);
  // The head's player id; -1 when the school is unknown.
  int32_t HeadOf(int32_t Id) const;
  bool IsHead(int32_t Id, int32_t PlayerId) const;
  // Either officer of that rank; a rank outside 1..4 is a range error.
  bool IsOfficer(int32_t Id, int32_t PlayerId, int32_t Rank) const;
  // Place 1..8 of the school of the player's record (1, 2 rank 1 ... 7, 8
  // rank 4); other places, unknown schools: nothing.
  void SetOfficer(int32_t Place, int32_t PlayerId);
  void ClearHead(int32_t Id);
  // Frees the school, lowers the high-water count past the holes at its top
  // and takes the school from every known player.
  void RemoveFaction(int32_t Id);
  // Count records of 47 bytes (head, id, name length and 8 bytes, eight
  // officers), then the school names of men and players are refreshed. Only
  // whole records are read.
  void ParseFactions(int32_t Count, const std::string& Payload);
  // The title holders (code 47 sub-code 5): entries of a school code, a count
  // and the ids; a code above 100 carries the self-made-arts first id and
  // ends the list. An eighth id of one row is a range error; the ids stored
  // before it stay.
  void ParseTitleHolders(const std::string& Payload);
  // The rank title of a title holder (female list when bit 7 of the figure
  // code is set and the school has one); empty for anyone else.
  std::string GetRankTitle(int32_t PlayerId, int32_t SchoolId, int32_t FigureCode) const;
  bool IsFirstTitleHolder(int32_t SchoolId, int32_t PlayerId) const;
  // The event conditions' post test: the first title holder of the school's
  // row, whatever post they ask for.
  bool HasPost(int32_t SchoolId, int32_t PlayerId, int32_t Post) const;

  // Code 47 sub-code 6 (1 sets, 2 clears) and sub-code 7 (gear flag of one
  // school id: 1 opens, 2 closes); other values change nothing.
  void ApplySchoolSwitch(uint8_t Value);
  void ApplyGearFlag(uint8_t Value, uint16_t SchoolId);

  int32_t Count() const { return FTable.FCount; }
  int32_t HighWater() const { return FTable.FHighWater; }

  // -- Fields ------------------------------------------------------------------
  TSlotTable<Tvr_Faction, kCapacity> FTable;
  // [row - 1][column - 1]: player ids, 0 empty.
  std::array<std::array<int32_t, kTitleColumns>, kTitleRows> FTitleHolders{};
  // While set, the scene's tests that tie a map object to the own school answer false.
  bool FSchoolSwitch = false;
  struct TGear {
    uint16_t SchoolId = 0;
    bool Open = false;
  };
  // The twelfth entry (101) stands for the player-founded schools.
  std::array<TGear, kGearEntries> FGear{{{10, false},
                                         {11, false},
                                         {12, false},
                                         {15, false},
                                         {19, false},
                                         {23, false},
                                         {25, false},
                                         {26, false},
                                         {32, false},
                                         {33, false},
                                         {36, false},
                                         {101, false}}};
  bool FFoundedHead = false;  // the own character heads a founded school
  bool FFounded = false;      // the own character has founded a school
  // The own character is a trainee of his sect (he learns only from his master).
  bool FOwnTrainee = false;
};

// The school table; none outside the game stage.
extern Tvr_FactionManager* vr_FactionManager;
