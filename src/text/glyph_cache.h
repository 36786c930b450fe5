#pragma once
// One glyph cache of the text renderer: a fixed array of slots, each holding a
// rendered tile for one key (code, style, colours, font set). Slots are
// replaced round-robin in filling order, however often they are used; a
// hash index finds a key's slot without scanning the array.
#include <cstdint>
#include <memory>
#include <vector>

#include "resources/plain_pic.h"

struct GlyphSlot {
  uint16_t Code = 0xFFFF;  // 0xFFFF: never filled
  uint8_t Style = 0;
  uint16_t BackColor = 0;
  uint16_t ForeColor = 0;
  uint16_t FontSet = 0;
  Tvr_PlainPic Tile;
};

class GlyphCache {
 public:
  // Capacity slots with tiles of TileW x TileH, colour keying enabled.
  GlyphCache(int32_t capacity, int32_t tileW, int32_t tileH);
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  int32_t Capacity() const { return capacity_; }
  int32_t TileWidth() const { return tileW_; }
  int32_t TileHeight() const { return tileH_; }
  int32_t NextVictim() const { return nextVictim_; }
  GlyphSlot& Slot(int32_t s) { return slots_[static_cast<size_t>(s)]; }
  const GlyphSlot& Slot(int32_t s) const { return slots_[static_cast<size_t>(s)]; }

  // The slot holding the key, or -1 with the victim slot (the next one in
  // filling order, whose index then advances) in `victim`.
  int32_t Find(uint16_t code, uint8_t style, uint16_t back, uint16_t fore, uint16_t fontSet, int32_t& victim);
  // Gives the victim slot the key (and the index with it).
  void Assign(int32_t slot, uint16_t code, uint8_t style, uint16_t back, uint16_t fore, uint16_t fontSet);

 private:
  static uint64_t Pack(uint16_t code, uint8_t style, uint16_t back, uint16_t fore, uint16_t fontSet) {
    return uint64_t{code} | uint64_t{style} << 16 | uint64_t{back} << 24 | uint64_t{fore} << 40 |
           static_cast<uint64_t>(fontSet & 0xFF) << 56;
  }
  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  int32_t Lookup(uint64_t key) const;
  void Insert(uint64_t key, int32_t slot);
  void Erase(uint64_t key);

  int32_t capacity_;
  int32_t tileW_, tileH_;
  int32_t nextVictim_ = 0;
  std::unique_ptr<GlyphSlot[]> slots_;
  // Open addressing with linear probing; at most half full.
  struct Entry {
    uint64_t key;
    int32_t slot;  // -1: empty
  };
  std::vector<Entry> index_;
  int shift_ = 63;
};
