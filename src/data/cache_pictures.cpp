/*
 * Keeps decoded pictures in a fixed slot array, threaded into a recency list by slot numbers with
 * 0 as the end mark. A request tries the slot its record remembers, then walks the list, then
 * decodes into a free slot or the evicted tail. Each decode adds to the used size, and evictions
 * from the tail bring it back within the budget.
 */
#include "data/cache_pictures.h"

#include <algorithm>
#include <limits>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/kf_handle.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"

Tvr_CachePictures* vr_CachePictures = nullptr;

void CreateCachePictures(int32_t MemoryClass) {
  // Drops an earlier cache first, so a repeated call leaks nothing, but picture pointers taken
  // from that cache become invalid.
  FreeCachePictures();
  vr_CachePictures = new Tvr_CachePictures;
  vr_CachePictures->SetBudget(Tvr_CachePictures::BudgetOfMemoryClass(MemoryClass));
}

void FreeCachePictures() {
  delete vr_CachePictures;
  vr_CachePictures = nullptr;
}

// The four budgets are 8, 10, 16 and 30 MiB.
int32_t Tvr_CachePictures::BudgetOfMemoryClass(int32_t MemoryClass) {
  switch (std::clamp(MemoryClass, 0, 3)) {
    case 0:
      return 8388608;
    case 1:
      return 10485760;
    case 2:
      return 16777216;
    default:
      return 31457280;
  }
}

Tvr_Mem8bit* Tvr_CachePictures::GetPicture(TKFPicture& Picture) {
  if (!Picture.Archive || Picture.Entry < 0) return nullptr;

  const int32_t remembered = Picture.Slot;
  if (remembered >= 1 && remembered <= kSlotCount) {
    TSlot& s = FSlots[static_cast<size_t>(remembered)];
    // The remembered slot is only a hint: it may have been emptied or refilled since, so both the
    // picture and the key are checked again.
    if (s.Picture && s.Key == Picture.NameNumber) {
      MoveToHead(remembered);
      return s.Picture.get();
    }
  }

  for (int32_t n = FHead; n != 0; n = FSlots[static_cast<size_t>(n)].Older) {
    if (FSlots[static_cast<size_t>(n)].Key == Picture.NameNumber) {
      Picture.Slot = n;
      MoveToHead(n);
      return FSlots[static_cast<size_t>(n)].Picture.get();
    }
  }

  int32_t slot = 0;
  for (int32_t n = 1; n <= kSlotCount && slot == 0; ++n)
    if (!FSlots[static_cast<size_t>(n)].Picture) slot = n;
  if (slot == 0) {
    // Every slot is taken: the least recently used one gives up its picture
    // and its picture object is decoded into again.
    slot = FTail;
    Unlink(slot);
    TSlot& s = FSlots[static_cast<size_t>(slot)];
    // Fill adds the new picture's size, so the old one must come off the total here.
    FUsedSize -= s.Size;
    s.Size = 0;
    s.Key = 0;
  }
  if (!Fill(slot, Picture)) return nullptr;
  return FSlots[static_cast<size_t>(slot)].Picture.get();
}

