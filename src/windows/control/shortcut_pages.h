#pragma once
// The 50 shortcut pages of the per-character settings (8 ten-byte slots each,
// in the layout of a belt slot) and the page operations on the own
// character's belt that the control bar and the belt code share. The belt
// holds the page on show; the settings hold every page, the shown one only
// after a save. A current page outside 1..50 (the settings may hold
// anything) is a range error before it indexes a page.
#include <cstdint>

#include "world/own/role.h"

namespace shortcut_pages {

inline constexpr int32_t kLastPage = Tvr_Role::kShortcutPages;

// The current page, 1..50 (range error otherwise).
int32_t Current();
// Makes Page (1..50) current.
void SetCurrent(int32_t Page);
// Slot 0..7 of page 1..50, field by field from the settings' bytes.
BeltSlot Read(int32_t Page, int32_t Slot);
void Write(int32_t Page, int32_t Slot, const BeltSlot& Value);
// Copies the 8 belt slots into the current page / the current page into the
// belt.
void SaveCurrent(const Tvr_Role& Role);
void LoadCurrent(Tvr_Role& Role);
// Saves the current page, loads the next (after 50 back to 1) and clears the
// cursor's picked slot.
void Next(Tvr_Role& Role);
// The same backwards (before 1 comes 50).
void Prev(Tvr_Role& Role);
// Saves; on page 1 moves to the first page holding an item (1 when none),
// elsewhere to page 1; loads; clears the picked slot.
void First(Tvr_Role& Role);
// Saves; on page 50 moves to the last page holding an item (1 when none),
// elsewhere to page 50; loads; clears the picked slot.
void Last(Tvr_Role& Role);
// Whether a slot of page 1..50 holds an item id.
bool PageHoldsItem(int32_t Page);

}  // namespace shortcut_pages
