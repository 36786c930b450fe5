/*
 * Keeps rendered glyph tiles in a fixed set of slots and a hash index that leads from a packed key
 * to its slot. A caller asks Find first; on a miss it gets a victim slot, which it then gives the
 * new key with Assign. Assign removes the slot's old key from the index and enters the new one, so
 * slots and index stay in step. Find already moves the round-robin position on a miss, whether or
 * not Assign follows.
 */
#include "text/glyph_cache.h"

GlyphCache::GlyphCache(int32_t capacity, int32_t tileW, int32_t tileH)
    : capacity_(capacity < 0 ? 0 : capacity), tileW_(tileW), tileH_(tileH) {
  slots_ = std::make_unique<GlyphSlot[]>(static_cast<size_t>(capacity_));
  for (int32_t s = 0; s < capacity_; ++s) {
    GlyphSlot& slot = slots_[static_cast<size_t>(s)];
    slot.Tile.SetSize(tileW, tileH);
    slot.Tile.SetKeyEnabled(1);
  }
  // A power of two at least twice the capacity, so a mask can wrap the probes and an empty entry
  // ends each search. With 100 slots the size is 256 and the shift 56: the top 8 bits of the
  // product are the home.
  size_t size = 16;
  int bits = 4;
  while (size < static_cast<size_t>(capacity_) * 2) size <<= 1, ++bits;
  index_.assign(size, Entry{0, -1});
  shift_ = 64 - bits;
}

int32_t GlyphCache::Lookup(uint64_t key) const {
  size_t mask = index_.size() - 1;
  for (size_t i = Home(key);; i = (i + 1) & mask) {
    const Entry& e = index_[i];
    if (e.slot < 0) return -1;
    if (e.key == key) return e.slot;
  }
}

void GlyphCache::Insert(uint64_t key, int32_t slot) {
  size_t mask = index_.size() - 1;
  size_t i = Home(key);
  while (index_[i].slot >= 0) i = (i + 1) & mask;
  index_[i] = Entry{key, slot};
}

void GlyphCache::Erase(uint64_t key) {
  size_t mask = index_.size() - 1;
  size_t i = Home(key);
  while (index_[i].slot >= 0 && index_[i].key != key) i = (i + 1) & mask;
  if (index_[i].slot < 0) return;
  // Backward-shift deletion keeps every probe chain unbroken without tombstones.
  size_t hole = i;
  for (size_t j = (i + 1) & mask; index_[j].slot >= 0; j = (j + 1) & mask) {
    size_t home = Home(index_[j].key);
    // An entry may fill the hole unless its home lies after the hole, up to j, going round the
    // end. With hole 5 and j 7, home 5 moves but home 6 stays; with hole 14 and j 1, home 15
    // stays.
    bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      index_[hole] = index_[j];
      hole = j;
    }
  }
  index_[hole] = Entry{0, -1};
}

int32_t GlyphCache::Find(uint16_t code, uint8_t style, uint16_t back, uint16_t fore, uint16_t fontSet,
                         int32_t& victim) {
  victim = -1;
  // Without slots the victim stays -1, which must not be passed to Assign.
  if (capacity_ == 0) return -1;
  int32_t slot = Lookup(Pack(code, style, back, fore, fontSet));
  if (slot >= 0) return slot;
  victim = nextVictim_;
  nextVictim_ = (nextVictim_ + 1) % capacity_;
  return -1;
}

void GlyphCache::Assign(int32_t slot, uint16_t code, uint8_t style, uint16_t back, uint16_t fore, uint16_t fontSet) {
  GlyphSlot& s = slots_[static_cast<size_t>(slot)];
  // The old key is packed from the slot's fields, so this has to come before they are overwritten.
  if (s.Code != 0xFFFF) Erase(Pack(s.Code, s.Style, s.BackColor, s.ForeColor, s.FontSet));
  s.Code = code;
  s.Style = style;
  s.BackColor = back;
  s.ForeColor = fore;
  s.FontSet = fontSet;
  Insert(Pack(code, style, back, fore, fontSet), slot);
}
