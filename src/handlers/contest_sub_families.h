#pragma once
// The families of server message 169: which family each sub-code belongs to
// and the family procedures. Every family takes the controller and the whole
// payload (sub-code at offset 0) and reads its fields at their offsets in
// that payload.
#include <cstdint>
#include <string>

class Tvr_StageCtrl;

enum class TContestFamily : uint8_t {
  None,           // dropped
  Contests,       // 3-10, 12-24
  Sparring,       // sparring and duels, rings, summons
  HorseRace,      // 81-86
  BattleCells,    // cell items and marks, label timers, actions, counters
  FighterLife,    // life, inner force, poison, states
  HqObjects,      // the headquarters' battle objects, the holy beasts
  MapEvents,      // event panel and event NPCs
  BattleHud,      // HUD values and boss announcements
  BestOrg,        // the best organisation and the team tournament
  ListsAndClock,  // list menus, event flags, card collection, server clock
  Rewards,        // rewards, storage box, inlay, zodiac
  TalkAndStates,  // the NPC talk window and one-off states
};

// The family of a sub-code (sub-codes 1 and 2 are answered before and give
// None here).
TContestFamily ContestFamilyOf(uint8_t SubCode);

namespace contest_families {

void Contests(Tvr_StageCtrl& Controller, const std::string& Payload);
void Sparring(Tvr_StageCtrl& Controller, const std::string& Payload);
void HorseRace(Tvr_StageCtrl& Controller, const std::string& Payload);
void BattleCells(Tvr_StageCtrl& Controller, const std::string& Payload);
void FighterLife(Tvr_StageCtrl& Controller, const std::string& Payload);
void HqObjects(Tvr_StageCtrl& Controller, const std::string& Payload);
void MapEvents(Tvr_StageCtrl& Controller, const std::string& Payload);
void BattleHud(Tvr_StageCtrl& Controller, const std::string& Payload);
void BestOrg(Tvr_StageCtrl& Controller, const std::string& Payload);
void ListsAndClock(Tvr_StageCtrl& Controller, const std::string& Payload);
void Rewards(Tvr_StageCtrl& Controller, const std::string& Payload);
void TalkAndStates(Tvr_StageCtrl& Controller, const std::string& Payload);

}  // namespace contest_families
