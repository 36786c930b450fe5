#pragma once
// An LZSS compressor for fixtures, the counterpart of LzssDecode: 4096-byte
// ring (pre-filled with blanks, writing from 4078), flag bits from the
// lowest (1 = literal), references of 3 to 18 bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace vdtest {

// Compresses data greedily; withHeader puts the tag and the unpacked size in front.
std::string LzssEncode(std::string_view data, bool withHeader = true);

// The decoder as the format describes it, one byte at a time through the
// ring, to check the client's decoder against: decodes block into dst (at
// most dstSize bytes written, the rest counted) and returns the count.
int64_t LzssDecodeThroughRing(std::string_view block, unsigned char* dst, int64_t dstSize);

}  // namespace vdtest
