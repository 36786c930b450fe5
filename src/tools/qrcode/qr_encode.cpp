/*
 * Turns a text into 24-bit QR pictures. QrTextToPictures is the whole path: it converts the text
 * if needed, has the platform encoder make one symbol or a series, and draws each symbol with
 * DrawQrPicture. An encoding failure is logged here and reaches the caller as an empty result.
 */
#include "tools/qrcode/qr_encode.h"

#include <cstring>

#include "base/file_log.h"
#include "platform/code_page.h"

std::optional<TQrSymbol> EncodeQr(std::string_view Bytes, const TQrSettings& Settings) {
  std::string why;
  std::optional<TQrSymbol> s = platform::EncodeQrSymbol(Bytes, Settings.Level, Settings.DataMode != 0, why);
  if (!s) WriteErrorLog("QR symbol not made (single): " + why);
  return s;
}

std::vector<TQrSymbol> EncodeQrStructured(std::string_view Bytes, const TQrSettings& Settings) {
  std::string why;
  std::vector<TQrSymbol> symbols = platform::EncodeQrSeries(Bytes, Settings.Level, Settings.DataMode != 0, why);
  if (symbols.empty()) WriteErrorLog("QR series not made (structured): " + why);
  return symbols;
}
// A symbol 21 modules wide with margin 2 and module size 4 gives n = (21 + 4) x 4 = 100 pixels, a
// pitch of 300 and 30000 bytes.
TRgb24Bitmap DrawQrPicture(const TQrSymbol& Symbol, const TQrSettings& Settings) {
  TRgb24Bitmap b;
  const int32_t module = Settings.ModuleSize;
  const int32_t n = (Symbol.Width + 2 * Settings.Margin) * module;
  // The module size is tested on its own because two negative factors would give a positive n. The
  // caller then gets a bitmap without pixels.
  if (n <= 0 || module <= 0) return b;
  b.Width = b.Height = n;
  b.Pitch = n * 3;
  b.Bits.resize(static_cast<size_t>(b.Pitch) * static_cast<size_t>(n));
  // Pixels are stored blue first while the colour holds red in its low byte: 0x00FF0000 is written
  // as FF 00 00.
  const auto put = [](uint8_t* p, uint32_t colour) {
    p[0] = static_cast<uint8_t>(colour >> 16);  // blue
    p[1] = static_cast<uint8_t>(colour >> 8);   // green
    p[2] = static_cast<uint8_t>(colour);        // red
  };
  // One background row is painted and copied to all others; the margin and the light modules are
  // never drawn again.
  for (int32_t x = 0; x < n; ++x) put(&b.Bits[static_cast<size_t>(x) * 3], Settings.Background);
  for (int32_t y = 1; y < n; ++y)
    std::memcpy(&b.Bits[static_cast<size_t>(y) * b.Pitch], b.Bits.data(), static_cast<size_t>(b.Pitch));
  // Only the top pixel row of each module row is drawn. With margin 2 and module size 4, module
  // row 0 starts at y = 8, and rows 9 to 11 are copied from it once all its columns are done.
  for (int32_t r = 0; r < Symbol.Width; ++r) {
    const int32_t y = (r + Settings.Margin) * module;
    uint8_t* row = &b.Bits[static_cast<size_t>(y) * b.Pitch];
    for (int32_t c = 0; c < Symbol.Width; ++c) {
      if ((Symbol.Modules[static_cast<size_t>(r) * Symbol.Width + c] & 1) == 0) continue;
      for (int32_t k = 0; k < module; ++k)
        put(row + static_cast<size_t>((c + Settings.Margin) * module + k) * 3, Settings.Foreground);
    }
    for (int32_t k = 1; k < module; ++k) std::memcpy(row + static_cast<size_t>(k) * b.Pitch, row, b.Pitch);
  }
  return b;
}

std::vector<TRgb24Bitmap> QrTextToPictures(const std::string& Text, const TQrSettings& Settings) {
  const std::string bytes = Settings.Raw != 0 ? Text : platform::GbkToUtf8(Text);
  std::vector<TRgb24Bitmap> pictures;
  // Any value other than 1 makes a single symbol.
  if (Settings.Structured == 1) {
    for (const TQrSymbol& s : EncodeQrStructured(bytes, Settings)) pictures.push_back(DrawQrPicture(s, Settings));
  } else if (std::optional<TQrSymbol> s = EncodeQr(bytes, Settings)) {
    pictures.push_back(DrawQrPicture(*s, Settings));
  }
  return pictures;
}
