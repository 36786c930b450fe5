#pragma once
// The element weapons and the element bonus items. An element weapon is one
// of the five-element series of the six weapon families, or one of the six
// fist weapons 15901-15906 that go with them; the bonus items add 100 to an
// element or the ice defence total while they are held.
#include <array>
#include <cstdint>
#include <utility>

inline constexpr std::array<std::pair<uint16_t, uint16_t>, 6> kElementWeaponFamilies = {{
    {11180, 11184},
    {12181, 12185},
    {13105, 13109},
    {14095, 14099},
    {15119, 15123},
    {18120, 18124},
}};
inline constexpr std::pair<uint16_t, uint16_t> kElementFistWeapons = {15901, 15906};
inline constexpr std::array<uint16_t, 4> kElementBonusItems = {58396, 58397, 58398, 37147};

// One of the six families' element series (the ancient weapons).
bool IsElementFamilyWeapon(uint16_t ItemId);
// The family (0..5, in the order of kElementWeaponFamilies) of an element
// series weapon, -1 for any other item; Place (when given) receives the
// weapon's place 0..4 in its series.
int32_t ElementFamilyOf(uint16_t ItemId, int32_t* Place = nullptr);
// A family's element weapon or one of the fist weapons.
bool IsElementWeapon(uint16_t ItemId);
bool IsElementBonusItem(uint16_t ItemId);

// The work tools a porter delivers three at a time (his belt supply, 28007,
// comes five at a time).
inline constexpr uint16_t kPorterSupplyItem = 28007;
inline constexpr std::array<uint16_t, 7> kPorterTools = {45001, 45007, 45010, 45401, 45403, 45421, 45423};
bool IsPorterTool(uint16_t ItemId);
