#pragma once
// Expected bytes of client requests, written field by field in the request
// tables' order. A request serial is a placeholder filled in by Build, and a
// check byte is computed over every byte before it with the protocol's check.
//
//   RequestPattern().Byte(9).Word(36).Serial().Check().Build(serial)
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

class RequestPattern {
 public:
  RequestPattern& Byte(int v);
  RequestPattern& Word(int v);
  RequestPattern& DWord(uint32_t v);
  RequestPattern& Raw(const std::string& bytes);
  RequestPattern& String16(const std::string& bytes);
  RequestPattern& Serial();
  RequestPattern& Check();
  bool HasSerial() const;
  std::string Build(int32_t serial = 0) const;

 private:
  enum class Kind { Bytes, Serial, Check };
  struct Segment {
    Kind kind;
    std::string bytes;
  };
  std::vector<Segment> segments_;
};

// A new pattern, short for the request tables.
inline RequestPattern P() {
  return RequestPattern();
}

}  // namespace vdtest
