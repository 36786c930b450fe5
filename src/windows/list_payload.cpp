#include "windows/list_payload.h"

#include <cstring>

#include "ui/menu_helpers.h"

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
  std::string b;
  if (!Take(2, b)) return false;
  V = BytesToWordLE(b);
  return true;
}

bool TListPayload::Int(int32_t& V) {
  std::string b;
  if (!Take(4, b)) return false;
  V = BytesToIntLE(b);
  return true;
}

bool TListPayload::DWord(uint32_t& V) {
  int32_t i = 0;
  if (!Int(i)) return false;
  V = static_cast<uint32_t>(i);
  return true;
}

bool TListPayload::Double(double& V) {
  std::string b;
  if (!Take(8, b)) return false;
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
  std::memcpy(&V, &bits, sizeof V);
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
  FPos += 1 + Room;
  return true;
}

bool TListPayload::Record(size_t Size, TListPayload& Out) {
  Out = TListPayload();
  if (!Take(Size, Out.FBytes)) return false;
  return true;
}
