/*
 * Hooks the sanitizer runtime's malloc and keeps the largest size requested while at least one
 * probe lives. All probes share one counter and one maximum, so making a second probe restarts the
 * figure that the first one reports.
 */
#include "support/allocation_probe.h"

#include <atomic>

// Provided by the AddressSanitizer runtime; absent from other builds.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*)) __attribute__((weak));

namespace vdtest {

namespace {

std::atomic<int> gProbes{0};
std::atomic<size_t> gLargest{0};

void OnMalloc(const volatile void*, size_t size) {
  if (gProbes.load(std::memory_order_relaxed) == 0) return;
  size_t seen = gLargest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once this size is stored or another thread
  // has stored one at least as large.
  while (size > seen && !gLargest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}

void OnFree(const volatile void*) {}

// The runtime keeps a few hooks and cannot remove one: installed once.
bool Install() {
  // The weak symbol is null without the runtime, so it is tested before the call.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}

}  // namespace

AllocationProbe::AllocationProbe() {
  Install();
  gLargest.store(0);
  gProbes.fetch_add(1);
}

AllocationProbe::~AllocationProbe() {
  gProbes.fetch_sub(1);
}

bool AllocationProbe::Available() {
  return Install();
}

size_t AllocationProbe::Largest() const {
  return gLargest.load();
}

}  // namespace vdtest
