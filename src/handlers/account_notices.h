#pragma once
// Handlers of the small account messages that other handler files reach.
#include <string>

// Code 140 sub-code 5 (whole payload): the game master's battle counts.
void HandleGmBattleCounts(const std::string& payload);
