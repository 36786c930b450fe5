/*
 * Turns plain item and NPC records into their stored form: text rooms are rotated first, then
 * chosen fields are XORed with masks. A reader has to undo this in the opposite order, unmasking
 * before rotating back.
 */
#include "support/data_store.h"

#include <algorithm>
#include <stdexcept>

#include "resources/store_keys.h"

namespace vdtest {

namespace {

// The stored room is the plain room rotated left.
void RotateRoomLeft(std::string& rec, size_t first, size_t size, uint8_t by) {
  // The modulo keeps the shift inside the room: 70 in a 64-byte room rotates by 6.
  size_t k = by % size;
  std::rotate(rec.begin() + static_cast<std::ptrdiff_t>(first), rec.begin() + static_cast<std::ptrdiff_t>(first + k),
              rec.begin() + static_cast<std::ptrdiff_t>(first + size));
}

template <size_t N>
void Mask(std::string& rec, const store_keys::DataMaskedField (&fields)[N]) {
  // Mask bytes apply from the lowest upward, and applying the same masks twice restores the
  // record.
  for (const auto& f : fields)
    for (size_t i = 0; i < f.size; ++i)
      rec[f.offset + i] =
          static_cast<char>(static_cast<uint8_t>(rec[f.offset + i]) ^ static_cast<uint8_t>(f.mask >> (8 * i)));
}

}  // namespace

std::string StoreItemRecord(std::string plain) {
  if (plain.size() != 566) throw std::invalid_argument("item record must be 566 bytes");
  // Rotation starts one byte into each text field, so the byte in front of the text stays in
  // place.
  RotateRoomLeft(plain, 1, 64, store_keys::kItemNameRotate);
  RotateRoomLeft(plain, 194, 255, store_keys::kItemDescriptionRotate);
  Mask(plain, store_keys::kItemMaskedFields);
  return plain;
}

std::string StoreNpcRecord(std::string plain) {
  if (plain.size() != 237) throw std::invalid_argument("NPC record must be 237 bytes");
  RotateRoomLeft(plain, 3, 20, store_keys::kNpcNameRotate);
  Mask(plain, store_keys::kNpcMaskedFields);
  return plain;
}

}  // namespace vdtest
