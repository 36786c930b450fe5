/*
 * Adds named player records, and wires a member man, player and table together as the own
 * character for a scope, restoring the earlier table afterwards.
 */
#include "support/own_player.h"

namespace vdtest {

Tvr_Player& AddKnownPlayer(Tvr_PlayerManager& Players, int32_t Id, const std::string& Name,
                           const std::string& SchoolTitle) {
  Tvr_Player& p = *Players.PlayerAt(Players.AddPlayer(Id));
  p.SetName(Name);
  p.SetSchoolTitle(SchoolTitle);
  return p;
}

ScopedOwnPlayer::ScopedOwnPlayer() : saved_(vr_Mans) {
  man.FPlayer = &player;
  men.MyRole = &man;
  vr_Mans = &men;
}

ScopedOwnPlayer::~ScopedOwnPlayer() {
  men.MyRole = nullptr;
  vr_Mans = saved_;
}

}  // namespace vdtest
