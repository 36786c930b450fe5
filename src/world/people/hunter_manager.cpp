#include "world/people/hunter_manager.h"

#include "world/people/hunter.h"
#include "world/scene/map_ctrl.h"

Tvr_HunterManager* vr_HunterManager = nullptr;

void Tvr_HunterManager::QueueVisible(int32_t /*ViewX*/, int32_t /*ViewY*/) {
  if (!vr_MapCtrl) return;
  for (Tvr_Hunter* h : FHunters)
    if (h) vr_MapCtrl->AddToDrawList(h, 0, h->FX, h->FY);
}
