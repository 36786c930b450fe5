#pragma once
// Where and in which situation the own character may use certain items, the
// equipment barred in the special arenas, which maps may be remembered as
// travel points, and the answers to the travel, memory and card-exchange
// prompts.
#include <cstdint>
#include <string>
#include <vector>

// A non-zero id of the prize table (data/contest_tables.h): equipment barred
// in contests and the special arenas, and the equipment that glows on men.
bool IsSpecialEquipment(uint16_t ItemId);

constexpr int32_t kPlaceNameCount = 75;

// True when items may be used here; otherwise shows the refusal and gives
// false.
bool CanUseItemHere();
bool IsBannedSpecialEquip(uint16_t ItemId);
bool IsMemorablePlace(uint16_t MapId);
// Position + 1 of the place name equal to Text (GBK); 0 when none.
uint8_t PlaceIndexOfName(const std::string& Text);
// The place name of index 1..75 (GBK).
const std::string& PlaceName(int32_t Index);
// The place names of a tab of the place prompt, in index order: tab 0 the
// towns (21 names), 1 the schools (20), 2 the headquarters (7), 3 the
// training caves (8), 4 the famous places (14), 5 all 75 places; none for
// another tab.
std::vector<std::string> PlaceNamesOfTab(uint8_t Tab);
void OnTravelPlaceChosenKind1(bool OK, const std::string& Text);
void OnTravelPlaceChosenKind3(bool OK, const std::string& Text);
void OnPlaceMemoryAnswer(bool OK, int32_t Kind);
void OnCardExchangeAnswer(bool Accept, int32_t RequesterId);
