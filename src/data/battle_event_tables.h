#pragma once
// Content tables of the server's battle and map events: the fighter state
// labels, the boss announcements and notices, and the event spots of the
// map events (kept masked). Rows not supplied by the game content are empty.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// State labels 1..8 (index n - 1), GBK; empty: what the eight states are is
// not known to the client.
inline constexpr int32_t kFighterStateCount = 8;
const std::array<std::string, kFighterStateCount>& FighterStateTexts();

// The boss and the technique of the announcement of message 169 sub-code
// 133, 135, 136, 140 or 141; the text is "「" boss "施展『" technique "』」".
// Empty for another sub-code or a row not supplied.
std::string BossAnnouncementText(uint8_t SubCode);
// The invincibility notices of sub-codes 181 (start) and 182 (end); empty
// for another sub-code.
std::string BossInvincibilityText(uint8_t SubCode);

// One event spot: its map and place. A spot of map 0 is a row not supplied.
struct TEventSpot {
  int32_t Map = 0;
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TEventSpot&) const = default;
};
inline constexpr int32_t kEventSpotCount = 104;
// A stored spot: each field is (value XOR key of the field) + offset of the
// entry.
struct TMaskedEventSpot {
  int32_t Map = 0, X = 0, Y = 0;
};
TEventSpot UnmaskEventSpot(const TMaskedEventSpot& Stored, int32_t Offset, const std::array<int32_t, 3>& Keys);
TMaskedEventSpot MaskEventSpot(const TEventSpot& Spot, int32_t Offset, const std::array<int32_t, 3>& Keys);
// The spots 1..104 (index n - 1), unmasked once.
const std::array<TEventSpot, kEventSpotCount>& EventSpotTable();
// The spots supplied with the content at run time (and by tests): the first
// rows replaced, the others emptied.
void ReplaceEventSpots(const std::vector<TEventSpot>& Spots);
