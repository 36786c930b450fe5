// The payment QR pictures: addresses by server band, the symbols as
// libqrencode makes them, the pixel streams and the steps outside the game.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/request_world.h"
#include "tools/qrcode_manager.h"

namespace {

// The top byte is widened to unsigned before the shift, because shifting a value of 0x80 or more
// by 24 would run into the sign bit of an int.
uint32_t QrLe32(const std::vector<uint8_t>& s, size_t at) {
  return s[at] | (s[at + 1] << 8) | (s[at + 2] << 16) | (static_cast<uint32_t>(s[at + 3]) << 24);
}

// Pixels are 16-bit little-endian values stored row by row after a 12-byte header. For width 100,
// pixel (1, 1) is number 101 and starts at byte 12 + 202 = 214.
uint16_t QrPixel(const std::vector<uint8_t>& s, int32_t width, int32_t x, int32_t y) {
  const size_t at = 12 + 2 * (static_cast<size_t>(y) * width + x);
  return static_cast<uint16_t>(s[at] | (s[at + 1] << 8));
}

class PaymentQrTest : public ::testing::Test {
 protected:
  PaymentQrTest() {
    // Stage 3 lets the manager work; the last test shows that it refuses at stage 2.
    w.stage.Stage = 3;
    PaymentQrHost = "pay.test";
  }
  // The host is a global, so it is emptied again for the tests that follow.
  ~PaymentQrTest() override { PaymentQrHost.clear(); }

  vdtest::RequestWorld w;
  TQRcodeManager qr;
};

TEST_F(PaymentQrTest, AddressesByServerBand) {
  // Servers 1 and 100 are the two ends of the first band, and 301 and 400 the ends of the band
  // without addresses. Servers 0 and 401, outside the numbered bands, fall back to the same path
  // as 101. A null path stands for an expected empty address.
  struct Row {
    int32_t server;
    const char* alipay;
    const char* wechat;
  } rows[] = {
      {1, "/JsPay/index/index/gsid/1/user/", "/JsPay/Index/windex/gsid/1/user/"},
      {100, "/JsPay/index/index/gsid/100/user/", "/JsPay/Index/windex/gsid/100/user/"},
      {101, "/Pay/index/index/gsid/101/user/", "/Pay/Index/windex/gsid/101/user/"},
      {250, "/Jxpay/index/index/gsid/250/user/", "/Jxpay/Index/windex/gsid/250/user/"},
      {301, nullptr, nullptr},
      {400, nullptr, nullptr},
      {0, "/Pay/index/index/gsid/0/user/", "/Pay/Index/windex/gsid/0/user/"},
      {401, "/Pay/index/index/gsid/401/user/", "/Pay/Index/windex/gsid/401/user/"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.server);
    // Reserved characters, the blank, the percent sign and the control byte must be
    // percent-encoded, so "/" becomes %2F and 0x01 becomes %01. The two GBK bytes at the end pass
    // through unchanged.
    const std::string user = "ab/c?d#e%f g\x01" + GBK("中");
    const std::string shown = "ab%2Fc%3Fd%23e%25f%20g%01" + GBK("中");
    EXPECT_EQ(TQRcodeManager::PaymentAddress("pay.test", r.server, user, false),
              r.alipay ? "https://pay.test" + std::string(r.alipay) + shown : "");
    EXPECT_EQ(TQRcodeManager::PaymentAddress("pay.test", r.server, user, true),
              r.wechat ? "https://pay.test" + std::string(r.wechat) + shown : "");
  }
  EXPECT_EQ(TQRcodeManager::PaymentAddress("", 50, "abc", false), "") << "no host: no address";
}

TEST_F(PaymentQrTest, ASymbolBecomesA100By100StreamOfTheLibrarysModules) {
  TQrSettings settings;
  const std::vector<TRgb24Bitmap> pictures = QrTextToPictures("HELLO", settings);
  ASSERT_EQ(pictures.size(), 1u);
  const std::vector<uint8_t> stream = TQRcodeManager::PictureStream(pictures[0]);
  // 100 x 100 pixels of 2 bytes are 20000 bytes, after a header of width, height and data length
  // with 4 bytes each.
  ASSERT_EQ(stream.size(), 12u + 20000u);
  EXPECT_EQ(QrLe32(stream, 0), 100u);
  EXPECT_EQ(QrLe32(stream, 4), 100u);
  EXPECT_EQ(QrLe32(stream, 8), 20000u);

  // Encodes the same text directly with the library as the reference: version 1, lowest error
  // correction, 8-bit mode, case kept. Version 1 is 21 modules wide, and with 2 quiet modules on
  // each side at 4 pixels per module that makes (21 + 4) * 4 = 100 pixels.
  QRcode* own = QRcode_encodeString("HELLO", 1, QR_ECLEVEL_L, QR_MODE_8, 1);
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->width, 21);
  int mismatches = 0;
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c)
      for (int k : {0, 3}) {
        // The lowest bit of a libqrencode module byte says whether it is dark; the other bits are
        // masked off.
        const uint16_t want = (own->data[r * 21 + c] & 1) ? 0x0000 : 0xFFFF;
        // The + 2 skips the quiet zone. Offsets 0 and 3 test the first and last pixel of the
        // module's diagonal, which catches a wrong scale or a shift by one pixel.
        if (QrPixel(stream, 100, (c + 2) * 4 + k, (r + 2) * 4 + k) != want) ++mismatches;
      }
  QRcode_free(own);
  EXPECT_EQ(mismatches, 0);
  // The quiet zone is white.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(QrPixel(stream, 100, i, i), 0xFFFF);

  // GBK text goes in as UTF-8; an empty or too long text makes nothing.
  const auto utf8 = EncodeQr(platform::GbkToUtf8(GBK("中文")), settings);
  ASSERT_TRUE(utf8.has_value());
  EXPECT_EQ(QrTextToPictures(GBK("中文"), settings)[0].Bits, DrawQrPicture(*utf8, settings).Bits);
  EXPECT_TRUE(QrTextToPictures("", settings).empty());
  // The largest QR symbol holds 2953 bytes in 8-bit mode, so 3000 cannot fit.
  EXPECT_TRUE(QrTextToPictures(std::string(3000, 'x'), settings).empty());
  settings.Structured = 1;
  // A version-1 symbol at the lowest correction level holds 17 bytes, so 100 bytes need several.
  EXPECT_GT(QrTextToPictures(std::string(100, 'x'), settings).size(), 1u) << "a series of version-1 symbols";
}

