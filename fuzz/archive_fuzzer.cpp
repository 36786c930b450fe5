// .mrg archives: the header, the index and the name text, then every entry
// looked up by name and read whole, by offset and from its cursor.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vdfuzz::WriteScratchFile("fuzz\\archive.mrg", std::string(reinterpret_cast<const char*>(Data), Size));
  std::unique_ptr<Tvr_MrgFile> archive;
  try {
    archive = std::make_unique<Tvr_MrgFile>("fuzz\\archive.mrg");
  } catch (const vd::RangeError&) {
    return 0;  // refused where it enters
  }
  const int32_t n = std::min(archive->Count, 64);
  for (int32_t k = -1; k <= n; ++k) {
    const std::string name = archive->NameOf(k);
    if (!name.empty() && archive->IndexOf(name) < 0) __builtin_trap();  // every named entry is found again
    const int32_t size = archive->EntrySize(k);
    try {
      std::vector<uint8_t> whole = archive->ReadEntryBytes(k);
      if (k >= 0 && k < archive->Count && whole.size() != static_cast<size_t>(size)) __builtin_trap();
      uint8_t some[16];
      archive->ReadAt(k, some, std::min(size, 16), 0);
      archive->Seek(k, std::max(0, size - 4));
      archive->ReadNextInt32(k);
    } catch (const vd::RangeError&) {
      // A read that would leave its entry, or an entry past the file's end.
    }
    archive->EntryPos(k);
  }
  return 0;
}
