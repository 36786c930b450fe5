#pragma once
// Message 172: the game master's player sheet (sub-code 1) and everything
// else of it (horses, the pet shark, the fish-fight arena, small updates).
#include <string>

class Tvr_StageCtrl;

// The whole payload, sub-code 1 first: the attribute view and, while the
// monitor runs, the monitor file.
void ShowGmPlayerSheet(const std::string& Payload);
// The whole payload, sub-code first; 0, 1, 41..49 and 54..255 do nothing.
void HandleHorseMessage(Tvr_StageCtrl& Controller, const std::string& Payload);
