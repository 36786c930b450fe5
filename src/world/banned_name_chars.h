#pragma once
// The characters that may not stand in a player's name or a shown chat line.
//
// Placeholder of the people unit: the single bytes are complete; the table of
// the 60 banned double-byte pairs is filled by the people unit (it starts
// empty here, so no pair is banned yet).
// TODO(people): the 60 banned pairs.
#include <cstdint>
#include <vector>

// Banned pairs as (lead << 8) | trail.
extern std::vector<uint16_t> BannedNamePairs;

// Kind 1, a single byte (Lead): NUL and blank. Kind 2, a byte pair: one of
// the banned pairs. Any other kind: false.
bool IsBannedNameChar(int32_t Kind, uint8_t Lead, uint8_t Trail = 0);
