#pragma once
// The cursor over one received payload. Positions are 1-based; reading past
// the end gives 0 or an empty string, so handlers may read optional trailing
// fields.
#include <cstdint>
#include <string>

class TNetCommon_Read {
 public:
  TNetCommon_Read() = default;

  // Takes the payload and the position of the first field to read.
  void SetMessage(const std::string& payload, int32_t position);
  bool AtEnd() const;
  // True when the whole payload is at least n bytes long, wherever the cursor stands.
  bool HasLength(int32_t n) const;
  int32_t Position() const { return position_; }
  const std::string& Payload() const { return payload_; }

  uint8_t ReadByte();
  uint16_t ReadWord();
  // Range error for a value of 2^31 or more.
  int32_t ReadInt();
  uint32_t ReadDWord();
  int64_t ReadInt64();
  // A string16 field.
  std::string ReadString();
  // A string16 field copied into buffer[0..count-1], zero-padded; false when empty.
  bool ReadStringToBuf(uint8_t* buffer, int32_t count);
  // Everything from the position to the end.
  std::string ReadRest();

 private:
  // The fixed-width read: w bytes decoded little-endian, 0 when they are not there.
  uint64_t ReadFixed(int32_t width);

  std::string payload_;
  int32_t position_ = 1;
};

// The shared reader of the handlers that read their payload field by field.
extern TNetCommon_Read NetReader;
