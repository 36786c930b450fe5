#include "battle/qm.h"

#include "battle/moving_pic.h"
#include "world/scene/scene_ctrl.h"

TQM* QM = nullptr;

void TQM::LeaveBattle() {
  if (vr_SceneCtrl) vr_SceneCtrl->FBattleAsked = 0;
  // The drifting fog lives as long as its battle.
  delete vr_MovingPic;
  vr_MovingPic = nullptr;
}
