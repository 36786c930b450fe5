// The battle message handlers whose families are still to be written: each
// accepts its message and changes nothing.

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"

void HandleBattleGroundItemsPlaced(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleGroundItemTaken(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleZoneObjectsBuilt(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleSideNumber(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleZoneDurability(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleZoneMarks(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleBigObjectsPresent(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleBigObjectDamage(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
