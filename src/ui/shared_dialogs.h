#pragma once
// Creates, once, the cursor, the window manager and the dialogs every
// window shares, each held in a global of its own; and frees them again.
#include <array>

class Tvr_TextInputForm;

// The three prompts of the game-master window (only for a game master).
extern std::array<Tvr_TextInputForm*, 3> vr_GmTextInputForms;

// The first time the drawing surface is ready. GameMaster: the own
// character's game-master flag.
void CreateSharedDialogs(bool GameMaster);
// Frees what CreateSharedDialogs made (the window manager last) and clears the globals.
void FreeSharedDialogs();
