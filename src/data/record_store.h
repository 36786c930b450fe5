#pragma once
// Restores item and NPC records from their stored form: text rooms rotated
// back into place and masked numeric fields unmasked (the values are in
// resources/store_keys.h).
#include <cstddef>
#include <cstdint>
#include <span>

#include "resources/store_keys.h"

// Rotates the room right by `rotate` bytes (the stored room is rotated left).
void RestoreRoom(uint8_t* room, size_t roomSize, uint8_t rotate);
// XORs every listed field of the record with its mask.
void UnmaskFields(uint8_t* record, size_t recordSize, std::span<const store_keys::DataMaskedField> fields);
