#pragma once
// The own man as the battle rules name him: his id as the man table holds
// it (the own character's while the table has no own man) and the scene map
// he stands on.
#include <cstdint>

#include "world/own/role.h"
#include "world/people/man_manager.h"

inline int32_t BattleOwnManId() {
  if (vr_Mans && vr_Mans->MyRole) return vr_Mans->MyRole->FId;
  return vr_Role1 ? vr_Role1->FMyId : 0;
}

inline int32_t BattleOwnManMap() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}
