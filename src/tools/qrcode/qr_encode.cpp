#include "tools/qrcode/qr_encode.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/file_log.h"
#include "platform/code_page.h"

namespace {

constexpr int kQrMinimumVersion = 1;

QRecLevel QrLevelOf(int32_t Level) {
  switch (Level) {
    case 1:
      return QR_ECLEVEL_M;
    case 2:
      return QR_ECLEVEL_Q;
    case 3:
      return QR_ECLEVEL_H;
    default:
      return QR_ECLEVEL_L;
  }
}

TQrSymbol QrSymbolOf(const QRcode& code) {
  TQrSymbol s;
  s.Width = code.width;
  s.Modules.assign(code.data, code.data + static_cast<size_t>(code.width) * static_cast<size_t>(code.width));
  return s;
}

void QrLogFailure(const char* what) {
  WriteErrorLog(std::string("QR symbol not made (") + what + "): " + std::strerror(errno));
}

}  // namespace

std::optional<TQrSymbol> EncodeQr(std::string_view Bytes, const TQrSettings& Settings) {
  const std::string text(Bytes);
  QRcode* code =
      Settings.DataMode != 0
          ? QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                              kQrMinimumVersion, QrLevelOf(Settings.Level))
          : QRcode_encodeString(text.c_str(), kQrMinimumVersion, QrLevelOf(Settings.Level), QR_MODE_8, 1);
  if (!code) {
    QrLogFailure("single");
    return std::nullopt;
  }
  std::unique_ptr<QRcode, decltype(&QRcode_free)> owned(code, &QRcode_free);
  return QrSymbolOf(*code);
}

std::vector<TQrSymbol> EncodeQrStructured(std::string_view Bytes, const TQrSettings& Settings) {
  const std::string text(Bytes);
  QRcode_List* list =
      Settings.DataMode != 0
          ? QRcode_encodeDataStructured(static_cast<int>(text.size()),
                                        reinterpret_cast<const unsigned char*>(text.data()), kQrMinimumVersion,
                                        QrLevelOf(Settings.Level))
          : QRcode_encodeStringStructured(text.c_str(), kQrMinimumVersion, QrLevelOf(Settings.Level), QR_MODE_8, 1);
  if (!list) {
    QrLogFailure("structured");
    return {};
  }
  std::unique_ptr<QRcode_List, decltype(&QRcode_List_free)> owned(list, &QRcode_List_free);
  std::vector<TQrSymbol> symbols;
  for (const QRcode_List* e = list; e; e = e->next) {
    // A missing symbol spoils the whole series.
    if (!e->code) {
      WriteErrorLog("QR series not made: a symbol is missing");
      return {};
    }
    symbols.push_back(QrSymbolOf(*e->code));
  }
  return symbols;
}

TRgb24Bitmap DrawQrPicture(const TQrSymbol& Symbol, const TQrSettings& Settings) {
  TRgb24Bitmap b;
  const int32_t module = Settings.ModuleSize;
  const int32_t n = (Symbol.Width + 2 * Settings.Margin) * module;
  if (n <= 0 || module <= 0) return b;
  b.Width = b.Height = n;
  b.Pitch = n * 3;
  b.Bits.resize(static_cast<size_t>(b.Pitch) * static_cast<size_t>(n));
  const auto put = [](uint8_t* p, uint32_t colour) {
    p[0] = static_cast<uint8_t>(colour >> 16);  // blue
    p[1] = static_cast<uint8_t>(colour >> 8);   // green
    p[2] = static_cast<uint8_t>(colour);        // red
  };
  for (int32_t x = 0; x < n; ++x) put(&b.Bits[static_cast<size_t>(x) * 3], Settings.Background);
  for (int32_t y = 1; y < n; ++y)
    std::memcpy(&b.Bits[static_cast<size_t>(y) * b.Pitch], b.Bits.data(), static_cast<size_t>(b.Pitch));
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
  if (Settings.Structured == 1) {
    for (const TQrSymbol& s : EncodeQrStructured(bytes, Settings)) pictures.push_back(DrawQrPicture(s, Settings));
  } else if (std::optional<TQrSymbol> s = EncodeQr(bytes, Settings)) {
    pictures.push_back(DrawQrPicture(*s, Settings));
  }
  return pictures;
}
