#pragma once
// Known players for tests: a record added to a table with its name, and the
// own man with his player record, installed as the man table's own man
// (vr_Mans) for the scope, for tests of the own character that do not need
// the whole request world: the school, organisation and party ids and the
// name of the own character live in that record.
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace vdtest {

// Adds a record of Id to the table (AddPlayer) with a name and school title.
Tvr_Player& AddKnownPlayer(Tvr_PlayerManager& Players, int32_t Id, const std::string& Name,
                           const std::string& SchoolTitle = {});

class ScopedOwnPlayer {
 public:
  ScopedOwnPlayer();
  ~ScopedOwnPlayer();
  ScopedOwnPlayer(const ScopedOwnPlayer&) = delete;
  ScopedOwnPlayer& operator=(const ScopedOwnPlayer&) = delete;

  Tvr_Player player;
  Tvr_Man man;
  Tvr_ManManager men;

 private:
  Tvr_ManManager* saved_ = nullptr;
};

}  // namespace vdtest
