#pragma once
// The store transform of the item and NPC files: what the client's loader
// undoes. Takes the plain record bytes and gives them as they lie on disk.
#include <string>

namespace vdtest {

// 566 plain bytes in, 566 stored bytes out.
std::string StoreItemRecord(std::string plain);
// 237 plain bytes in, 237 stored bytes out.
std::string StoreNpcRecord(std::string plain);

}  // namespace vdtest
