#pragma once
// Payloads of server message 93 (the bytes after the code byte), built from
// its field layout: sub-code, operation, then the fields of each sub-code.
#include <cstdint>
#include <string>
#include <vector>

#include "support/payload_builder.h"

namespace vdtest {

// Sub-codes 5, 6, 7 and 12 carry no operation byte.
PayloadBuilder Code93(uint8_t sub);
PayloadBuilder Code93(uint8_t sub, uint8_t op);

struct NoticeParam {
  int32_t value = 0;
  std::string text;
};
// The count byte, then value and string16 text of each parameter.
PayloadBuilder& AppendNoticeParams(PayloadBuilder& b, const std::vector<NoticeParam>& params);

// One timed-effect start of sub-code 2/2 (kinds 1, 2 and 4).
struct EffectStart {
  int32_t id = 0;
  uint8_t mode = 0;
  int64_t remainingMs = 0;
  int32_t p1 = 0, p2 = 0, p3 = 0;
};
PayloadBuilder EffectStarts(uint8_t kind, const std::vector<EffectStart>& entries);

// A reward-list record as string16 contents: entry id, second value, item id
// and count, padded with extra bytes the reader must ignore.
std::string RewardRecord(int32_t entryId, int32_t value2, int32_t itemId, int32_t count, size_t padding = 0);

}  // namespace vdtest
