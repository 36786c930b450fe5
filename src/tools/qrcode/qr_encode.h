#pragma once
// QR symbols of a text (the system layer's encoder), drawn as 24-bit pictures with a
// quiet zone, a module size and two colours.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qr_symbols.h"
#include "resources/jpeg_entry.h"

struct TQrSettings {
  int32_t Margin = 2;              // quiet zone, in modules
  int32_t ModuleSize = 4;          // pixels per module side
  int32_t DataMode = 0;            // 0: the text as a string; else raw data
  int32_t Structured = 0;          // 1: a series of symbols
  int32_t Level = 0;               // error correction: 0 L, 1 M, 2 Q, 3 H
  int32_t Raw = 0;                 // 0: GBK text, converted to UTF-8 first
  uint32_t Foreground = 0;         // 0x00BBGGRR
  uint32_t Background = 0xFFFFFF;  // 0x00BBGGRR
};

// One symbol: its width in modules and a byte per module, rows from the
// top (bit 0 set: a dark module).
using TQrSymbol = platform::QrSymbol;

// Encodings start at version 1, as 8-bit data, case-sensitive.
std::optional<TQrSymbol> EncodeQr(std::string_view Bytes, const TQrSettings& Settings);
// The symbols of a structured series; empty when it cannot be encoded.
std::vector<TQrSymbol> EncodeQrStructured(std::string_view Bytes, const TQrSettings& Settings);
// n x n pixels with n = (width + 2 x margin) x module size.
TRgb24Bitmap DrawQrPicture(const TQrSymbol& Symbol, const TQrSettings& Settings);
// The pictures of a text: one, or one per symbol of a structured series;
// none when the text cannot be encoded (empty, too long).
std::vector<TRgb24Bitmap> QrTextToPictures(const std::string& Text, const TQrSettings& Settings);
