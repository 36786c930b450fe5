#include "net/net_common_read.h"

#include "net/field_codecs.h"
#include "platform/range_error.h"

TNetCommon_Read NetReader;

void TNetCommon_Read::SetMessage(const std::string& payload, int32_t position) {
  payload_ = payload;
  position_ = position;
}

bool TNetCommon_Read::AtEnd() const {
  return static_cast<int64_t>(position_) > static_cast<int64_t>(payload_.size());
}

bool TNetCommon_Read::HasLength(int32_t n) const {
  return static_cast<int64_t>(payload_.size()) >= n;
}

uint64_t TNetCommon_Read::ReadFixed(int32_t width) {
  if (position_ < 1) throw vd::RangeError("read position before the payload");
  if (AtEnd() || !HasLength(width)) return 0;
  std::string bytes = payload_.substr(static_cast<size_t>(position_ - 1), static_cast<size_t>(width));
  position_ += width;
  // A partial field decodes like a shorter one: 1 or 2 bytes keep their value,
  // 3 bytes of a dword or fewer than 8 of an int64 give 0.
  if (width == 8) return static_cast<uint64_t>(LEStrToInt64(bytes));
  return LEStrToUInt(bytes);
}

uint8_t TNetCommon_Read::ReadByte() {
  return static_cast<uint8_t>(ReadFixed(1));
}

uint16_t TNetCommon_Read::ReadWord() {
  return static_cast<uint16_t>(ReadFixed(2));
}

int32_t TNetCommon_Read::ReadInt() {
  uint32_t v = static_cast<uint32_t>(ReadFixed(4));
  if (v >= 0x80000000u) throw vd::RangeError("int field out of range");
  return static_cast<int32_t>(v);
}

uint32_t TNetCommon_Read::ReadDWord() {
  return static_cast<uint32_t>(ReadFixed(4));
}

int64_t TNetCommon_Read::ReadInt64() {
  return static_cast<int64_t>(ReadFixed(8));
}

std::string TNetCommon_Read::ReadString() {
  if (AtEnd()) return {};
  uint16_t n = ReadWord();
  if (n == 0) return {};
  if (!HasLength(n)) return {};
  std::string out;
  if (!AtEnd()) out = payload_.substr(static_cast<size_t>(position_ - 1), n);
  position_ += n;
  return out;
}

bool TNetCommon_Read::ReadStringToBuf(uint8_t* buffer, int32_t count) {
  std::string s = ReadString();
  if (s.empty()) return false;
  return StrToZeroBuf(s, buffer, count);
}

std::string TNetCommon_Read::ReadRest() {
  if (position_ < 1) throw vd::RangeError("read position before the payload");
  if (AtEnd()) return {};
  std::string out = payload_.substr(static_cast<size_t>(position_ - 1));
  position_ = static_cast<int32_t>(payload_.size()) + 1;
  return out;
}
