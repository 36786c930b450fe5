#pragma once
// The attribute texts of the attribute and ancient weapons, as the item
// tooltip's warning lines show them.
#include <cstdint>
#include <string>

// Attribute Which (1, any other value 2) of small attribute-weapon entry
// Entry (1..4); an entry outside 1..4 is a range error. GBK.
std::string SmallWeaponAttributeText(int32_t Entry, int32_t Which);
// The same for ancient-weapon entry Entry (1..40).
std::string WeaponAttributeText(int32_t Entry, int32_t Which);
