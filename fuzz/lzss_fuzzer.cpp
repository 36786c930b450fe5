// LZSS blocks (maps, map object lists, event tables, packed sprite frames):
// the header and the decoder, into a buffer of the size the header states
// and into one too short for the block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const auto len = static_cast<int32_t>(std::min<size_t>(Size, INT32_MAX));
  const int32_t stated = LzssUnpackedSize(Data, len);
  std::vector<uint8_t> out(static_cast<size_t>(std::clamp(stated, 0, 1 << 16)));
  LzssDecode(len, Data, out.data(), static_cast<int32_t>(out.size()));
  // Output beyond the destination is counted, never written.
  uint8_t small[7];
  LzssDecode(len, Data, small, sizeof small);
  LzssDecode(len, Data, nullptr, 0);
  return 0;
}
