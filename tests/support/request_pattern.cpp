/*
 * Collects a request as a list of segments and turns it into bytes only in Build, because the
 * serial is not known while the expectation is being written. The field methods encode their value
 * at once and end in Raw, while Serial and Check only leave markers that Build resolves in the
 * order they were added.
 */
#include "support/request_pattern.h"

#include "net/protocol_profile.h"
#include "support/payload_builder.h"

namespace vdtest {

RequestPattern& RequestPattern::Byte(int v) {
  return Raw(PayloadBuilder().Byte(static_cast<uint8_t>(v)));
}

RequestPattern& RequestPattern::Word(int v) {
  return Raw(PayloadBuilder().Word(static_cast<uint16_t>(v)));
}

RequestPattern& RequestPattern::DWord(uint32_t v) {
  return Raw(PayloadBuilder().DWord(v));
}

RequestPattern& RequestPattern::Raw(const std::string& bytes) {
  // Neighbouring literals share one Bytes segment; a marker ends the run, so the next literal
  // opens a new segment behind it.
  if (segments_.empty() || segments_.back().kind != Kind::Bytes) segments_.push_back({Kind::Bytes, {}});
  segments_.back().bytes += bytes;
  return *this;
}

RequestPattern& RequestPattern::String16(const std::string& bytes) {
  return Raw(PayloadBuilder().String16(bytes));
}

RequestPattern& RequestPattern::Serial() {
  segments_.push_back({Kind::Serial, {}});
  return *this;
}

RequestPattern& RequestPattern::Check() {
  segments_.push_back({Kind::Check, {}});
  return *this;
}

bool RequestPattern::HasSerial() const {
  for (const Segment& s : segments_)
    if (s.kind == Kind::Serial) return true;
  return false;
}

std::string RequestPattern::Build(int32_t serial) const {
  std::string out;
  for (const Segment& s : segments_) {
    switch (s.kind) {
      case Kind::Bytes:
        out += s.bytes;
        break;
      case Kind::Serial:
        out += PayloadBuilder().Int(serial).Bytes();
        break;
      case Kind::Check:
        // Covers only the output so far, the serial included, so Check has to follow the fields it
        // is computed over.
        out.push_back(static_cast<char>(protocol::RequestCheckByte(out)));
        break;
    }
  }
  return out;
}

}  // namespace vdtest
