#pragma once
// The choice menus that event NPC commands open on the shared choice window.
// Each fills and shows the window (nothing while it has no window) and sends
// what the menu needs before the first pick.
namespace npc_commands {

// Command 208: the confession notice board; its two lists are asked for at once.
void ShowNoticeBoardMenu();
// Command 214: the two weapon-craft lines.
void ShowSynthesisMenu();
// Command 215: the five five-element pills.
void ShowElementPillMenu();
// Command 216: the pills the own character does not hold, to convert into.
void ShowPillConvertMenu();
// Command 227: the tokens whose effect can be looked up.
void ShowItemUseQueryMenu();

}  // namespace npc_commands
