/*
 * Looks a martial art's name up by id; the grade is ignored.
 */
#include "data/kf_manager_placeholder.h"

TVQ_KFManager* vr_KFManager = nullptr;

std::string TVQ_KFManager::GetSkillName(int32_t ArtId, int32_t) const {
  auto it = FNames.find(ArtId);
  return it == FNames.end() ? std::string() : it->second;
}
