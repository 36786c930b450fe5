/*
 * Queues the shown vehicles for drawing at their own coordinates, skipping empty entries; without
 * a map nothing happens.
 */
#include "features/transport/cart_manager.h"

#include "features/transport/cart.h"
#include "world/scene/map_ctrl.h"

TMarn_CartManager* vr_CartManager = nullptr;

void TMarn_CartManager::QueueVisible(int32_t /*ViewX*/, int32_t /*ViewY*/) {
  if (!vr_MapCtrl) return;
  for (TMarn_Cart* c : FShownCarts)
    if (c) vr_MapCtrl->AddToDrawList(c, 0, c->FX, c->FY);
}
