#pragma once
// Start-up of the game data tables, in the order the main form's creation
// runs them: items and their id index, NPCs and theirs, the effect and
// daily-login tables, and the timed-effect manager.
//
// Returns false after showing "do not find <...>" when the effect or
// daily-login table cannot be loaded; the caller then ends the program with
// exit code 1.
bool LoadGameDataTables();
// Frees the managers made by LoadGameDataTables.
void FreeGameDataTables();
