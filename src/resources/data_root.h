#pragma once
// The folders every path is built from: DataRoot for the game data
// ("pic\menu.mrg", "dat\Item3.dat"), ProgramRoot for what belongs to one
// installation ("GameSetting.ini", "server.ini"). Both end with a separator.
#include <string>

extern std::string DataRoot;
extern std::string ProgramRoot;

// Sets both roots to the folder of the executable (with its installation
// layout applied); run once before anything reads a data file.
void InitDataRoots(const std::string& executableDir);
