#pragma once
// Facts about the machine the client runs on.
#include <cstdint>
#include <string>

namespace platform {

// The folder of the running executable, with a trailing '/'.
std::string ExecutableDir();
// The running program file, with its folder; empty when it cannot be told.
std::string ExecutablePath();
// Installed memory in bytes (0 when unknown).
uint64_t InstalledMemoryBytes();
// Memory a program could still take: the available physical memory plus the
// free swap, in bytes (0 when unknown).
uint64_t SystemAvailableMemoryBytes();
// The dotted form of the host's IPv4 address; empty when it has none.
std::string LocalIPv4();

}  // namespace platform
