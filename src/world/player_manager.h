#pragma once
// The table of known players.
//
// Placeholder: players by id with the fields the men on the map read and
// write (names, school, organisation and party, portrait and figure codes),
// the war-god id and the third honour list, no more.
// TODO(known players): holes and removal, the info block, the name index,
// labels, marks and the players' lists of honours.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class Tvr_Player {
 public:
  Tvr_Player() = default;
  Tvr_Player(int32_t Id, std::string Name, std::string SchoolTitle = {})
      : FId(Id), FName(std::move(Name)), FSchoolTitle(std::move(SchoolTitle)) {}
  const std::string& GetName() const { return FName; }
  // At most 16 bytes.
  void SetName(const std::string& Name) { FName = Name.substr(0, 16); }
  const std::string& GetNickname() const { return FNickname; }
  void SetNickname(const std::string& Name) { FNickname = Name.substr(0, 16); }
  const std::string& GetSchoolName() const { return FSchoolName; }
  // At most 8 bytes.
  void SetSchoolName(const std::string& Name) { FSchoolName = Name.substr(0, 8); }
  // The player's title in the school (GBK); empty without one.
  const std::string& GetSchoolTitle() const { return FSchoolTitle; }
  // At most 20 bytes.
  void SetOrgName(const std::string& Name) { FOrgName = Name.substr(0, 20); }

  int32_t FId = 0;
  std::string FName;      // GBK, at most 16 bytes
  std::string FNickname;  // GBK, at most 16 bytes
  uint16_t FSchoolId = 0;
  std::string FSchoolName;   // GBK, at most 8 bytes
  std::string FSchoolTitle;  // GBK
  uint16_t FOrgId = 0;
  std::string FOrgName;  // GBK, at most 20 bytes
  uint16_t FPartyId = 0;
  uint8_t FFaceCode = 0;    // portrait; bit 7 set = female
  uint8_t FFigureCode = 0;  // body appearance
  // The kind byte of the player's record (the contest sign-up tests read it).
  // TODO(known players): kept by the player messages.
  uint8_t FRecordKind = 0;
  int32_t FQiMax = 100;
};

class Tvr_PlayerManager {
 public:
  static constexpr int32_t kCapacity = 2800;

  // Slot of the player with that id, -1 when unknown.
  int32_t IndexOfPlayer(int32_t PlayerId) const;
  // nullptr for a slot out of range.
  Tvr_Player* PlayerAt(int32_t Slot);
  // Slot of the player with that name, letter case ignored (ASCII letters
  // only, GBK trail bytes untouched); -1 when unknown.
  int32_t IndexOfName(const std::string& Name) const;
  // A new record for Id in the next slot; a range error when all 2800 slots
  // are in use.
  int32_t AddPlayer(int32_t Id);
  // The man table tells of every man it adds (placeholder: the ids are kept
  // in FNotifiedIds).
  void NotifyManAdded(int32_t Id) { FNotifiedIds.push_back(Id); }

  // Records stay where they are while the table grows: men hold pointers to
  // their player's record.
  std::deque<Tvr_Player> FPlayers;
  // The player who holds the war-god title, 0 none.
  int32_t FWarGodId = 0;
  // The third honour list (three player ids); an entry not 0 keeps the man
  // table's frame counter B, C or D running.
  std::array<int32_t, 3> FThirdHonours{};
  std::vector<int32_t> FNotifiedIds;
};

// The known players; none outside the game stage.
extern Tvr_PlayerManager* vr_PlayerManager;
