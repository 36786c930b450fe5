/*
 * Makes the two payment QR pictures of the logged-in account and serves them to the picture cache.
 * The steps build on each other through FPictures: PrepareUrls fills the addresses, WritePictures
 * encodes them into bitmaps, and LoadPictures turns the bitmaps into 16-bit streams and registers
 * StreamOf as the cache's source. Entry 1 is the WeChat picture, entry 0 the Alipay one. The first
 * two steps do nothing outside the game stage.
 */
#include "tools/qrcode_manager.h"

#include <cstdio>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "data/const_tables.h"
#include "platform/text_format.h"
#include "resources/cache_pic_db.h"

namespace {

constexpr uint8_t kQrGameStage = 3;

// The null test also covers the callers, which use vr_StageCtrl freely after a true result.
bool QrInGameStage() {
  return vr_StageCtrl && vr_StageCtrl->Stage == kQrGameStage;
}

// Low byte first: 400 (0x190) is stored as 90 01 00 00. The vector must already reach at + 4.
void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TQRcodeManager::TQRcodeManager() = default;

TQRcodeManager::~TQRcodeManager() {
  // The source callback holds this object's pointer, so it must not outlive the object.
  if (vr_CachePicDB && FLoaded) vr_CachePicDB->QrStreamSource = nullptr;
}

// Each path takes the server number, then the user text, in that order. Band 4 has none, which
// PaymentAddress turns into an empty address.
const char* TQRcodeManager::PaymentPath(int32_t Band, bool WeChat) {
  switch (Band) {
    case 1:
      return WeChat ? "/JsPay/Index/windex/gsid/%d/user/%s" : "/JsPay/index/index/gsid/%d/user/%s";
    case 3:
      return WeChat ? "/Jxpay/Index/windex/gsid/%d/user/%s" : "/Jxpay/index/index/gsid/%d/user/%s";
    case 4:
      return nullptr;
    default:
      return WeChat ? "/Pay/Index/windex/gsid/%d/user/%s" : "/Pay/index/index/gsid/%d/user/%s";
  }
}

// Escapes the bytes that would break or end a path segment: "a b" becomes "a%20b". A lead byte at
// the very end has no partner and is passed on unchanged.
std::string TQRcodeManager::AddressUserText(const std::string& User) {
  std::string out;
  for (size_t i = 0; i < User.size(); ++i) {
    const auto b = static_cast<uint8_t>(User[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < User.size()) {
      // A GBK pair stays whole.
      out += User.substr(i, 2);
      ++i;
    } else if (b <= 0x20 || b == 0x7F || b == '/' || b == '?' || b == '#' || b == '%') {
      // Room for the percent sign, two hex digits and the terminating zero.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", b);
      out += escaped;
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

std::string TQRcodeManager::PaymentAddress(const std::string& Host, int32_t ServerNumber, const std::string& User,
                                           bool WeChat) {
  const char* path = PaymentPath(ServerBand(ServerNumber), WeChat);
  if (!path || Host.empty()) return {};
  // The user text goes in as an argument, so its percent escapes are not read as format marks.
  return "https://" + Host + vd::Format(path, ServerNumber, AddressUserText(User));
}

int32_t TQRcodeManager::PrepareUrls() {
  if (!QrInGameStage()) return 0;
  const std::string& account = vr_StageCtrl->Account.empty() ? LoginAccount : vr_StageCtrl->Account;
  FUser = NormalizeAccountId(account, LoginAccount);
  if (PaymentQrHost.empty()) WriteErrorLog("payment pictures: no payment host is set");
  // Runs without a host too, so addresses from an earlier call are replaced by empty ones.
  for (size_t i = 0; i < FPictures.size(); ++i)
    FPictures[i].Address = PaymentAddress(PaymentQrHost, vr_StageCtrl->ServerNumber, FUser, i == 1);
  return 1;
}

int32_t TQRcodeManager::WritePictures() {
  if (!QrInGameStage()) return 0;
  for (TQRcodeData& p : FPictures) {
    // Dropped first, so a text that cannot be encoded leaves no old picture for LoadPictures to
    // take.
    p.Made.reset();
    std::string text = p.Address;
    // Each search starts from the front again, so a pair that forms when another is removed goes
    // as well.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 2);
    std::vector<TRgb24Bitmap> made = QrTextToPictures(text, FSettings);
    // Only the first symbol is kept, even if the settings ask for a series.
    if (!made.empty()) p.Made = std::move(made.front());
  }
  return 1;
}

// The layout is width, height and data size as 32-bit values, then two bytes per pixel. A 100 x
// 100 picture gives a size field of 20000 and a stream of 20012 bytes.
std::vector<uint8_t> TQRcodeManager::PictureStream(const TRgb24Bitmap& Picture) {
  const size_t pixels = static_cast<size_t>(Picture.Width) * static_cast<size_t>(Picture.Height);
  std::vector<uint8_t> stream(12 + pixels * 2);
  PutLe32(stream, 0, static_cast<uint32_t>(Picture.Width));
  PutLe32(stream, 4, static_cast<uint32_t>(Picture.Height));
  PutLe32(stream, 8, static_cast<uint32_t>(pixels * 2));
  std::vector<uint16_t> words(pixels);
  TIJL_JpgToBmp::BitmapTo565(Picture, words.data());
  // Writing byte by byte fixes the low byte first, whatever the machine's own order.
  for (size_t i = 0; i < pixels; ++i) {
    stream[12 + 2 * i] = static_cast<uint8_t>(words[i]);
    stream[13 + 2 * i] = static_cast<uint8_t>(words[i] >> 8);
  }
  return stream;
}

// Needs both bitmaps; with one absent, the earlier streams stay and the previous FLoaded is
// returned. The bitmaps are released once converted, so a repeated call changes nothing until
// WritePictures has run again.
uint8_t TQRcodeManager::LoadPictures() {
  if (!FPictures[0].Made || !FPictures[1].Made) return FLoaded;
  for (TQRcodeData& p : FPictures) {
    p.Width = p.Made->Width;
    p.Height = p.Made->Height;
    p.Stream = PictureStream(*p.Made);
    p.Made.reset();
  }
  if (vr_CachePicDB) {
    vr_CachePicDB->QrStreamSource = [this](int32_t Which) { return StreamOf(Which); };
    FPictures[0].PictureNumber = vr_CachePicDB->QrFirstId();
    FPictures[1].PictureNumber = vr_CachePicDB->QrSecondId();
  } else {
    WriteErrorLog("payment pictures: no picture cache to draw them");
  }
  FAlipayPicture = FPictures[0].PictureNumber;
  FWeChatPicture = FPictures[1].PictureNumber;
  FLoaded = 1;
  return 1;
}

// The span only views the stored stream, so it must not be kept across another LoadPictures.
std::span<const uint8_t> TQRcodeManager::StreamOf(int32_t Which) const {
  if (Which < 0 || Which > 1) return {};
  return FPictures[static_cast<size_t>(Which)].Stream;
}
