#pragma once
// The byte stream that window layouts are saved to and loaded from: fields
// written one by one, little-endian, strings as raw GBK bytes. Reads past the
// end, and lengths that cannot fit in what is left, are range errors, so a
// damaged layout never allocates or reads beyond its bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Tvr_WidgetStream {
 public:
  Tvr_WidgetStream() = default;
  explicit Tvr_WidgetStream(std::string Bytes) : Data(std::move(Bytes)) {}

  void WriteU8(uint8_t V);
  void WriteU16(uint16_t V);
  void WriteI32(int32_t V);
  void WriteBytes(std::string_view V);

  uint8_t ReadU8();
  uint16_t ReadU16();
  int32_t ReadI32();
  // Count bytes; a negative count or one beyond the end is a range error.
  std::string ReadBytes(int32_t Count);

  const std::string& Bytes() const { return Data; }
  size_t Position() const { return Pos; }
  void Rewind() { Pos = 0; }
  size_t Remaining() const { return Data.size() - Pos; }

 private:
  void Need(size_t Count) const;

  std::string Data;
  size_t Pos = 0;
};
