#pragma once
// The shared checks and shortcut operations of the event and growth code:
// the practice hall, the item shortcut pages, the special battles, the
// clay figures, the restricted and uniform items, the shuffled prize cells,
// the safe zone of the siege battles, the third transformation's arts and
// the end of the pending own actions. None keeps state of its own.
#include <cstdint>
#include <string>

// Map 10718, the practice hall.
bool IsPracticeHallMap(int32_t Map);
// The martial arts that may be practised in the practice hall.
bool IsPracticeHallArt(int32_t SkillId);

// Clears every item shortcut of the 50 pages.
void RemoveItemShortcuts();
// Puts the item into the first empty slot of pages 1..50 and reloads the
// current page; with no empty slot nothing changes.
void AddItemShortcut(uint16_t ItemId, uint16_t Value, uint8_t Byte);
// Empties the first slot holding the item and reloads the current page.
void RemoveItemShortcut(uint16_t ItemId);

// The battles in which items are refused (a battle must run).
bool IsSpecialBattle();
// Why a clay figure (58603..58635) may not be used now; empty = it may.
void ClayFigureUseRefusal(uint16_t ItemId, std::string& Text);
// Items the waist bag and the synthesis refuse.
bool IsRestrictedItem(uint16_t ItemId);
// A uniform piece; with 0: the own character wears one.
bool IsUniformEquipment(uint16_t ItemId);
// The numbers 1..Count in random order (the game's random source): form 0
// as they stand, form 1 each right-aligned in two characters; other forms
// give the empty text.
std::string ShuffledNumberText(int32_t Count, int32_t Form);
// The own fighter stands in the safe zone of maps 9606..9613: his row is at
// least the map's first safe row (false without a battle).
bool InBattleSafeZone();
// The own martial arts meet the third transformation's demands.
bool MeetsThirdTurnArts();

// Ends the own character's pending actions before an event or an arena
// match takes him away: he stands up, the practice, the advanced work, the
// study, the own action and the furnace stop (0x98 0x06), the stall closes
// (0xA0 0x19) with its windows, the social windows are queued for hiding
// and the auction closes.
void CancelPendingActions();
