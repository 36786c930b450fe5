#pragma once
// QR symbols of a byte string, over libqrencode: version 1 upwards, 8-bit
// mode, case-sensitive. The library's symbols are copied out and released
// here, so no caller holds one of its objects.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One symbol: its width in modules and a byte per module, rows from the
// top (bit 0 set: a dark module).
struct QrSymbol {
  int32_t Width = 0;
  std::vector<uint8_t> Modules;
};

// Error correction: 0 L, 1 M, 2 Q, 3 H (other values: L). Data true encodes
// the bytes as raw data, false as a string (which ends at a zero byte).
// On failure Why says what the library reported.
std::optional<QrSymbol> EncodeQrSymbol(std::string_view Bytes, int32_t Level, bool Data, std::string& Why);
// The symbols of a structured series; empty when it cannot be encoded or a
// symbol of the series is missing.
std::vector<QrSymbol> EncodeQrSeries(std::string_view Bytes, int32_t Level, bool Data, std::string& Why);

}  // namespace platform
