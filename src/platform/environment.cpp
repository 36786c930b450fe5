#include "platform/environment.h"

#include <stdlib.h>

#include <cstring>

namespace platform {

namespace {

void Overwrite(char* bytes, size_t n) {
  volatile char* p = bytes;
  for (size_t i = 0; i < n; ++i) p[i] = 0;
}

}  // namespace

std::string TakeEnvironmentVariable(const std::string& name) {
  char* value = ::getenv(name.c_str());
  if (!value) return {};
  std::string taken(value);
  // The environment block keeps the bytes after the variable is removed (the
  // initial block is what /proc shows): blank them first.
  Overwrite(value, std::strlen(value));
  ::unsetenv(name.c_str());
  return taken;
}

void BlankArgument(char* argument) {
  if (argument) Overwrite(argument, std::strlen(argument));
}

}  // namespace platform
