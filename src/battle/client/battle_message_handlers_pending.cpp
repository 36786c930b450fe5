// The battle message handlers whose families are still to be written: each
// accepts its message and changes nothing.
#include "battle/client/battle_message_handlers.h"

void HandleBattleSpeedSetup(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleCampChanges(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFighterActions(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleLifeUpdates(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleLifeRecords(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleStance(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleOwnReady(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleContestScores(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleStateValues(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFormationMembership(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleGroundItemsPlaced(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleCooperationSkill(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleGroundItemTaken(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleNpcArrival(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleMercenaryArrival(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleAiHost(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFormationsSetUp(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFormationAnswer(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFormationSkills(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFighterEvents(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleZoneObjectsBuilt(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleSideNumber(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleZoneDurability(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleZoneMarks(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleCountdown(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleTigerTally(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleRefusals(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleNpcBehaviourMode(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleNpcLevels(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleEscapeAnswer(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleBigObjectsPresent(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleBigObjectDamage(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
