#pragma once
// The characters that may not stand in a player's name or a shown chat line:
// the name cleaning, the self-made art's name check and the caption's edge
// rule read this one list (the edge rule its first 56 pairs).
#include <array>
#include <cstdint>

// The 60 banned double-byte pairs as (lead << 8) | trail, in the order the
// game lists them.
extern const std::array<uint16_t, 60> BannedNamePairs;

// Kind 1, a single byte (Lead): NUL and blank. Kind 2, a byte pair: one of
// the banned pairs. Any other kind: false.
bool IsBannedNameChar(int32_t Kind, uint8_t Lead, uint8_t Trail = 0);

// The caption's edge rule: kind 1 as above; kind 2 one of the first 56
// banned pairs. The last four (C858, FD74, FCAB, FC61) are ordinary
// characters at a name's edge, so a caption keeps them there.
inline constexpr size_t kEdgePunctuationPairs = 56;
bool IsEdgePunctuationChar(int32_t Kind, uint8_t Lead, uint8_t Trail = 0);
