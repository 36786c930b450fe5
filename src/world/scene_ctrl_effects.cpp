// The queue of scene effects waiting to run.
#include "world/scene_ctrl.h"

void Tvr_SceneCtrl::PopPendingEffect() {
  if (!FPendingEffects.empty()) FPendingEffects.pop_front();
  FEffectRunning = false;
}
