#pragma once
// The firearm and the kite the own character wears in equipment slots 6 and
// 3: the server replaces a worn one that is used up (message 190, sub-codes 22 and
// 23). Beside them, two tests on carried items: the pet's pack holds a pet
// backpack, and the speed value of the fast kite.
#include <cstdint>
#include <string>

// Sub-code 22: old id, value and byte, then the new ones (0 id: none, the
// firearm broke). Only while a battle runs.
void ReplaceWornFirearm(const std::string& Payload);
// Sub-code 23: the single byte 0 (none, the kite broke) or the new id,
// value and byte; the old kite is the worn one.
void ReplaceWornKite(const std::string& Payload);
// Some entry of the pet pack holds the pet backpack (item 58205).
bool PetPackHoldsBackpack();
// 6 while equipment slot 3 holds item 45307, else 0.
uint8_t KiteSpeedValue();
