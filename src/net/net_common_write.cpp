#include "net/net_common_write.h"

#include "net/field_codecs.h"
#include "platform/range_error.h"

TNetCommon_Write NetWriter;

void TNetCommon_Write::Wipe() {
  volatile char* p = message_.data();
  for (size_t i = 0; i < message_.size(); ++i) p[i] = 0;
  message_.clear();
}

bool TNetCommon_Write::WriteHeadByte(uint8_t v) {
  message_.push_back(static_cast<char>(v));
  return true;
}

bool TNetCommon_Write::WriteByte(uint8_t v) {
  message_.push_back(static_cast<char>(v));
  return true;
}

bool TNetCommon_Write::WriteWord(uint16_t v) {
  message_ += WordToLEStr(v);
  return true;
}

bool TNetCommon_Write::WriteInt(int32_t v) {
  if (v < 0) throw vd::RangeError("negative int field");
  message_ += DWordToLEStr(static_cast<uint32_t>(v));
  return true;
}

bool TNetCommon_Write::WriteDWord(uint32_t v) {
  message_ += DWordToLEStr(v);
  return true;
}

bool TNetCommon_Write::WriteString(const std::string& s) {
  message_ += WordToLEStr(vd::Narrow<uint16_t>(s.size()));
  if (s.empty()) return false;
  message_ += s;
  return true;
}
