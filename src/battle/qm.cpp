#include "battle/qm.h"

#include "world/scene/scene_ctrl.h"

TQM* QM = nullptr;

void TQM::LeaveBattle() {
  if (vr_SceneCtrl) vr_SceneCtrl->FBattleAsked = 0;
}
