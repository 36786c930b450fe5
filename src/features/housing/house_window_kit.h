#pragma once
// What the housing windows share: their buttons, the 16-pixel texts, the own
// player and money, the notice on the ticker and the digit test of the
// amounts typed into them.
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

class Tvr_Button;
class Tvr_ListBox;

// The "s" variant of a picture name when simplified characters are shown.
std::string HousePictureName(const std::string& Name);
// Text, then blanks up to Width bytes (a longer text stays whole): the
// columns of the stock and toolbar lists.
std::string HousePadRight(std::string Text, size_t Width);
// A line of the stock windows: the name to 20 bytes, the count owned and the
// count still free to 14 bytes each.
std::string HouseStockLine(const std::string& Name, int32_t Owned, int32_t Free);
// The page of a paged window list turned by Step (not below 0); the list's
// selection is cleared.
void TurnHouseListPage(int32_t& Page, int32_t Step, Tvr_ListBox* List);
// A button child of Parent with a window picture, bounds and click action.
Tvr_Button* MakeHouseButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                            TNotifyEvent OnClick);
// GBK text with the 16-pixel font; the wrap width 0 means 12 x byte length.
void DrawHouseText(int32_t X, int32_t Y, const std::string& Text, int32_t Colour, int32_t LineHeight = 12,
                   int32_t Wrap = 0, uint8_t Style = 0);
// The line of a window's list under the screen point (X, Y): line i (0 <=
// i < Lines) reacts inside the window-relative rectangle from (X0, Y0 +
// Step x i) to (X1, Y0 + Step x i + 16); -1 for none.
int32_t HouseListLineAt(const Tvr_GrBasic& Window, int32_t X, int32_t Y, int32_t Lines, int32_t X0, int32_t X1,
                        int32_t Y0, int32_t Step);
// A one-line notice on the message log's ticker (colour index 0).
void HouseNotice(const std::string& Text);
// The own player's id (0 without own man) and name.
int32_t HouseOwnPlayerId();
std::string HouseOwnName();
// The own money (0 without own character).
int64_t HouseOwnMoney();
// The text as a decimal number of digits only; false when it is empty, holds
// another byte or does not fit 32 bits.
bool HouseParseAmount(const std::string& Text, int32_t& Value);
// The current map id (0 without scene).
uint16_t HouseCurrentMap();
// Whether a battle is running.
bool HouseBattleRuns();
