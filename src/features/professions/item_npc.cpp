#include "features/professions/item_npc.h"

#include "world/scene/map_ctrl.h"

TMarn_ItemNpcManager* vr_ItemNpcManager = nullptr;

void TMarn_ItemNpcManager::QueueVisible(int32_t /*ViewX*/, int32_t /*ViewY*/) {
  if (!vr_MapCtrl) return;
  for (TMarn_ItemNpc* obj : FObjects)
    if (obj) vr_MapCtrl->AddToDrawList(obj, 0, obj->FX, obj->FY);
}
