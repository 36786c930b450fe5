#pragma once
// The battle request sender: every battle command that must reach the server
// is built here from the battle state, as request code 210..249 with the
// subject a (0 the own fighter, 1 NPC entry b; a few codes read a and b
// otherwise) and sent through the request builder; a few requests of battle
// kinds 15 and 19 go to the transport whole in the battle request's place.
//
// The requests: the setup and status reports 210, 217..220, 226, 233, 235,
// 237 and 238, the movement and position requests 211, 212, 227, 228 and
// 231, the camp report 214, the formation requests 232 and 236, the attack
// 215 and the hit reports 216 and 223, the command report 222, the object
// reports 241..243 and 246, the results 229 and 230, the off-field report
// 234, the escape 249 and the game master's one-byte request 245. The codes
// 213, 221, 224, 225, 239, 240, 244, 247 and 248 are never sent by the
// battle: they are accepted and send nothing.
#include <cstdint>
#include <string>

// What the sender keeps from one battle to the next (date-times are days
// since 1899-12-30).
struct TBattleSenderState {
  double LastAttackTime = 0;  // the last own 215 let through the repeat gate
  bool AttackHeld = false;    // the last own 215 was held back: no own hit report
  double AttackSentTime = 0;  // the last own 215 reached the repeat gate
  int32_t SkillDurationMs = 0;
  int32_t FirearmFollowUps = 0;  // hit reports sent after a firearm emptied
};
extern TBattleSenderState BattleSender;

// Nothing without a battle state or outside 210..249. An index b outside the
// table it addresses, or a value that does not fit its field, raises
// vd::RangeError; nothing is sent then.
void SendBattleRequest(uint8_t Code, uint8_t A, int32_t B);

// The request fields, low byte first.
std::string PackPayloadWord(uint16_t Value);
std::string PackPayloadDWord(int32_t Value);

// Shared steps of the own-fighter requests of turn-grant battles: the speed
// the turn grant left at 1 goes back to the saved speed; a request passes the
// gate only with the turn granted, and the grant is used up either way.
void RestoreTurnGrantSpeed();
bool PassTurnGrantGate();
// The special formation (its code, 0 lifts it): request 236 sent whole with
// the byte 1 after its check byte.
void SendSpecialFormationRequest(int32_t Code);
// The complete requests that stand in for a battle request (209/7, 209/9,
// 209/10, 155/38) go to the transport as they are.
void SendStandInRequest(const std::string& Request);

class TQM_Fight;
struct Human;
// The fighters the own act (or the act of NPC B) reaches, in merged-table
// order, as the hit reports list them: their ids are appended to Ids (a
// companion's owner in its place); the result is their count.
int32_t OwnHitList(TQM_Fight& F, std::string& Ids);
int32_t NpcHitList(TQM_Fight& F, int32_t B, std::string& Ids);

namespace battle_request_detail {
// The request builders the sender's families share.
std::string WithCheckByte(uint8_t Code, std::string Payload);
void SendBuilt(uint8_t Code, const std::string& Payload);
int32_t RequestSerial();
int32_t RequestFighterId(const TQM_Fight& F, const Human& H);
// Request 215 of the own fighter (A 0) or of NPC B (A 1), and the hit
// reports 216 and 223 (battle_attack_requests.cpp).
void SendAttack(TQM_Fight& F, uint8_t A, int32_t B);
void SendHitReport(TQM_Fight& F, uint8_t Code, uint8_t A, int32_t B);
// The object reports 241 (fighters a siege object or NPC B reached), 242
// (siege objects reached), 243 (a siege object's marks) and 246 (placed
// objects reached) (battle_object_requests.cpp).
void SendObjectReport(TQM_Fight& F, uint8_t Code, uint8_t A, int32_t B);
// Request 234, the off-field state of player B (A 0) or NPC B (A 1), and the
// escape 249 (battle_standing_requests.cpp).
void SendOffFieldReport(const TQM_Fight& F, uint8_t A, int32_t B);
void SendEscapeRequest(TQM_Fight& F);
}  // namespace battle_request_detail
