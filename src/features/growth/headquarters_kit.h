#pragma once
// What the headquarters workshop and holy-beast windows share: the
// headquarters number of the own man's map and the item grids they fill
// from the own bags.
#include <cstdint>
#include <functional>

class TMarn_Grid;
struct BagEntry;

// The own man's current map, 0 without one.
uint16_t OwnHeadquartersMap();
// Maps 9601..9613 are headquarters maps.
bool IsHeadquartersMap(uint16_t Map);
// The headquarters 1..8 of a map (map mod 9600, lowered by 5 above 5); 0
// outside the headquarters maps.
int32_t HeadquartersNumber(uint16_t Map);

// Every tab of the grid emptied.
void EmptyGridTabs(TMarn_Grid& Grid);
// The used entries of own bag Bag (1..5) that Accept takes go to tab Tab.
void PutBagEntries(TMarn_Grid& Grid, int32_t Bag, int32_t Tab, const std::function<bool(const BagEntry&)>& Accept);
