// The battle message handlers whose families are still to be written: each
// accepts its message and changes nothing.

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"

void HandleBattleSpeedSetup(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleCountdown(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleTigerTally(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleRefusals(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleEscapeAnswer(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
