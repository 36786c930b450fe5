/*
 * Backs the program's unaligned operator new and delete with malloc and, while armed, searches
 * each block for given byte strings just before releasing it. Allocate notes the requested size in
 * a header ahead of the block, and Free steps back to that header to learn how far to search. Arm
 * copies the secrets into fixed arrays and zeroes the counters, which Disarm leaves readable.
 */
#include "scanning_allocator.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vdtest::scan {

namespace {

// Plain storage only: the allocator must not allocate while it searches.
constexpr size_t kMaxSecrets = 4;
constexpr size_t kMaxSecret = 64;
char gSecret[kMaxSecrets][kMaxSecret];
size_t gSecretLength[kMaxSecrets] = {};
size_t gSecretCount = 0;
bool gArmed = false;
int gHits = 0;
size_t gSearched = 0;

// Each block carries its size in front, aligned as operator new promises.
constexpr size_t kHead = alignof(std::max_align_t);

bool Holds(const char* bytes, size_t n, const char* secret, size_t length) {
  // An empty secret matches nothing. With n 20 and length 17 the loop tries offsets 0 to 3, so a
  // secret ending on the last byte is found.
  if (length == 0 || n < length) return false;
  for (size_t i = 0; i + length <= n; ++i)
    if (bytes[i] == secret[0] && std::memcmp(bytes + i, secret, length) == 0) return true;
  return false;
}

bool HoldsAny(const char* bytes, size_t n) {
  for (size_t k = 0; k < gSecretCount; ++k)
    if (Holds(bytes, n, gSecret[k], gSecretLength[k])) return true;
  return false;
}

void* Allocate(size_t n) {
  void* raw = std::malloc(n + kHead);
  if (!raw) throw std::bad_alloc();
  *static_cast<size_t*>(raw) = n;
  return static_cast<char*>(raw) + kHead;
}

void Free(void* p) noexcept {
  if (!p) return;
  char* raw = static_cast<char*>(p) - kHead;
  if (gArmed) {
    ++gSearched;
    // Must run before std::free, while the bytes may still be read. The whole requested size is
    // searched, including a string's unused capacity, and a block holding several secrets counts
    // as one hit.
    if (HoldsAny(static_cast<const char*>(p), *reinterpret_cast<size_t*>(raw))) ++gHits;
  }
  std::free(raw);
}

}  // namespace

void Arm(const std::vector<std::string>& secrets) {
  gSecretCount = secrets.size() < kMaxSecrets ? secrets.size() : kMaxSecrets;
  for (size_t k = 0; k < gSecretCount; ++k) {
    // A longer secret is cut to its first 64 bytes, and that prefix alone then counts as a hit.
    gSecretLength[k] = secrets[k].size() < kMaxSecret ? secrets[k].size() : kMaxSecret;
    std::memcpy(gSecret[k], secrets[k].data(), gSecretLength[k]);
  }
  gHits = 0;
  gSearched = 0;
  gArmed = true;
}

void Disarm() {
  gArmed = false;
}

int Hits() {
  return gHits;
}

size_t Searched() {
  return gSearched;
}

}  // namespace vdtest::scan

// The replaceable forms that libstdc++ routes every other unaligned form
// through; the aligned forms keep the library's own pair.
void* operator new(std::size_t n) {
  return vdtest::scan::Allocate(n);
}
void* operator new[](std::size_t n) {
  return vdtest::scan::Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return vdtest::scan::Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return vdtest::scan::Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  vdtest::scan::Free(p);
}
void operator delete[](void* p) noexcept {
  vdtest::scan::Free(p);
}
// The size argument is not needed, since the header holds it.
void operator delete(void* p, std::size_t) noexcept {
  vdtest::scan::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  vdtest::scan::Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  vdtest::scan::Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  vdtest::scan::Free(p);
}
