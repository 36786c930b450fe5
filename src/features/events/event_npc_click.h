#pragma once
// A left click on an NPC on the cross-server event maps, in place of the
// ordinary NPC dialogue: on map 15049 any NPC asks the server for the event;
// on map 15044 two NPCs open the battle lobby and the tournament pop-up.
#include <cstdint>

class Tvr_MenuHandler;

// The click applies on the second server on maps 15044 and 15049.
bool IsEventNpcClick();
void EventNpcClick(Tvr_MenuHandler* Handler, int32_t NpcKind);
