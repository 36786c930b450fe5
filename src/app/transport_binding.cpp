#include "app/transport_binding.h"

#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "world/people/man_manager.h"

void BindTransport(Tvr_Commute& Commute) {
  // The pump sends unpaced while a battle runs or the own man is aboard a ship.
  Commute.UnpacedNow = [] {
    if (QMFight) return true;
    return vr_Mans && vr_Mans->MyRole && vr_Mans->MyRole->FBoatGuest != 0;
  };
}
