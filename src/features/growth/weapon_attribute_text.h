#pragma once
// The attribute texts of the attribute and ancient weapons, as the item
// tooltip's warning lines show them.
//
// Placeholder: an entry without attribute Which says "尚未设定武器属性",
// any other gives the empty text.
// TODO(character growth dialogs and event receiver): the texts of the
// attribute kinds and values.
#include <cstdint>
#include <string>

// Attribute Which (1..2) of attribute-weapon entry Entry (1..4); GBK.
std::string AttributeWeaponText(int32_t Entry, int32_t Which);
// Attribute Which (1..2) of ancient-weapon entry Entry (1..40); GBK.
std::string WeaponAttributeText(int32_t Entry, int32_t Which);
