/*
 * Turns bytes into QR symbols through libqrencode, either as one symbol or as a linked series. In
 * both cases Data picks the binary call, which is given a length, over the string call, which
 * stops at the first zero byte. The library's result is copied into QrSymbol values and then
 * released by the library's own free function; on failure Why gets the reason and the result is
 * empty.
 */
#include "platform/qr_symbols.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace platform {

namespace {

constexpr int kQrMinimumVersion = 1;

// Any level outside 1 to 3 falls to L, the lowest correction.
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

QrSymbol QrSymbolOf(const QRcode& code) {
  QrSymbol s;
  s.Width = code.width;
  // One byte a module, row by row: width 21 gives 441 bytes. They are copied unmasked, and
  // libqrencode marks a dark module by the lowest bit.
  s.Modules.assign(code.data, code.data + static_cast<size_t>(code.width) * static_cast<size_t>(code.width));
  return s;
}

}  // namespace

std::optional<QrSymbol> EncodeQrSymbol(std::string_view Bytes, int32_t Level, bool Data, std::string& Why) {
  const std::string text(Bytes);
  QRcode* code =
      Data ? QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                               kQrMinimumVersion, QrLevelOf(Level))
           : QRcode_encodeString(text.c_str(), kQrMinimumVersion, QrLevelOf(Level), QR_MODE_8, 1);
  if (!code) {
    Why = std::strerror(errno);
    return std::nullopt;
  }
  // Takes ownership before the copy, so the code is freed even if allocating Modules throws.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> owned(code, &QRcode_free);
  return QrSymbolOf(*code);
}

std::vector<QrSymbol> EncodeQrSeries(std::string_view Bytes, int32_t Level, bool Data, std::string& Why) {
  const std::string text(Bytes);
  QRcode_List* list =
      Data ? QRcode_encodeDataStructured(static_cast<int>(text.size()),
                                         reinterpret_cast<const unsigned char*>(text.data()), kQrMinimumVersion,
                                         QrLevelOf(Level))
           : QRcode_encodeStringStructured(text.c_str(), kQrMinimumVersion, QrLevelOf(Level), QR_MODE_8, 1);
  if (!list) {
    Why = std::strerror(errno);
    return {};
  }
  std::unique_ptr<QRcode_List, decltype(&QRcode_List_free)> owned(list, &QRcode_List_free);
  std::vector<QrSymbol> symbols;
  for (const QRcode_List* e = list; e; e = e->next) {
    // A missing symbol spoils the whole series.
    if (!e->code) {
      // Symbols already gathered are dropped too, and owned frees the whole list.
      Why = "a symbol of the series is missing";
      return {};
    }
    symbols.push_back(QrSymbolOf(*e->code));
  }
  return symbols;
}

}  // namespace platform
