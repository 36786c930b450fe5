#pragma once
// The process's environment and command line, for what must not stay
// readable in them (the process list shows both).
#include <string>

namespace platform {

// The value of the environment variable, taken out: its bytes in the
// environment are overwritten and the variable is removed, so neither this
// process's environment nor a child's shows it any more. Empty when the
// variable is not set. The caller clears the returned copy after use.
std::string TakeEnvironmentVariable(const std::string& name);

// Overwrites the bytes of one argument of the process's command line in
// place with zero bytes; its length stays, its text is gone.
void BlankArgument(char* argument);

}  // namespace platform
