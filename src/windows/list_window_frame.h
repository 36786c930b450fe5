#pragma once
// The frame every list window shares: bounds (which reset the window), then
// captions, colours and flags, then rows, then ShowChoice, then the changes
// that must follow the showing.
#include <cstdint>
#include <functional>
#include <string>

#include "windows/items/marn_form.h"

class Tvr_Player;

namespace listwin {

inline constexpr uint16_t kCyan = 0x07FF;
inline constexpr uint16_t kYellow = 0xFFE0;
inline constexpr uint16_t kWhite = 0xFFFF;
inline constexpr uint16_t kBlue = 0x001F;
inline constexpr uint16_t kDarkGrey = 0x0841;
inline constexpr uint16_t kRed = 0xF800;
inline constexpr uint16_t kMagenta = 0xF81F;
inline constexpr uint16_t kGreen = 0x0540;
inline constexpr uint16_t kOrange = 0xFE04;
inline constexpr uint16_t kDarkBlue = 0x0015;

// Bounds and background. A shown window loses its rows (its other settings
// stay until it is closed).
void Begin(TMarn_Form& W, int32_t L, int32_t T, int32_t Wd, int32_t H, const char* Picture);
void Title(TMarn_Form& W, const std::string& Text, uint16_t Colour, bool Large);
// First column heading (the window's head caption) and second (its note caption).
void Heading1(TMarn_Form& W, const std::string& Text, uint16_t Colour, uint8_t X);
void Heading2(TMarn_Form& W, const std::string& Text, uint16_t Colour, uint8_t X);
// Row colour, x (0 = centred) and whether rows light up under the mouse.
void Rows(TMarn_Form& W, uint16_t Colour, uint8_t X, bool Highlight);
// Places and shows one of the yes/no buttons with its click.
void ShowButton(TMarn_Form& W, bool Yes, int32_t X, int32_t Y, std::function<void()> OnClick);
void HideCloseButton(TMarn_Form& W);
// The scroll bar of the goods lists (school goods, medicine box): at x 361,
// 281 high, its parts at x 362 and the down button at y 313, then 2 px left
// and its upper end 28 px up (the text with it).
void GoodsScrollBar(TMarn_Form& W);

// Player id of the known player with that name, -1 when none.
int32_t KnownPlayerIdOfName(const std::string& Name);
// The known player with that id, nullptr when none.
Tvr_Player* KnownPlayer(int32_t PlayerId);
// True when the own character heads its school or holds an officer place of
// rank 1..4 in it.
bool OwnSchoolOfficer();

}  // namespace listwin
