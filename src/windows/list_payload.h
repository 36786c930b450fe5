#pragma once
// A cursor over a list payload. Every read checks that the bytes are there
// first and answers false when they are not, so a filler ends its list on a
// cut record without ever reading past the payload's end.
#include <cstddef>
#include <cstdint>
#include <string>

class TListPayload {
 public:
  explicit TListPayload(const std::string& Payload) : FBytes(Payload) {}

  bool AtEnd() const { return FPos >= FBytes.size(); }
  size_t Left() const { return FBytes.size() - FPos; }

  bool Byte(uint8_t& V);
  bool Word(uint16_t& V);
  bool Int(int32_t& V);
  bool DWord(uint32_t& V);
  bool Double(double& V);
  bool Skip(size_t N);
  // N bytes as they stand.
  bool Take(size_t N, std::string& Out);
  // A name string: a length byte n and n bytes.
  bool Name(std::string& Out);
  // A fixed field of a length byte and Room bytes; a length above Room is cut to Room.
  bool ShortText(size_t Room, std::string& Out);
  // The next whole record of Size bytes, read by its own cursor.
  bool Record(size_t Size, TListPayload& Out);

 private:
  TListPayload() = default;
  std::string FBytes;
  size_t FPos = 0;
};
