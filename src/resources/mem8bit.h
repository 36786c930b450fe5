#pragma once
// A picture decoded from an 8-bit palette entry: width, height, two values
// kept for the owner, a palette of up to 256 colours and run-length rows.
// Many sprite classes of the stage games derive from it.
#include <cstdint>
#include <span>

#include "resources/mem_sur.h"

class Tvr_MrgFile;

class Tvr_Mem8bit : public Tvr_MemSur {
 public:
  Tvr_Mem8bit() = default;

  // New uncleared buffer of Width x Height.
  void AllocPixels();
  // Unpacks Height run-length rows of Width bytes from Packed into Out
  // (Width x Height bytes). A byte n > 0 and a value v give n copies of v; a
  // byte 0 gives the rest of the row literally. Throws vd::RangeError when a
  // run crosses its row's end or the data end too early.
  void DecodeRows(std::span<const uint8_t> Packed, uint8_t* Out) const;
  // Reads the entry from its cursor (callers Seek it to 0 first). The key
  // fields are left to the owner. Throws vd::RangeError on an entry outside
  // the format (an empty size or a side above kMaxEntryPictureSide, palette
  // over 512 bytes, a packed size beyond the entry, bad rows, short entry),
  // before allocating anything for it.
  void LoadFromMrg(Tvr_MrgFile& Archive, int32_t Index);

  int32_t Extra1 = 0;
  int32_t Extra2 = 0;
};
