/*
 * Encodes request fields little-endian into one buffer through Append, so the order of the calls
 * is the order of the fields, and Clear or Wipe must come between requests.
 */
#include "net/net_common_write.h"

#include <algorithm>

#include "net/field_codecs.h"
#include "platform/range_error.h"

TNetCommon_Write NetWriter;

namespace {
void WipeWriterBytes(std::string& bytes) {
  // The volatile stores keep the compiler from dropping the overwrite as dead writes.
  volatile char* p = bytes.data();
  for (size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
  bytes.clear();
}
}  // namespace

void TNetCommon_Write::Wipe() {
  WipeWriterBytes(message_);
}

void TNetCommon_Write::Append(const char* data, size_t length) {
  const size_t need = message_.size() + length;
  // With capacity 15, 14 bytes held and 4 more, need is 18 and 30 are reserved. data must not
  // point into message_, which is wiped before data is read.
  if (need > message_.capacity()) {
    std::string larger;
    larger.reserve(std::max(need, 2 * message_.capacity()));
    larger.append(message_);
    WipeWriterBytes(message_);
    message_.swap(larger);
  }
  message_.append(data, length);
}

bool TNetCommon_Write::WriteHeadByte(uint8_t v) {
  const char byte = static_cast<char>(v);
  Append(&byte, 1);
  return true;
}

bool TNetCommon_Write::WriteByte(uint8_t v) {
  const char byte = static_cast<char>(v);
  Append(&byte, 1);
  return true;
}

bool TNetCommon_Write::WriteWord(uint16_t v) {
  Append(WordToLEStr(v));
  return true;
}

bool TNetCommon_Write::WriteInt(int32_t v) {
  if (v < 0) throw vd::RangeError("negative int field");
  Append(DWordToLEStr(static_cast<uint32_t>(v)));
  return true;
}

bool TNetCommon_Write::WriteDWord(uint32_t v) {
  Append(DWordToLEStr(v));
  return true;
}

bool TNetCommon_Write::WriteString(const std::string& s) {
  Append(WordToLEStr(vd::Narrow<uint16_t>(s.size())));
  if (s.empty()) return false;
  Append(s);
  return true;
}
