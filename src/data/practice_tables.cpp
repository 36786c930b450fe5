/*
 * Answers two lookups by linear search over small constant tables: a sect's transcript row, and
 * the level cap of an art.
 */
#include "data/practice_tables.h"

#include <algorithm>

namespace {

constexpr std::array<uint16_t, 15> kCap200 = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212,
                                              2311, 2514, 2623, 2727, 3207, 3314, 3613};
constexpr std::array<uint16_t, 12> kCap100 = {1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};

template <size_t N>
bool Listed(const std::array<uint16_t, N>& List, int32_t Id) {
  // Id stays 32 bits wide in the comparison, so 66586 does not pass for 1050.
  return std::find(List.begin(), List.end(), Id) != List.end();
}

}  // namespace

const TSectTranscript* SectTranscriptOf(int32_t Sect) {
  const auto row = std::find_if(kSectTranscripts.begin(), kSectTranscripts.end(),
                                [Sect](const TSectTranscript& t) { return t.Sect == Sect; });
  // The pointer leads into the constant table, so callers must not free it.
  return row == kSectTranscripts.end() ? nullptr : &*row;
}

int32_t PracticeLevelCap(int32_t Art) {
  if (Listed(kCap200, Art)) return 200;
  if (Listed(kCap100, Art)) return 100;
  return 0;
}
