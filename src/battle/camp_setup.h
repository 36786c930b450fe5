#pragma once
// The 26-byte camp set-up record of a battle: the layout of the war records
// in "\rol\Lim.mrg" and of the two camps of a battle's start record. The
// battle mode gives the fields their meaning; the scene only writes a few.
//
// Fields (packed, little-endian): byte 0, byte 1, 16-bit at 2, byte 4,
// 16-bit at 5, byte 7, byte 8, byte 9, 16-bit at 10, signed 32-bit at 12,
// byte 16 (camp mode), byte 17, bytes 18..25.
#include <array>
#include <cstddef>
#include <cstdint>

struct TCampSetup {
  static constexpr size_t kSize = 26;
  static constexpr size_t kModeAt = 16;

  std::array<uint8_t, kSize> Bytes{};

  uint8_t Byte(size_t At) const { return Bytes[At]; }
  void SetByte(size_t At, uint8_t Value) { Bytes[At] = Value; }
  uint16_t Word(size_t At) const { return static_cast<uint16_t>(Bytes[At] | (Bytes[At + 1] << 8)); }
  void SetWord(size_t At, uint16_t Value) {
    Bytes[At] = static_cast<uint8_t>(Value & 0xFF);
    Bytes[At + 1] = static_cast<uint8_t>(Value >> 8);
  }
  int32_t DWord(size_t At) const {
    return static_cast<int32_t>(static_cast<uint32_t>(Bytes[At]) | (static_cast<uint32_t>(Bytes[At + 1]) << 8) |
                                (static_cast<uint32_t>(Bytes[At + 2]) << 16) |
                                (static_cast<uint32_t>(Bytes[At + 3]) << 24));
  }
  void SetDWord(size_t At, int32_t Value) {
    const auto v = static_cast<uint32_t>(Value);
    for (size_t i = 0; i < 4; ++i) Bytes[At + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
  uint8_t Mode() const { return Bytes[kModeAt]; }
  void SetMode(uint8_t Value) { Bytes[kModeAt] = Value; }
  bool operator==(const TCampSetup&) const = default;
};
