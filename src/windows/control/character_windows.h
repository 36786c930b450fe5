#pragma once
// What the system buttons, the system menu, the character sheets, the
// martial-arts window and the reincarnation window share: hiding and
// focusing the resident windows, the current map, the battle test and the
// ticker notice.
#include <cstdint>
#include <string>

class Tvr_GrBasic;

namespace character_windows {

// Hides a window (through the window manager when there is one); nothing for nullptr.
void HideWindow(Tvr_GrBasic* Form);
// Focuses a window, which shows and raises it; nothing for nullptr.
void FocusWindow(Tvr_GrBasic* Form);
// The map the own character is on (the scene's map), 0 outside a scene.
int32_t CurrentMap();
// A battle runs.
bool BattleRuns();
// Cancels a pending item or skill targeting of the battle, when one runs.
void CancelBattleTargeting();
// One notice on the message log's ticker (colour 0); nothing without the log.
void Notice(const std::string& Text);
// The own man's portrait code, 0 without him.
uint8_t OwnFaceCode();

}  // namespace character_windows
