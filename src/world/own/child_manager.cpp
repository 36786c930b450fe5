#include "world/own/child_manager.h"

#include "world/scene/map_ctrl.h"

TMarn_ChildManager* vr_ChildManager = nullptr;

void TMarn_ChildManager::QueueVisible(int32_t /*ViewX*/, int32_t /*ViewY*/) {
  if (!vr_MapCtrl) return;
  if (FOwnChild) vr_MapCtrl->AddToDrawList(FOwnChild.get(), 0, FOwnChild->FX, FOwnChild->FY);
  for (const auto& c : FChildren)
    if (c && c.get() != FOwnChild.get()) vr_MapCtrl->AddToDrawList(c.get(), 0, c->FX, c->FY);
}
