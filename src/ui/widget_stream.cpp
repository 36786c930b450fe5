/*
 * Appends fields to one byte string and reads them back through a cursor into that same string.
 * Writers leave the cursor alone and readers advance it, so fields must be read in the order and
 * width they were written.
 */
#include "ui/widget_stream.h"

#include "platform/range_error.h"

void Tvr_WidgetStream::WriteU8(uint8_t V) {
  Data.push_back(static_cast<char>(V));
}

void Tvr_WidgetStream::WriteU16(uint16_t V) {
  WriteU8(static_cast<uint8_t>(V));
  WriteU8(static_cast<uint8_t>(V >> 8));
}

void Tvr_WidgetStream::WriteI32(int32_t V) {
  // The unsigned copy makes the shifts plain bit moves: -2 is stored as FE FF FF FF.
  uint32_t u = static_cast<uint32_t>(V);
  for (int i = 0; i < 4; ++i) WriteU8(static_cast<uint8_t>(u >> (8 * i)));
}

void Tvr_WidgetStream::WriteBytes(std::string_view V) {
  Data.append(V);
}

void Tvr_WidgetStream::Need(size_t Count) const {
  if (Count > Remaining()) throw vd::RangeError("widget stream ends early");
}

uint8_t Tvr_WidgetStream::ReadU8() {
  Need(1);
  return static_cast<uint8_t>(Data[Pos++]);
}

uint16_t Tvr_WidgetStream::ReadU16() {
  // Checking both bytes first means a lone last byte throws without moving the cursor.
  Need(2);
  uint16_t lo = ReadU8();
  uint16_t hi = ReadU8();
  return static_cast<uint16_t>(lo | (hi << 8));
}

int32_t Tvr_WidgetStream::ReadI32() {
  Need(4);
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(ReadU8()) << (8 * i);
  return static_cast<int32_t>(u);
}

std::string Tvr_WidgetStream::ReadBytes(int32_t Count) {
  // Tested before the cast, which would turn -1 into the largest size_t and report an early end
  // instead.
  if (Count < 0) throw vd::RangeError("negative length in widget stream");
  Need(static_cast<size_t>(Count));
  std::string out = Data.substr(Pos, static_cast<size_t>(Count));
  Pos += static_cast<size_t>(Count);
  return out;
}
