#pragma once
// Whether the own character may read a martial-art book: the item windows
// ask before they use one. Each check answers a refusal text (empty when
// the character qualifies) or the level the book would give.
#include <cstdint>
#include <string>

// "身上武功已满,不能习得" while all 50 learned-art entries hold an art.
std::string ArtSlotsFullRefusal();
// The art id (decimal text) in Art is replaced by the refusal of its book:
// the art known already, the art-slot limit reached, or the needs of arts
// 3809, 3879 and the seven sect arts unmet; empty when it may be learned.
void ArtBookRefusal(std::string& Art);
// The refusal of the special-art books 58652..58661 and 58998 (and in battle).
std::string SpecialArtBookRefusal(uint16_t ItemId);
// A learned-art entry holds the art at Level or above (0: learned at all).
bool HasArtAtLevel(int32_t Art, int32_t Level);
// The level a unique-art book gives: 200, 180 (item 58668 only), 150, or 0
// when the character does not qualify.
int32_t UniqueArtBookLevel(uint16_t ItemId);
// The sect gate and the learned arts unique art Art (5500..5529) needs at
// tier 1 or 3.
bool UniqueArtPrerequisites(int32_t Art, int32_t Tier);
