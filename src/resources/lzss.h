#pragma once
// LZSS blocks: maps, map object lists, event tables and packed sprite data.
// 4096-byte ring pre-filled with blanks, 12-bit positions, 4-bit lengths
// (3 to 18 bytes), flag bits taken from the lowest. A block may begin with
// an 8-byte header: the tag and the unpacked size.
#include <cstdint>

inline constexpr uint32_t kLzssTag = 0x200F8D56;  // bytes 56 8D 0F 20

// The unpacked size from the header; 0 when the block (Len bytes) has none.
int32_t LzssUnpackedSize(const uint8_t* Src, int32_t Len);

// Decodes the block Src of Len bytes into Dst, which holds DstSize bytes, and
// returns the number of bytes the block decodes to. Output beyond DstSize is
// dropped, never written, but still counted: a caller that compares the
// result with the size it expected sees the mismatch. Truncated input ends
// decoding at the last whole item.
int32_t LzssDecode(int32_t Len, const uint8_t* Src, uint8_t* Dst, int32_t DstSize);
