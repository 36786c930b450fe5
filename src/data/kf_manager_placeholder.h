#pragma once
// The martial-arts database.
//
// Placeholder kept apart from the data tables: only the name lookup by id,
// from names that callers put in. The database proper (skill tables, learning
// rules, effect archives) replaces this file.
#include <cstdint>
#include <map>
#include <string>

class TVQ_KFManager {
 public:
  // The name of a martial art (GBK); empty when the id names no art.
  std::string GetSkillName(int32_t ArtId, int32_t Grade) const;

  std::map<int32_t, std::string> FNames;
};

// The martial-arts database; none before the display is initialised.
extern TVQ_KFManager* vr_KFManager;
