/*
 * Decodes little-endian numbers and length-prefixed texts from the cursor's own copy of the
 * payload. Reads test Left() before touching a byte and move FPos only on success, so a failed
 * read leaves the cursor where it was.
 */
#include "windows/list_payload.h"

#include <cstring>

bool TListPayload::Skip(size_t N) {
  if (Left() < N) return false;
  FPos += N;
  return true;
}

bool TListPayload::Take(size_t N, std::string& Out) {
  if (Left() < N) return false;
  Out.assign(FBytes, FPos, N);
  FPos += N;
  return true;
}

bool TListPayload::Byte(uint8_t& V) {
  if (Left() < 1) return false;
  V = static_cast<uint8_t>(FBytes[FPos++]);
  return true;
}

bool TListPayload::Word(uint16_t& V) {
  if (Left() < 2) return false;
  V = static_cast<uint16_t>(static_cast<uint8_t>(FBytes[FPos]) | static_cast<uint8_t>(FBytes[FPos + 1]) << 8);
  FPos += 2;
  return true;
}

bool TListPayload::Int(int32_t& V) {
  if (Left() < 4) return false;
  uint32_t u = 0;
  // Runs from the highest byte down: 01 02 00 00 gives 0x00000201, which is 513.
  for (size_t i = 4; i-- > 0;) u = (u << 8) | static_cast<uint8_t>(FBytes[FPos + i]);
  V = static_cast<int32_t>(u);
  FPos += 4;
  return true;
}

bool TListPayload::DWord(uint32_t& V) {
  int32_t i = 0;
  if (!Int(i)) return false;
  V = static_cast<uint32_t>(i);
  return true;
}

bool TListPayload::Double(double& V) {
  if (Left() < 8) return false;
  uint64_t bits = 0;
  for (size_t i = 8; i-- > 0;) bits = (bits << 8) | static_cast<uint8_t>(FBytes[FPos + i]);
  std::memcpy(&V, &bits, sizeof V);
  FPos += 8;
  return true;
}

bool TListPayload::Name(std::string& Out) {
  if (Left() < 1) return false;
  const size_t n = static_cast<uint8_t>(FBytes[FPos]);
  if (Left() < 1 + n) return false;
  Out.assign(FBytes, FPos + 1, n);
  FPos += 1 + n;
  return true;
}

bool TListPayload::ShortText(size_t Room, std::string& Out) {
  if (Left() < 1 + Room) return false;
  size_t n = static_cast<uint8_t>(FBytes[FPos]);
  if (n > Room) n = Room;
  Out.assign(FBytes, FPos + 1, n);
  // Moves past the whole field whatever the length byte says: with Room 26 and length 5, Out gets
  // 5 bytes and the cursor moves 27.
  FPos += 1 + Room;
  return true;
}

bool TListPayload::Record(size_t Size, TListPayload& Out) {
  // Out is emptied first, so it must be another cursor than this one; after a failure it stays
  // empty.
  Out = TListPayload();
  if (!Take(Size, Out.FBytes)) return false;
  return true;
}
