#pragma once
// The readable name of a C++ class, for diagnostics shown to game masters.
#include <string>
#include <typeinfo>

namespace platform {

// "Tvr_NoteForm" for the class Tvr_NoteForm; the raw name when it cannot be read.
std::string TypeName(const std::type_info& Type);

}  // namespace platform
