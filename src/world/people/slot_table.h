#pragma once
// Records owned in numbered slots, the way the tables of schools,
// organisations, parties and groups keep them: a freed slot leaves a hole
// that the next record fills, and the high-water mark is one past the highest
// slot that was used.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/range_error.h"

template <class T, int32_t Capacity>
struct TSlotTable {
  // Null for a slot outside 0 .. high-water - 1 and for a hole.
  T* At(int32_t Slot) const {
    if (Slot < 0 || Slot >= FHighWater) return nullptr;
    return FSlots[static_cast<size_t>(Slot)].get();
  }

  // First slot whose record Match accepts; -1 when none.
  template <class Pred>
  int32_t IndexWhere(Pred Match) const {
    for (int32_t s = 0; s < FHighWater; ++s) {
      const T* record = FSlots[static_cast<size_t>(s)].get();
      if (record && Match(*record)) return s;
    }
    return -1;
  }
  int32_t IndexOfId(int32_t Id) const {
    return IndexWhere([Id](const T& Record) { return Record.FId == Id; });
  }

  // The slot the next record takes: the first hole, else the high-water
  // slot; -1 when the table is full.
  int32_t FreeSlot() const {
    if (FCount != FHighWater)
      for (int32_t s = 0; s < FHighWater; ++s)
        if (!FSlots[static_cast<size_t>(s)]) return s;
    return FHighWater < Capacity ? FHighWater : -1;
  }
  // FreeSlot, where a full table is a range error.
  int32_t NextSlot() const {
    const int32_t slot = FreeSlot();
    vd::CheckIndex(slot, 0, Capacity - 1);
    return slot;
  }
  // Puts Record into the slot NextSlot gave.
  T* PutAt(int32_t Slot, std::unique_ptr<T> Record) {
    T* put = Record.get();
    FSlots[static_cast<size_t>(Slot)] = std::move(Record);
    ++FCount;
    if (Slot == FHighWater) ++FHighWater;
    return put;
  }
  int32_t Put(std::unique_ptr<T> Record) {
    const int32_t slot = NextSlot();
    PutAt(slot, std::move(Record));
    return slot;
  }

  // Frees the record of a slot (a hole stays a hole); the high-water mark
  // stays where it is.
  void Free(int32_t Slot) {
    std::unique_ptr<T>& record = FSlots[static_cast<size_t>(Slot)];
    if (!record) return;
    record.reset();
    --FCount;
  }
  // Lowers the high-water mark past the holes at the top.
  void TrimHighWater() {
    while (FHighWater > 0 && !FSlots[static_cast<size_t>(FHighWater - 1)]) --FHighWater;
  }
  void Clear() {
    for (int32_t s = 0; s < FHighWater; ++s) FSlots[static_cast<size_t>(s)].reset();
    FCount = 0;
    FHighWater = 0;
  }

  // Runs Visit on every record below the high-water mark, in slot order.
  template <class Fn>
  void ForEach(Fn Visit) const {
    for (int32_t s = 0; s < FHighWater; ++s)
      if (T* record = FSlots[static_cast<size_t>(s)].get()) Visit(*record);
  }

  int32_t FHighWater = 0;
  int32_t FCount = 0;
  std::array<std::unique_ptr<T>, Capacity> FSlots;
};
