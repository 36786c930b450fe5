#pragma once
// The kinds of the siege objects and the cells their footprints cover.
#include <cstdint>

#include "battle/fight_event_state.h"
#include "features/housing/placed_object.h"

namespace siege_rules {

// Buildings bound to a building NPC: 41391..41399 and 44003..44999 but 44008.
bool IsBuildingKind(int32_t Kind);
// 45006, 45007 and 45023..45027.
bool IsTowerKind(int32_t Kind);
// 46001..46999.
bool IsTrapKind(int32_t Kind);
// Battle kinds 5, 11, 13 and 15, and kind 12 on maps 9601..9603.
bool HasSiegeObjects(uint8_t Kind, int32_t MapId);
bool Covers(const SiegeObject& O, int32_t Row, int32_t Col);

// The flag and tally items: 40421..40425 and 33731..33733.
inline bool IsTallyItem(uint16_t Item) {
  return (Item >= 40421 && Item <= 40425) || (Item >= 33731 && Item <= 33733);
}

// A battle object's id: base + slot × step + template.
inline constexpr int64_t kObjectIdBase = 200000000, kObjectIdStep = 100000;

// Siege object Index takes its identity from its layout record: present, the
// record's type, template, id, NPC record and picture state, full life and
// the side Camp.
void TakeLayoutIdentity(SiegeObject& O, const RPlacedObject& Rec, int32_t Index, uint8_t Camp);

}  // namespace siege_rules
