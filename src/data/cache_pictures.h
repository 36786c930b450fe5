#pragma once
// The skill picture cache: decoded 8-bit effect pictures kept in at most 300
// slots and within a byte budget, least recently used first out. Every skill
// effect frame is drawn through it.
//
// The slots form one doubly linked list from the most recently used (head)
// to the least recently used (tail). A picture is asked for by the picture
// record of a running effect, which remembers the slot it was last found in,
// so a repeated draw costs one key comparison.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "resources/mem8bit.h"

struct TKFPicture;

class Tvr_CachePictures {
 public:
  static constexpr int32_t kSlotCount = 300;

  Tvr_CachePictures() = default;
  ~Tvr_CachePictures() { Clear(); }
  Tvr_CachePictures(const Tvr_CachePictures&) = delete;
  Tvr_CachePictures& operator=(const Tvr_CachePictures&) = delete;

  // The budget of a memory class 0..3 (installed memory as start-up grades
  // it); classes beyond 3 count as 3, below 0 as 0.
  static int32_t BudgetOfMemoryClass(int32_t MemoryClass);

  // The decoded picture of the record; remembers the slot in the record.
  // nullptr when the record names no archive entry or the entry cannot be
  // decoded (it is then tried again on the next call).
  Tvr_Mem8bit* GetPicture(TKFPicture& Picture);
  // Stores the budget and trims.
  void SetBudget(int32_t Bytes);
  // Evicts least recently used pictures until the used size fits the budget.
  void Trim() { TrimKeeping(0); }
  // Frees every picture and empties all slots and the list.
  void Clear();

  int32_t Budget() const { return FBudget; }
  int32_t UsedSize() const { return FUsedSize; }
  int32_t Head() const { return FHead; }
  int32_t Tail() const { return FTail; }
  // Slot state by number 1..300.
  int32_t SlotKey(int32_t Slot) const { return FSlots.at(static_cast<size_t>(Slot)).Key; }
  const Tvr_Mem8bit* SlotPicture(int32_t Slot) const { return FSlots.at(static_cast<size_t>(Slot)).Picture.get(); }
  int32_t SlotNewer(int32_t Slot) const { return FSlots.at(static_cast<size_t>(Slot)).Newer; }
  int32_t SlotOlder(int32_t Slot) const { return FSlots.at(static_cast<size_t>(Slot)).Older; }
  // Pictures decoded since the cache was made (hits decode nothing).
  int64_t Decodes() const { return FDecodes; }

 private:
  struct TSlot {
    int32_t Newer = 0;  // 0 = none
    int32_t Older = 0;
    std::unique_ptr<Tvr_Mem8bit> Picture;  // none when the slot is empty
    int32_t Size = 0;                      // width x 2 x height
    int32_t Key = 0;                       // the picture name number
  };

  void Unlink(int32_t Slot);
  void LinkAtHead(int32_t Slot);
  void MoveToHead(int32_t Slot);
  // Frees the picture of a slot that is not linked.
  void Empty(int32_t Slot);
  // Decodes the record's entry into the slot's picture object and links the
  // slot at the head; false (slot left empty) when it cannot be decoded.
  bool Fill(int32_t Slot, TKFPicture& Picture);
  // Trims, but never evicts Keep (the picture a caller is about to draw).
  void TrimKeeping(int32_t Keep);

  int32_t FBudget = 0;
  int32_t FUsedSize = 0;
  std::array<TSlot, kSlotCount + 1> FSlots;  // [0] unused
  int32_t FHead = 0;
  int32_t FTail = 0;
  int64_t FDecodes = 0;
};

// The skill picture cache; none before the display is initialised.
extern Tvr_CachePictures* vr_CachePictures;

// Makes the global cache (right after the martial-arts database) with the
// budget of the memory class that start-up derives from the installed
// memory; class 3 unless start-up says otherwise. FreeCachePictures frees it.
void CreateCachePictures(int32_t MemoryClass = 3);
void FreeCachePictures();

// 1-based position of the last occurrence of the one-character text Ch in
// Text, 0 when absent (cuts a file name out of an archive path).
int32_t LastCharPos(const std::string& Ch, const std::string& Text);
