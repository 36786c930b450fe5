#pragma once
// An LZSS compressor for fixtures, the counterpart of LzssDecode: 4096-byte
// ring (pre-filled with blanks, writing from 4078), flag bits from the
// lowest (1 = literal), references of 3 to 18 bytes.
#include <string>
#include <string_view>

namespace vdtest {

// Compresses data greedily; withHeader puts the tag and the unpacked size in front.
std::string LzssEncode(std::string_view data, bool withHeader = true);

}  // namespace vdtest
