#pragma once
// The accumulator of one request being built: the request code, sub-codes and
// fields in the payload encoding.
#include <cstdint>
#include <string>

class TNetCommon_Write {
 public:
  TNetCommon_Write() = default;

  void Clear() { message_.clear(); }
  // Overwrites the bytes built so far, then clears: for requests that carried
  // a password, second code or card number.
  void Wipe();
  // The request code and constant sub-codes.
  bool WriteHeadByte(uint8_t v);
  bool WriteByte(uint8_t v);
  bool WriteWord(uint16_t v);
  // Range error for a negative value.
  bool WriteInt(int32_t v);
  bool WriteDWord(uint32_t v);
  // The word length and the bytes; false (length 0 written) for an empty
  // string; range error above 65,535 bytes.
  bool WriteString(const std::string& s);
  const std::string& GetMessage() const { return message_; }

 private:
  // Appends, moving to a larger buffer by hand when needed: the old buffer
  // is overwritten before it is freed, since it may hold part of a secret.
  void Append(const char* data, size_t length);
  void Append(const std::string& bytes) { Append(bytes.data(), bytes.size()); }

  std::string message_;
};

// The shared accumulator of the request builders.
extern TNetCommon_Write NetWriter;
