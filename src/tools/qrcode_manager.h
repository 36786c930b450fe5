#pragma once
// The QR codes of the payment windows: the Alipay and WeChat page addresses
// of the player's server and account, made into two 16-bit pictures in
// memory that the named picture cache draws under its two QR numbers.
//
// Nothing is written to disk and no payment service is contacted: the
// pictures only carry the addresses for the player's phone. The payment
// host comes from the setting PaymentQrHost; without it no picture is made.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "resources/jpeg_entry.h"
#include "tools/qrcode/qr_encode.h"

// One payment picture: the first for Alipay, the second for WeChat.
struct TQRcodeData {
  std::string Address;  // GBK; empty when the server has no payment page
  int32_t Width = 0, Height = 0;
  // Width, height, pixel byte count (32-bit each), then the 5-6-5 pixels,
  // rows from the top: the layout of a menu picture entry.
  std::vector<uint8_t> Stream;
  int32_t PictureNumber = 0;  // 0 until loaded
  // The picture made by WritePictures and not loaded yet.
  std::optional<TRgb24Bitmap> Made;
};

class TQRcodeManager {
 public:
  TQRcodeManager();
  ~TQRcodeManager();
  TQRcodeManager(const TQRcodeManager&) = delete;
  TQRcodeManager& operator=(const TQRcodeManager&) = delete;

  // The two addresses for the server number and the login account; 0
  // outside the game stage.
  int32_t PrepareUrls();
  // Makes both pictures from their addresses (an address that cannot be
  // encoded leaves its picture unmade); 0 outside the game stage, else 1.
  int32_t WritePictures();
  // Turns both made pictures into their streams and takes the cache's two
  // numbers; with either picture unmade nothing changes. The loaded flag.
  uint8_t LoadPictures();

  // The path of a payment page by server band, printf-style (%d server,
  // %s user); nullptr for band 4, whose servers have no payment pictures.
  static const char* PaymentPath(int32_t Band, bool WeChat);
  // The account text as an address part: "/", "?", "#", "%", blanks and
  // control characters percent-encoded; other text (GBK pairs) unchanged.
  static std::string AddressUserText(const std::string& User);
  // The address of the server's payment page; empty without a host or a path.
  static std::string PaymentAddress(const std::string& Host, int32_t ServerNumber, const std::string& User,
                                    bool WeChat);
  // A 24-bit picture as a picture stream.
  static std::vector<uint8_t> PictureStream(const TRgb24Bitmap& Picture);

  TQrSettings FSettings;
  uint8_t FLoaded = 0;
  std::string FUser;
  std::array<TQRcodeData, 2> FPictures;
  // The picture numbers the payment window draws; 0 while not loaded.
  int32_t FAlipayPicture = 0;
  int32_t FWeChatPicture = 0;

 private:
  std::span<const uint8_t> StreamOf(int32_t Which) const;
};

// The QR manager; from the end of start-up to shut-down.
inline TQRcodeManager* vr_QRcodeManager = nullptr;
