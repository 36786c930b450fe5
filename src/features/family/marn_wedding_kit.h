#pragma once
// What the marriage windows share: their notices, texts, requests and the
// way each one closes.
#include <cstdint>
#include <string>

#include "platform/geometry.h"

class Tvr_Form;

namespace wedding_kit {

void Notice(const std::string& Text);
// GBK text with the 16- (Font 0) or 24-pixel (Font 2) glyphs at a screen
// point; a back colour of 0 draws no cell.
void Text(int32_t Font, int32_t X, int32_t Y, uint16_t Back, uint16_t Fore, int32_t Width, const std::string& Text);
bool Inside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B);
// The own character's name; empty without an own man.
std::string OwnName();
// Request 138 with the sub-code and its fields.
void SendMarriage(uint8_t SubCode, const std::string& Fields);
// Ends the window's modality, takes it off the window manager and frees it
// after the current event.
void CloseForm(Tvr_Form& Form);
// Focus and modality to the window (again).
void TakeModality(Tvr_Form& Form);
// Month and day of a game calendar count (0-based month, 1-based day).
int32_t MonthOfTime(int32_t Time);
int32_t DayOfTime(int32_t Time);

}  // namespace wedding_kit
