#pragma once
// The receiver of the server's event message family (code 50, sub-codes 12
// and above): one branch per sub-code, each reading its fields and updating
// one feature's state, opening its window, telling the player or answering
// with a request.
//
// Payloads are read with bounds checks: a payload too short for what a
// branch needs, or a table index outside its table, is a range error that
// the dispatcher's guard catches; what the branch stored before stays.
#include <cstdint>
#include <string>

// One payload whose first byte is the sub-code.
void HandleEventMessage(const std::string& Payload);

namespace event_receiver {

// The battle number of an event stage (1..24 in six groups of four: 12021 to
// 12026); 0 for any other stage, which starts no battle.
int32_t EventBattleNumber(uint8_t Stage);

// The practice caps (23) go to the practice windows.
void PracticeCapsEvent(const std::string& Body);

// The faction battle and the own values (31..46), faction_battle_events.cpp;
// each branch takes the body (the payload after its sub-code).
void FactionBattleEvent(uint8_t SubCode, const std::string& Body);

// The prize games, tournament notes and effects (86, 96..104, 109..121, 123,
// 125, 130), prize_game_events.cpp.
void PrizeGameEvent(uint8_t SubCode, const std::string& Body);

// The cross-server games (47..71), cross_server_events.cpp.
void CrossServerEvent(uint8_t SubCode, const std::string& Body);

// The weapon attributes, battle marks and map notices (72..95 but 73, 76,
// 80, 86, 89; 105..108), weapon_mark_events.cpp.
void WeaponAndMarkEvent(uint8_t SubCode, const std::string& Body);

}  // namespace event_receiver
