#pragma once
// What the sea bars along the bottom of the screen share: the eight command
// buttons of the ship panels (Id 1..8, hints only until the owner gives
// them an action) with the places of their hints, and the chat line that
// sends through the control bar and steps its history.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

class Tvr_Button;
class Tvr_Editor;
class Tvr_Form;

// The command buttons 1..8 (index 0 unused); OnCommand, when given, gets the Id.
std::array<Tvr_Button*, 9> AddSeaCommandButtons(Tvr_Form& Bar, std::function<void(int32_t Id)> OnCommand);
// Where the hint of command button I (1..8) is drawn, relative to the bar.
TPoint SeaCommandHintAt(int32_t I);
// An 84-character chat line at (X, Y), 336 x 20: Enter sends, Page Up and
// Page Down step the control bar's history.
Tvr_Editor* AddSeaChatLine(Tvr_Form& Bar, int32_t X, int32_t Y);
// The line's text goes out as the control bar's; the line empties once it went.
void SendSeaChat(Tvr_Editor& Line);
// The whisper partner typed in the whisper-target dialog becomes the control
// bar's, through which the sea bars' lines go out, and the log says so;
// false, with a notice, when no player of that name is in the game.
bool TakeSeaChatPartner(const std::string& Name);
void SeaChatHistory(Tvr_Editor& Line, bool Back);
