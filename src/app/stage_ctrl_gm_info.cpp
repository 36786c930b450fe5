// Whether the game-master view applies to a man: the full state's
// game-master flag is on and the man (the own man for 0) is one of the game
// masters' own figures.
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "world/people/man_manager.h"

bool Tvr_StageCtrl::IsGmInfoMap(int32_t Id) {
  if (GameMasterFlag == 0) return false;
  int32_t id = Id;
  if (id == 0) id = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
  return id == 1069 || id == 1050 || id == 1051 || id == 1052;
}
