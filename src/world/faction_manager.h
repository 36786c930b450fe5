#pragma once
// The schools (player-founded sects) and their officers.
//
// Placeholder: only who heads a school and who holds an officer place of
// which rank, as the lists of the choice window ask, and the school switch
// the scene's contest sign-up tests read, and the schools' ids with their
// names, which the names of men and players are taken from.
// TODO(people on the map): the school records, their names and members.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Tvr_FactionManager {
 public:
  // True when the player heads the school.
  bool IsHead(int32_t SchoolId, int32_t PlayerId) const;
  // True when the player holds an officer place of rank 1..MaxRank.
  bool IsOfficer(int32_t SchoolId, int32_t PlayerId, int32_t MaxRank) const;
  // True when the player holds officer post Post of the school.
  bool HasPost(int32_t SchoolId, int32_t PlayerId, int32_t Post) const {
    const auto it = FOfficerRanks.find({SchoolId, PlayerId});
    return it != FOfficerRanks.end() && it->second == Post;
  }

  // The school switch the server sets and clears (code 47 sub-code 6):
  // while it is on the school-contest sign-up is open everywhere.
  bool FSchoolSwitch = false;

  struct TFaction {
    int32_t Id = 0;
    std::string Name;  // GBK
  };
  // Slot of the school with that id, -1 when unknown.
  int32_t IndexOfFaction(int32_t Id) const {
    for (size_t i = 0; i < FFactions.size(); ++i)
      if (FFactions[i].Id == Id) return static_cast<int32_t>(i);
    return -1;
  }
  // nullptr for a slot out of range.
  const TFaction* FactionAt(int32_t Slot) const {
    return Slot < 0 || static_cast<size_t>(Slot) >= FFactions.size() ? nullptr : &FFactions[static_cast<size_t>(Slot)];
  }
  std::vector<TFaction> FFactions;

  std::map<int32_t, int32_t> FHeads;                             // school -> player
  std::map<std::pair<int32_t, int32_t>, int32_t> FOfficerRanks;  // (school, player) -> rank
};

// The school table; none outside the game stage.
extern Tvr_FactionManager* vr_FactionManager;
