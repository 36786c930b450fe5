#pragma once
// The rules the teaching windows share: the basic arts with their ids, the
// nearest level of 85 percent, the strength ladder of an art's power, the
// special arts, an art's related basic art and the "%-28s%3s" list rows.
#include <cstdint>
#include <string>

#include "data/basic_art_names.h"
#include "data/teach_table.h"

namespace teach_rules {

inline constexpr int32_t kBasicArts = kBasicArtCount;
inline constexpr uint16_t kFirstBasicId = 8001;
inline constexpr uint16_t kLastBasicId = 8015;
inline constexpr uint16_t kSelfMadeFrom = 10000;  // ids above are self-made

// The name of a basic row (the basic-art table's) and its art id; rows 13
// and 14 take the ids 8015 and 8014.
using ::BasicArtName;
uint16_t BasicArtId(int32_t Row);
// The basic row of an art id 8001..8015; -1 for other ids.
int32_t BasicRowOfId(uint16_t Id);
inline bool IsBasicArt(uint16_t Id) { return Id >= kFirstBasicId && Id <= kLastBasicId; }

// The integer nearest to 85 * Level / 100, halves to the even neighbour
// (10 -> 8, 30 -> 26, 7 -> 6).
int32_t NearestOf85(int32_t Level);

// The power that the strength rules read: the attribute table's power at
// level 100 for a listed art, the kept power for a self-made one (0 when the
// table holds none).
double ArtPower(const Rtolv_TeachTable& Table, uint16_t Id);
// The combat experience an art of power P asks for: 8,000,000 from 31,
// 4,000,000 above 25, 2,000,000 from 21, else 0.
int32_t LadderExperience(double P);
bool IsSpecialArt(uint16_t Id);
// The basic row (0..14) whose condition an art raises to 80; -1 when the art
// names none.
int32_t RelatedBasicRow(uint16_t Id);

// The own character's level of a basic row; 0 without one.
int32_t OwnBasicLevel(int32_t Row);
// The first learned art with this id: true and its level, else false.
bool OwnLearnedLevel(uint16_t Id, int32_t& Level);

// Name padded to 28 bytes, then the number right-aligned in 3.
std::string ListRow(const std::string& Name, int32_t Number);

// The teaching table of the martial-arts database; null without it.
Rtolv_TeachTable* Table();

void Notice(const std::string& Text, int32_t Colour);

}  // namespace teach_rules
