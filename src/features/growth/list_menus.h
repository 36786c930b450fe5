#pragma once
// The numbered list menus: one entry that fills the shared choice window for
// a menu kind from the data the opener passes (a server payload, a decimal
// number or nothing), binds the kind's pick action and shows the window.
// The server opens most of them; item use, the command panel, the scene, the
// NPC clicks and the pick actions of earlier menus open the rest.
#include <cstdint>
#include <string>

// Flag 0 only. Kinds 1..29, 32..43, 45 and 46 fill and show the window;
// kind 44 lays out the prize boxes for the event receiver; 0, 30, 31 and
// above 46 do nothing. A window that is shown already keeps its bounds and
// the new rows replace the shown ones. Data too short for the kind, or a decimal
// datum that is no number, leaves the window hidden.
void FillListMenu(int32_t Flag, int32_t Kind, const std::string& Data);

namespace list_menus {

// The prize-box layout of kind 44: "s" (the event sub-code) and eighteen
// boxes of 0x01, a 16-bit prize item, 0x01, drawn from the game's random
// source; every one of the ten prize items lies in at least one box.
std::string PrizeBoxLayout();

// The most distinct items the stored-item lists (kinds 21, 27, 28) count.
inline constexpr size_t kDistinctItemsMost = 600;

}  // namespace list_menus