// Expects an unlinked slot whose old size is already off the total; on failure emptying the slot
// is therefore enough.
bool Tvr_CachePictures::Fill(int32_t Slot, TKFPicture& Picture) {
  TSlot& s = FSlots[static_cast<size_t>(Slot)];
  if (!s.Picture) s.Picture = std::make_unique<Tvr_Mem8bit>();
  try {
    Picture.Archive->Seek(Picture.Entry, 0);
    s.Picture->LoadFromMrg(*Picture.Archive, Picture.Entry);
  } catch (const vd::RangeError& e) {
    // A damaged picture is dropped from its effect rather than decoded again
    // on every frame.
    if (WarningLog)
      WarningLog->WriteLine("skill picture " + std::to_string(Picture.NameNumber) + " not decoded: " + e.what(), true);
    Empty(Slot);
    // Without an archive, later GetPicture calls with this record return at their first test.
    Picture.Archive = nullptr;
    Picture.Entry = -1;
    Picture.Slot = 0;
    return false;
  }
  ++FDecodes;
  // The product is formed in 64 bits and then capped, so it cannot wrap: 640 x 480 gives 614400.
  const int64_t size = int64_t{s.Picture->Width} * 2 * s.Picture->Height;
  s.Size = static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max() / 2));
  s.Key = Picture.NameNumber;
  FUsedSize += s.Size;
  // Linking comes before trimming, so the new slot is at the head and becomes the tail only once
  // all others are evicted.
  LinkAtHead(Slot);
  TrimKeeping(Slot);
  Picture.Slot = Slot;
  return true;
}

void Tvr_CachePictures::SetBudget(int32_t Bytes) {
  FBudget = Bytes;
  Trim();
}

void Tvr_CachePictures::TrimKeeping(int32_t Keep) {
  while (FBudget < FUsedSize) {
    // An empty list leaves nothing to evict, so the loop has to end here.
    if (FTail == 0) {
      ShowDisplayMessage("least used picture error !");
      return;
    }
    // A picture larger than the whole budget stays until the next trim, so
    // the caller that just loaded it can still draw it.
    if (FTail == Keep) return;
    const int32_t slot = FTail;
    Unlink(slot);
    // Must precede Empty, which sets the size to 0.
    FUsedSize -= FSlots[static_cast<size_t>(slot)].Size;
    Empty(slot);
  }
}

void Tvr_CachePictures::Clear() {
  for (int32_t n = 1; n <= kSlotCount; ++n) {
    TSlot& s = FSlots[static_cast<size_t>(n)];
    s.Newer = s.Older = 0;
    Empty(n);
  }
  FHead = FTail = 0;
  FUsedSize = 0;
}

// A neighbour of 0 marks an end of the list, so the head or tail moves instead. In the list 5, 3,
// 8, unlinking 8 makes 3 the tail.
void Tvr_CachePictures::Unlink(int32_t Slot) {
  TSlot& s = FSlots[static_cast<size_t>(Slot)];
  if (s.Newer != 0)
    FSlots[static_cast<size_t>(s.Newer)].Older = s.Older;
  else if (FHead == Slot)
    FHead = s.Older;
  if (s.Older != 0)
    FSlots[static_cast<size_t>(s.Older)].Newer = s.Newer;
  else if (FTail == Slot)
    FTail = s.Newer;
  s.Newer = s.Older = 0;
}

void Tvr_CachePictures::LinkAtHead(int32_t Slot) {
  TSlot& s = FSlots[static_cast<size_t>(Slot)];
  s.Newer = 0;
  s.Older = FHead;
  if (FHead != 0) FSlots[static_cast<size_t>(FHead)].Newer = Slot;
  FHead = Slot;
  if (FTail == 0) FTail = Slot;
}

void Tvr_CachePictures::MoveToHead(int32_t Slot) {
  if (FHead == Slot) return;
  Unlink(Slot);
  LinkAtHead(Slot);
}

void Tvr_CachePictures::Empty(int32_t Slot) {
  TSlot& s = FSlots[static_cast<size_t>(Slot)];
  s.Picture.reset();
  s.Size = 0;
  s.Key = 0;
}

int32_t LastCharPos(const std::string& Ch, const std::string& Text) {
  if (Ch.size() != 1) return 0;
  int32_t last = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    // Positions count bytes from 1: for a backslash in "pic\x.mrg" the match at index 3 gives 4.
    if (Text[i] == Ch[0]) last = static_cast<int32_t>(i + 1);
    // The trail byte of a double-byte character is no character of its own.
    if (static_cast<uint8_t>(Text[i]) >= 0x80 && i + 1 < Text.size()) ++i;
  }
  return last;
}
