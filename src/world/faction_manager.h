#pragma once
// The schools (player-founded sects) and their officers.
//
// Placeholder: only who heads a school and who holds an officer place of
// which rank, as the lists of the choice window ask.
// TODO(people on the map): the school records, their names and members.
#include <cstdint>
#include <map>
#include <utility>

class Tvr_FactionManager {
 public:
  // True when the player heads the school.
  bool IsHead(int32_t SchoolId, int32_t PlayerId) const;
  // True when the player holds an officer place of rank 1..MaxRank.
  bool IsOfficer(int32_t SchoolId, int32_t PlayerId, int32_t MaxRank) const;

  std::map<int32_t, int32_t> FHeads;                             // school -> player
  std::map<std::pair<int32_t, int32_t>, int32_t> FOfficerRanks;  // (school, player) -> rank
};

// The school table; none outside the game stage.
extern Tvr_FactionManager* vr_FactionManager;
