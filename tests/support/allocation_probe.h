#pragma once
// The largest single heap allocation made while a probe lives, as the
// sanitizers' allocation hooks report it: a test of a reader of outside
// input states that a damaged size field reserved nothing near what it
// claimed. In a build without sanitizers nothing is measured.
//
//   vdtest::AllocationProbe probe;
//   EXPECT_THROW(pic.LoadFromMrg(archive, i), vd::RangeError);
//   if (probe.Available()) {
//     EXPECT_LT(probe.Largest(), 1u << 20);
//   }
#include <cstddef>

namespace vdtest {

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // Whether allocations are seen at all (a sanitized build).
  static bool Available();
  // The largest allocation since the probe was made, in bytes.
  size_t Largest() const;
};

}  // namespace vdtest
