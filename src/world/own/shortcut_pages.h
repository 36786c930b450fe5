#pragma once
// The 50 shortcut pages of the per-character settings (8 ten-byte slots each,
// in the layout of a belt slot) and the control bar's page operations on the
// own character's belt. A current page outside 1..50 (the settings may hold
// anything) is a range error before it indexes a page.
#include <cstdint>

#include "world/own/role.h"

namespace shortcut_pages {

// The current page, 1..50 (range error otherwise).
int32_t Current();
// Makes Page (1..50) current.
void SetCurrent(int32_t Page);
// Slot 0..7 of page 1..50.
BeltSlot Read(int32_t Page, int32_t Slot);
void Write(int32_t Page, int32_t Slot, const BeltSlot& Value);
// Copies the 8 belt slots into the current page / the current page into the
// belt.
void SaveCurrent(const Tvr_Role& Role);
void LoadCurrent(Tvr_Role& Role);
// Saves the current page, loads the next (after 50 back to 1) and clears the
// cursor's picked slot.
void Next(Tvr_Role& Role);

}  // namespace shortcut_pages
