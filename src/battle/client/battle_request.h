#pragma once
// The battle request sender: builds a battle request from the battle state
// and its two byte arguments ((0, 0) the own fighter, (1, n) NPC entry n,
// (3, n) placed object n) and sends it to the game server.
//
// Placeholder: only the position report (227) is built; every request asked
// for is kept in BattleRequestCalls ("code a b", the latest 64).
// TODO(battlefield client): the other request codes.
#include <cstdint>
#include <string>
#include <vector>

void SendBattleRequest(int32_t Code, uint8_t A, uint8_t B);

extern std::vector<std::string> BattleRequestCalls;
