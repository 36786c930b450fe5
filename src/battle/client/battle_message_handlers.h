#pragma once
// The battle message handlers, one per code, by family. Each reads the
// payload (without the code byte) into the battle state; a read past the
// payload's end or an index outside its table raises vd::RangeError, which
// ends the message (battle_receiver.h).
//
// The families: the turn grant and cell marks (battle_turn_messages.cpp),
// the moves (battle_move_messages.cpp), the roster
// (battle_roster_messages.cpp), the placement, facings and leaving
// (battle_placement_messages.cpp), the camp changes, actions and life
// updates (battle_action_messages.cpp), the fighter values and states
// (battle_value_messages.cpp), the formations
// (battle_formation_messages.cpp), the NPC arrivals and behaviour
// (battle_npc_messages.cpp), the speed setup (battle_speed_messages.cpp),
// the fighter events, refusals, countdown and escape
// (fighter_event_messages.cpp), the ground items
// (battle_ground_item_messages.cpp) and the battle structures
// (battle_structure_messages.cpp).
#include <string>

class TQM_Fight;

void HandleBattleTurnGrant(TQM_Fight& Fight, const std::string& Payload);       // 198: turn grant
void HandleBattleCellMarks(TQM_Fight& Fight, const std::string& Payload);       // 210: cell marks
void HandleBattlePlayerMoves(TQM_Fight& Fight, const std::string& Payload);     // 211: player fighter moves
void HandleBattleNpcMoves(TQM_Fight& Fight, const std::string& Payload);        // 212: NPC fighter moves
void HandleBattleSpeedSetup(TQM_Fight& Fight, const std::string& Payload);      // 213: speed and movement setup
void HandleBattleCampChanges(TQM_Fight& Fight, const std::string& Payload);     // 214: camp changes
void HandleBattleFighterActions(TQM_Fight& Fight, const std::string& Payload);  // 215: actions
void HandleBattleLifeUpdates(TQM_Fight& Fight, const std::string& Payload);     // 216: life updates
void HandleBattleLifeRecords(TQM_Fight& Fight, const std::string& Payload);     // 217: life-like records without effect
void HandleBattlePlayersWaiting(TQM_Fight& Fight,
                                const std::string& Payload);                  // 219: players join and wait off the grid
void HandleBattleBattleRoster(TQM_Fight& Fight, const std::string& Payload);  // 220: the battle roster
void HandleBattleCommonCamp(TQM_Fight& Fight, const std::string& Payload);    // 221: players or NPCs join one camp
void HandleBattleStance(TQM_Fight& Fight, const std::string& Payload);        // 222: a fighter's stance
void HandleBattleOwnReady(TQM_Fight& Fight, const std::string& Payload);      // 223: own fighter ready
void HandleBattleContestScores(TQM_Fight& Fight, const std::string& Payload);  // 224: contest scores
void HandleBattleStateValues(TQM_Fight& Fight, const std::string& Payload);    // 225: state values
void HandleBattleFormationMembership(TQM_Fight& Fight,
                                     const std::string& Payload);  // 226: formation join, leave and completion
void HandleBattleFighterPlaced(TQM_Fight& Fight, const std::string& Payload);      // 227: a fighter placed on a cell
void HandleBattleGroundItemsPlaced(TQM_Fight& Fight, const std::string& Payload);  // 228: ground items put on cells
void HandleBattleCooperationSkill(TQM_Fight& Fight, const std::string& Payload);   // 229: cooperation skill
void HandleBattleFighterLeaves(TQM_Fight& Fight,
                               const std::string& Payload);              // 230: a fighter leaves or stays as onlooker
void HandleBattleFacings(TQM_Fight& Fight, const std::string& Payload);  // 231: facings
void HandleBattleGroundItemTaken(TQM_Fight& Fight, const std::string& Payload);   // 232: a ground item picked up
void HandleBattleNpcArrival(TQM_Fight& Fight, const std::string& Payload);        // 233: an NPC joins
void HandleBattleMercenaryArrival(TQM_Fight& Fight, const std::string& Payload);  // 234: a player's mercenary joins
void HandleBattleAiHost(TQM_Fight& Fight, const std::string& Payload);            // 235: NPC behaviour host
void HandleBattleFormationsSetUp(TQM_Fight& Fight, const std::string& Payload);   // 236: formations set up
void HandleBattleFormationAnswer(TQM_Fight& Fight, const std::string& Payload);   // 237: answered with request 237
void HandleBattleFormationSkills(TQM_Fight& Fight, const std::string& Payload);   // 238: formation skills and arts
void HandleBattleFighterEvents(TQM_Fight& Fight, const std::string& Payload);     // 239: fighter events
void HandleBattleZoneObjectsBuilt(TQM_Fight& Fight, const std::string& Payload);  // 240: zone objects built
void HandleBattleSideNumber(TQM_Fight& Fight, const std::string& Payload);        // 241: side number
void HandleBattleZoneDurability(TQM_Fight& Fight, const std::string& Payload);    // 242: zone-object durability
void HandleBattleZoneMarks(TQM_Fight& Fight, const std::string& Payload);         // 243: zone-object marks
void HandleBattleCountdown(TQM_Fight& Fight, const std::string& Payload);         // 244: end-of-battle countdown
void HandleBattleTigerTally(TQM_Fight& Fight, const std::string& Payload);        // 245: tiger tally
void HandleBattleRefusals(TQM_Fight& Fight, const std::string& Payload);          // 246: refusal notices
void HandleBattleNpcBehaviourMode(TQM_Fight& Fight, const std::string& Payload);  // 247: NPC behaviour mode
void HandleBattleNpcLevels(TQM_Fight& Fight, const std::string& Payload);         // 248: NPC levels and modes
void HandleBattleEscapeAnswer(TQM_Fight& Fight, const std::string& Payload);      // 249: escape answer
void HandleBattleBigObjectsPresent(TQM_Fight& Fight,
                                   const std::string& Payload);  // 250: multi-cell objects made present
void HandleBattleBigObjectDamage(TQM_Fight& Fight,
                                 const std::string& Payload);  // 251: multi-cell object durability and destruction
