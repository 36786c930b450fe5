#pragma once
// The folders every path is built from: DataRoot for the game data
// ("pic\menu.mrg", "dat\Item3.dat"), ProgramRoot for what belongs to one
// installation ("GameSetting.ini", "server.ini", the updater). Both end with a
// separator and never change after start-up.
#include <string>

extern std::string DataRoot;
extern std::string ProgramRoot;

// The folder the per-character files (options, lists, notes, the look-up
// history, presets) are written to: "prlfile" under DataRoot, with a
// trailing separator. No such file is ever named relative to the working
// folder, which need not be either root.
std::string PrlFolder();
// Where they are read from: PrlFolder() when that folder exists, else
// DataRoot itself (an older installation without the folder).
std::string CharacterFileFolder();

// Sets both roots from the folder of the executable. Normally both are that
// folder; when its upper-cased path contains "ZUDIZ", the shared data lie in
// "share" and the installation in "zudiz" beside the part before the match.
void InitDataRoots(const std::string& executableDir);

// With the shared layout, moves the files of the data folders an older
// installation kept under ProgramRoot ("pic", "dat", ...) into DataRoot and
// removes the emptied folders. Nothing happens with the ordinary layout.
void MoveOldDataFolders();
// Moves the files (not subfolders) of ProgramRoot + Folder into DataRoot +
// Folder, replacing files of the same name; a file whose copy fails stays.
void MoveOldDataFolder(const std::string& Folder);
