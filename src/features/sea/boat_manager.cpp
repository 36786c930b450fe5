#include "features/sea/boat_manager.h"

#include "features/sea/boat.h"
#include "features/sea/npc_boat.h"
#include "features/sea/sea_zone_equ.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "world/scene/map_ctrl.h"

TMarn_BoatManager* vr_BoatManager = nullptr;

void TMarn_BoatManager::SendSailTo(int32_t X, int32_t Y) {
  // The sea request 156 with sub-code 46 carries no serial.
  std::string request{static_cast<char>(156), static_cast<char>(46)};
  request += Tvr_MsgSender::PackWord(X) + Tvr_MsgSender::PackWord(Y);
  if (vr_Commute) vr_Commute->QueueMessage(request);
}

void TMarn_BoatManager::QueueVisible(int32_t /*ViewX*/, int32_t /*ViewY*/) {
  if (!vr_MapCtrl) return;
  for (TMarn_Boat* b : FShownBoats)
    if (b) vr_MapCtrl->AddToDrawList(b, 0, b->FX, b->FY);
  for (TMarn_NpcBoat* b : FShownNpcBoats)
    if (b) vr_MapCtrl->AddToDrawList(b, 0, b->FX, b->FY);
  for (Ttolv_SeaZoneEqu* f : FShownFacilities)
    if (f) vr_MapCtrl->AddToDrawList(f, 0, f->FX, f->FY);
}
