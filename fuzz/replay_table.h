#pragma once
// The entry points of the fuzz targets compiled into the test build, each
// under a name of its own (the build renames LLVMFuzzerTestOneInput and
// LLVMFuzzerInitialize).
#include <cstddef>
#include <cstdint>
#include <string>

namespace vdfuzz {

using EntryPoint = int (*)(const uint8_t* Data, size_t Size);

using Initialiser = int (*)(int* Argc, char*** Argv);

// TARGET's entry point; null when this build has no such target.
EntryPoint ReplayEntry(const std::string& Target);
// TARGET's initialiser, run once before its first input as libFuzzer runs
// it; null when the target has none.
Initialiser ReplayInitialiser(const std::string& Target);

}  // namespace vdfuzz
