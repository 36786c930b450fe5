#pragma once
// The pets the Q-pet shop offers: kind (its item id), value, item byte and
// price, at most 100 entries. One list serves the program: the shop window
// makes it on first use (PetStoreList) and refills it each time it opens.
#include <array>
#include <cstdint>

struct PetStoreEntry {
  uint16_t Kind = 0;  // 0 = no entry
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t Price = 0;  // negative: the item table gives no price
};

class Tqe_PetStore {
 public:
  static constexpr int32_t kCapacity = 100;

  void Clear() { FCount = 0; }
  // Appends one entry; false (nothing stored) once the list is full.
  bool AddEntry(uint16_t Kind, uint16_t Value, int32_t Price, uint8_t Byte) {
    if (FCount >= kCapacity) return false;
    FEntries[static_cast<size_t>(FCount++)] = PetStoreEntry{Kind, Value, Byte, Price};
    return true;
  }
  // The entry at a position, or an empty one outside the list.
  PetStoreEntry EntryAt(int32_t Position) const {
    if (Position < 0 || Position >= FCount) return PetStoreEntry{};
    return FEntries[static_cast<size_t>(Position)];
  }

  std::array<PetStoreEntry, kCapacity> FEntries{};
  int32_t FCount = 0;
};

// The shop's list; none before the shop window first needs it.
inline Tqe_PetStore* vr_PetStore = nullptr;

// The program's list, made on the first call and kept for the whole run; it
// becomes vr_PetStore when that is empty.
inline Tqe_PetStore& PetStoreList() {
  static Tqe_PetStore list;
  if (!vr_PetStore) vr_PetStore = &list;
  return *vr_PetStore;
}
