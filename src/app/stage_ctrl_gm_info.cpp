// The maps on which the game-master information switch shows NPC kinds.
#include "app/stage_ctrl.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"

bool Tvr_StageCtrl::IsGmInfoMap(int32_t MapId) {
  if (vr_GMInfoSwitch == 0) return false;
  int32_t map = MapId;
  if (map == 0) map = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
  return map == 1069 || map == 1050 || map == 1051 || map == 1052;
}
