#pragma once
// Payloads of the confession board's lists (message 189 sub-code 63): the
// 563-byte ranking records and the 28-byte confession records, field by
// field with their length bytes, and the whole payload after the code byte.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct ConfessionRankSpec {
  int32_t popularity = 0;
  int32_t manId = 0;
  std::string name, text, target, reply, title;  // GBK
};

struct ConfessionEntrySpec {
  int32_t manId = 0;
  std::string name, target;  // GBK
  uint16_t popularity = 0;
};

// One record; a text longer than its room keeps its length byte as given
// (lengthOverride >= 0 replaces the name's length byte).
std::string ConfessionRankRecord(const ConfessionRankSpec& r, int lengthOverride = -1);
std::string ConfessionEntryRecord(const ConfessionEntrySpec& e);
// 63, kind, then the records as given.
std::string ConfessionListPayload(uint8_t kind, const std::string& records);
std::string ConfessionRankingPayload(const std::vector<ConfessionRankSpec>& records);
std::string ConfessionEntriesPayload(const std::vector<ConfessionEntrySpec>& records);

// The beginner tips file "dat\tip.dat": a 16-bit value, the 16-bit record
// count (countOverride >= 0 replaces it), then 559-byte records of number
// label, title and text (length byte and bytes each).
struct TipSpec {
  std::string number, title, text;  // GBK
};
std::string TipFileBytes(const std::vector<TipSpec>& tips, int countOverride = -1);

}  // namespace vdtest
