/*
 * Answers who heads a school or holds office in it, from two maps. School 0 means no school, and a
 * missing entry gives false.
 */
#include "world/faction_manager.h"

Tvr_FactionManager* vr_FactionManager = nullptr;

bool Tvr_FactionManager::IsHead(int32_t SchoolId, int32_t PlayerId) const {
  if (SchoolId == 0) return false;
  auto it = FHeads.find(SchoolId);
  return it != FHeads.end() && it->second == PlayerId;
}

bool Tvr_FactionManager::IsOfficer(int32_t SchoolId, int32_t PlayerId, int32_t MaxRank) const {
  if (SchoolId == 0) return false;
  auto it = FOfficerRanks.find({SchoolId, PlayerId});
  return it != FOfficerRanks.end() && it->second >= 1 && it->second <= MaxRank;
}
