/*
 * Builds message 93 payloads by appending fields in wire order to a PayloadBuilder, which callers
 * may extend further.
 */
#include "support/code93_payloads.h"

namespace vdtest {

PayloadBuilder Code93(uint8_t sub) {
  PayloadBuilder b;
  b.Byte(sub);
  return b;
}

PayloadBuilder Code93(uint8_t sub, uint8_t op) {
  PayloadBuilder b;
  b.Byte(sub).Byte(op);
  return b;
}

PayloadBuilder& AppendNoticeParams(PayloadBuilder& b, const std::vector<NoticeParam>& params) {
  // The count is a single byte, so it holds at most 255 parameters.
  b.Byte(static_cast<uint8_t>(params.size()));
  for (const NoticeParam& p : params) b.Int(p.value).String16(p.text);
  return b;
}

PayloadBuilder EffectStarts(uint8_t kind, const std::vector<EffectStart>& entries) {
  PayloadBuilder b = Code93(2, 2);
  b.Byte(kind).Byte(static_cast<uint8_t>(entries.size()));
  for (const EffectStart& e : entries) b.Int(e.id).Byte(e.mode).Int64(e.remainingMs).Int(e.p1).Int(e.p2).Int(e.p3);
  return b;
}

std::string RewardRecord(int32_t entryId, int32_t value2, int32_t itemId, int32_t count, size_t padding) {
  PayloadBuilder b;
  // The padding is non-zero, so a reader that took it for a field would get a visibly wrong value.
  b.Int(entryId).Int(value2).Int(itemId).Int(count).Fill(padding, 0xEE);
  return b;
}

}  // namespace vdtest
