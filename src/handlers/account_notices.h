#pragma once
// Handlers of the small account messages that other handler files reach.
#include <string>

// Code 140 sub-code 5 (whole payload): the game master's battle counts.
void HandleGmBattleCounts(const std::string& payload);
// The 68 bytes of request 116: the checksums of the seventeen checked data
// files, low byte first. Throws EFileOpenError for a file that cannot be read.
std::string BuildFileChecksumText(int32_t Kind);
