/*
 * Restores stored records in place, undoing byte rotation and XOR masks.
 */
#include "data/record_store.h"

#include <algorithm>

#include "platform/range_error.h"

void RestoreRoom(uint8_t* room, size_t roomSize, uint8_t rotate) {
  if (roomSize == 0) return;
  // A rotation of 23 in a 10-byte room turns it by 3.
  size_t k = rotate % roomSize;
  std::rotate(room, room + (roomSize - k), room + roomSize);
}

void UnmaskFields(uint8_t* record, size_t recordSize, std::span<const store_keys::DataMaskedField> fields) {
  for (const auto& f : fields) {
    if (f.offset + static_cast<size_t>(f.size) > recordSize) throw vd::RangeError("masked field outside record");
    // The mask's lowest byte goes to the field's first byte.
    for (size_t i = 0; i < f.size; ++i) record[f.offset + i] ^= static_cast<uint8_t>(f.mask >> (8 * i));
  }
}