TEST_F(PaymentQrTest, TheFullStateMakesThePagesOfItsServerNumber) {
  // The handler of the full state reaches the manager through this global. It is reset right after
  // the call because qr belongs to the fixture.
  vr_QRcodeManager = &qr;
  w.stage.Account = "ab12";
  vdtest::FullStateTail tail;
  tail.serverNumber = 101;
  tail.featureBits = 2;  // the Alipay recharge is open
  vdtest::ReceiveFullStateTail(tail);
  vr_QRcodeManager = nullptr;
  EXPECT_EQ(w.stage.ServerNumber, 101);
  // The account "ab12" becomes "ab00000012": the letters stay in front and the digits are filled
  // with zeros to eight places.
  EXPECT_EQ(qr.FPictures[0].Address, "https://pay.test/Pay/index/index/gsid/101/user/ab00000012");
  EXPECT_EQ(qr.FPictures[1].Address, "https://pay.test/Pay/Index/windex/gsid/101/user/ab00000012");
  EXPECT_EQ(qr.FLoaded, 1) << "the pictures are made and loaded at once";
}

TEST_F(PaymentQrTest, PicturesAreMadeLoadedAndKept) {
  vdtest::ReceiveServerNumber(20);
  w.stage.Account = "ab12";
  // The steps build on one another: PrepareUrls sets the addresses, WritePictures makes pictures
  // from them, and LoadPictures turns those into streams.
  ASSERT_EQ(qr.PrepareUrls(), 1);
  EXPECT_EQ(qr.FUser, "ab00000012");
  EXPECT_EQ(qr.FPictures[0].Address, "https://pay.test/JsPay/index/index/gsid/20/user/ab00000012");
  // CR LF pairs are left out of the symbol.
  const std::string plain = qr.FPictures[1].Address;
  // Puts one pair at the very start and one after ten characters. The stream must still equal the
  // one made from the plain address.
  qr.FPictures[1].Address = "\r\n" + plain.substr(0, 10) + "\r\n" + plain.substr(10);
  ASSERT_EQ(qr.WritePictures(), 1);
  ASSERT_EQ(qr.LoadPictures(), 1);
  const auto expected = QrTextToPictures(plain, qr.FSettings);
  EXPECT_EQ(qr.FPictures[1].Stream, TQRcodeManager::PictureStream(expected[0]));
  const std::vector<uint8_t> kept = qr.FPictures[0].Stream;
  EXPECT_EQ(QrLe32(kept, 0), static_cast<uint32_t>(qr.FPictures[0].Width));
  // A second load with nothing newly made only answers the flag.
  qr.FPictures[0].Address = "other";
  EXPECT_EQ(qr.LoadPictures(), 1);
  // Changing the address alone has no effect on the stream until WritePictures runs again.
  EXPECT_EQ(qr.FPictures[0].Stream, kept);
  // Made again, it replaces the stream.
  qr.WritePictures();
  qr.LoadPictures();
  EXPECT_NE(qr.FPictures[0].Stream, kept);
}

TEST_F(PaymentQrTest, NoPicturesOutsideTheGameOrForServers301To400) {
  TQRcodeManager band4;
  for (int32_t server : {301, 350, 400}) {
    vdtest::ReceiveServerNumber(server);
    ASSERT_EQ(band4.PrepareUrls(), 1);
    // In this band the first two steps still answer 1 although there is no address to draw. The
    // missing picture first shows when loading answers 0.
    ASSERT_EQ(band4.WritePictures(), 1);
    EXPECT_EQ(band4.LoadPictures(), 0) << server;
    EXPECT_TRUE(band4.FPictures[0].Stream.empty());
  }
  // Server 5 has an address band of its own, so the refusals below come from the stage and not
  // from the server number.
  vdtest::ReceiveServerNumber(5);
  w.stage.Stage = 2;
  EXPECT_EQ(qr.PrepareUrls(), 0);
  EXPECT_TRUE(qr.FPictures[0].Address.empty());
  EXPECT_EQ(qr.WritePictures(), 0);
  EXPECT_EQ(qr.LoadPictures(), 0);
}

}  // namespace
