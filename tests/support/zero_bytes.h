#pragma once
// Whether a record type's default value is all zero bytes, as the tables that
// take their storage from fresh zero pages (base/zeroed_table.h) assume for
// every type that declares kZeroBytesAreDefault. A field given a non-zero
// default later shows here.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace vdtest {

template <class T>
bool DefaultIsZeroBytes() {
  auto bytes = std::make_unique<unsigned char[]>(sizeof(T) + alignof(T));
  void* at = bytes.get();
  size_t room = sizeof(T) + alignof(T);
  at = std::align(alignof(T), sizeof(T), at, room);
  std::memset(at, 0, sizeof(T));
  new (at) T{};
  const auto* p = static_cast<const unsigned char*>(at);
  return std::all_of(p, p + sizeof(T), [](unsigned char b) { return b == 0; });
}

}  // namespace vdtest
