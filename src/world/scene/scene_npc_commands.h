#pragma once
// The NPC commands (scene effect kind 19): the gate every command number
// passes, the three families of command numbers and what they share.
#include <cstdint>
#include <string>
#include <vector>

class Tvr_SceneCtrl;

namespace npc_commands {

// What a command row did with the head effect.
enum class TNpcCmd : uint8_t {
  NoRow,    // the number has no row: the gate drops the effect
  Done,     // the row ran: the gate drops the effect once
  Handled,  // the row left the effect waiting or dropped it itself
};

// Commands 0 to 69 (services), 70 to 159 (activities and timed battles) and
// 160 to 236 (events and sign-ups). Each answers NoRow for a number outside
// its own rows.
TNpcCmd RunServiceCommand(Tvr_SceneCtrl& Scene, uint16_t N);
TNpcCmd RunActivityCommand(Tvr_SceneCtrl& Scene, uint16_t N);
TNpcCmd RunEventCommand(Tvr_SceneCtrl& Scene, uint16_t N);

// -- Shared by the families (scene_npc_commands.cpp) ------------------------
// Hands the bytes unchanged to the connection's send queue.
void SendRaw(const std::vector<uint8_t>& Bytes);

// -- Shared by the activity and event families (scene_npc_activities.cpp) ----
// True, after the cooldown notice (colour 2), when the own character holds
// the marker item of a battle still cooling down.
bool CooldownRefused(uint16_t MarkerItemId);
// True, after its notice, when the own character has been online for less
// than 25 hours.
bool OnlineTimeRefused();
// The timed NPC battle request for battle number B (M = 14, r below
// 113,465,536 unless given).
void SendTimedBattle(uint32_t B, uint8_t M = 14, uint32_t RandomLimit = 113465536);

// -- Shared by the activity and event families (scene_npc_events.cpp) --------
// The rest notice of an arena battle fought today: three real hours to wait.
const std::string& ThreeHourRestText();

}  // namespace npc_commands
