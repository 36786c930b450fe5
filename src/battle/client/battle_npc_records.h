#pragma once
// What an NPC fighter entering the battle takes from the NPC record of its
// type, shared by the roster and the arrival messages.
#include <cstdint>

class TQM_Fight;
struct Human;
struct NpcRecord;

// TypeId and NpcDefIndex from the fighter's ManId; the record, nullptr when
// the type has none. A type above 65,535 or a record index above 10,000
// ends the message (range error).
const NpcRecord* NpcRecordOfType(Human& N);
// Figure and face codes (0 without a record).
void TakeNpcRecordLooks(Human& N, const NpcRecord* Rec);
// The shape byte: its tens digit is the footprint shape, its units digit the
// extent's; then the extent of NPC slot Slot.
void TakeNpcShape(TQM_Fight& F, Human& N, const NpcRecord* Rec, int32_t Slot);
// Types 60236 and 60237 take the life of their owner's pair of the control
// bar as MaxLife (the last pair of the owner wins).
void TakeOwnerValue(Human& N);
