// The battle message handlers whose families are still to be written: each
// accepts its message and changes nothing, but for the least of the life
// updates and the AI host that a battle needs to end, and the formations
// the players laid.
#include <algorithm>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"

void HandleBattleSpeedSetup(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleCampChanges(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFighterActions(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
// The new life of fighters: records of an id and a life after one unread
// byte; a fighter whose life ran out dies.
void HandleBattleLifeUpdates(TQM_Fight& Fight, const std::string& Payload) {
  if (Payload.empty()) return;
  const size_t records = (Payload.size() - 1) / 8;
  for (size_t j = 0; j < records; ++j) {
    const int32_t id = PayloadInt32At(Payload, 1 + 8 * j);
    const int32_t life = PayloadInt32At(Payload, 5 + 8 * j);
    int32_t index = FindPlayerFighter(Fight, id);
    int32_t table = 1;
    if (index < 0) {
      index = FindNpcFighter(Fight, id);
      table = 2;
    }
    if (index < 0) continue;
    Human& h = (table == 1 ? Fight.PlayerTable : Fight.NpcTable)[static_cast<size_t>(index)];
    if (h.Life <= 0) continue;
    h.Life = life;
    h.LifeChanged = 1;
    if (table == 2) {
      Fight.ApplyBuildingLife(index, life);
      Fight.EnrageAtLowLife(index);
    }
    Fight.CheckFighterDeath(index, table);
  }
  Fight.EndCheckOnArrival = 1;
}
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
// Whether this client drives every NPC.
void HandleBattleAiHost(TQM_Fight& Fight, const std::string& Payload) {
  Fight.DrivesNpcs = PayloadByteAt(Payload, 0) == 1 ? 1 : 0;
}
// The formations the players laid (records of an id and the formation, 0
// lifted): each is laid on its cells, the own one checked for room.
void HandleBattleFormationsSetUp(TQM_Fight& Fight, const std::string& Payload) {
  const size_t records = Payload.size() / 8;
  const int32_t players = std::min<int32_t>(Fight.PlayerCount, TQM_Fight::kTableSize);
  for (size_t j = 0; j < records; ++j) {
    const int32_t id = PayloadInt32At(Payload, 8 * j);
    int32_t i = 0;
    while (i < players && !(Fight.PlayerTable[static_cast<size_t>(i)].Present != 0 &&
                            Fight.PlayerTable[static_cast<size_t>(i)].ManId == id))
      ++i;
    if (i >= players) continue;
    Fight.PlayerTable[static_cast<size_t>(i)].LaidFormation = PayloadInt32At(Payload, 8 * j + 4);
    if (Fight.PlayerTable[static_cast<size_t>(i)].LaidFormation == 0)
      DissolveFormation(i);
    else
      Fight.LayFormation(i);
  }
  Fight.FightersChanged = 1;
}
void HandleBattleFormationAnswer(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
void HandleBattleFormationSkills(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {}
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
