#pragma once
// Inviting the writer of a message log row to spar: refused on maps and in
// states where sparring is not allowed, handed to the invitation by name
// when the own group has members, otherwise sent as a solo invitation while
// a 60-second confirmation waits for the answer (running out or Cancel
// withdraws the invitation through SparWaitAnswer); the stage controller's
// FChallengePending is on from the invitation until the server's answer.
#include <cstdint>
#include <string>

enum class TSparResult { Refused, GroupInvite, Solo };

// Reads the map, the scene's bars, the game windows, the own group and the
// target from the world at the moment of the click.
TSparResult InviteToSpar(int32_t TargetId);
// The solo prompt for a map.
std::string SparSoloPrompt(int32_t MapId);
