/*
 * Builds the 32 fixed school names from SectName on the first call and serves later lookups from
 * that copy.
 */
#include "data/school_names.h"

#include "data/const_tables.h"

const std::array<std::string, kBuiltInSchoolCount>& BuiltInSchoolNames() {
  static const auto names = [] {
    std::array<std::string, kBuiltInSchoolCount> n;
    for (int32_t i = 0; i < kBuiltInSchoolCount; ++i) n[static_cast<size_t>(i)] = SectName(kFirstBuiltInSchool + i);
    return n;
  }();
  return names;
}

std::string BuiltInSchoolName(int32_t SchoolId) {
  // Ids 10..41 map to entries 0..31; the check keeps the subtraction below from giving an index
  // outside them.
  if (SchoolId < kFirstBuiltInSchool || SchoolId >= kFirstBuiltInSchool + kBuiltInSchoolCount) return std::string();
  return BuiltInSchoolNames()[static_cast<size_t>(SchoolId - kFirstBuiltInSchool)];
}
