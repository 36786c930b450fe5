#pragma once
// What the organisation, school, children and event handlers share: the
// names of known players, the own id, and the organisation and school
// records by id. All of it reads the game's tables through their globals
// and answers "unknown" when a table is missing.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/handler_kit.h"
#include "world/people/faction_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace org_family {

// The known player of that id; nullptr when the table lacks him.
inline Tvr_Player* KnownPlayer(int32_t Id) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
}

// True with the player's name when he is known.
inline bool KnownName(int32_t Id, std::string& Name) {
  const Tvr_Player* p = KnownPlayer(Id);
  if (!p) return false;
  Name = p->GetName();
  return true;
}

// The name of a known player, empty for anyone else.
inline std::string NameOrEmpty(int32_t Id) {
  const Tvr_Player* p = KnownPlayer(Id);
  return p ? p->GetName() : std::string();
}

// The man on the map with that id; nullptr when he is not there.
inline Tvr_Man* ManOfId(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

// The organisation record of that id; nullptr when the table lacks it.
inline Tvr_Organization* OrgOfId(int32_t Id) {
  return vr_OrgManager ? vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(Id)) : nullptr;
}

// The school record of that id; nullptr when the table lacks it.
inline Tvr_Faction* SchoolOfId(int32_t Id) {
  return vr_FactionManager ? vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(Id)) : nullptr;
}

inline void Say(const std::string& Text) {
  handler_kit::Notice(Text, 0);
}

inline std::string Num(int64_t Value) {
  return std::to_string(Value);
}

}  // namespace org_family
