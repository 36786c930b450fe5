// The byte-chain cipher, the request frame and the protocol tables.
#include <gtest/gtest.h>

#include <set>

#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/range_error.h"
#include "support/payload_builder.h"
#include "support/scripted_socket.h"

using vdtest::Bytes;

// Checks how a request becomes a wire frame, from the cipher and code tables up to the bytes on
// the socket. AddHeader puts a header string and a length in front of the request and replaces its
// code byte; EncipherFrame then enciphers that result and puts a two-byte length word before it.
// Both change the string in place, so the order matters and a test that needs the plain form
// copies it in between. The session seed picks the row and column of the header, and with them its
// length, which decides between the short and the long form. The last tests compare what the pump
// sends with these two steps done by hand.
TEST(Cipher, DecipherInvertsEncipherForEveryLength) {
  for (size_t n = 0; n <= 300; ++n) {
    std::string plain;
    // The step 37 is odd, so 256 bytes in a row all differ: 11, 48, 85 and so on. Bytes two apart
    // are never equal, so the chain cannot leave a byte as it was.
    for (size_t i = 0; i < n; ++i) plain.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    std::string b = plain;
    Tvr_Commute::EncipherMode0(b);
    if (n > 0) {
      EXPECT_NE(b, plain) << n;
    }
    Tvr_Commute::DecipherMode0(b);
    EXPECT_EQ(b, plain) << n;
  }
}

TEST(Cipher, ShortTextsAndTheThreeByteChain) {
  using protocol::kMaskM1;
  using protocol::kMaskM2;
  std::string one = Bytes({0x10});
  Tvr_Commute::EncipherMode0(one);
  // The last two bytes have no byte two places on and take the masks instead. A single byte takes
  // M1, not M2.
  EXPECT_EQ(one, Bytes({0x10 ^ kMaskM1}));

  std::string two = Bytes({0x10, 0x20});
  Tvr_Commute::EncipherMode0(two);
  EXPECT_EQ(two, Bytes({0x10 ^ kMaskM1, 0x20 ^ kMaskM2}));

  // p1 p2 p3 -> (p1 xor p3), (p2 xor M1), (p3 xor M2)
  const int p1 = 0x5A, p2 = 0x01, p3 = 0xC7;
  std::string three = Bytes({p1, p2, p3});
  Tvr_Commute::EncipherMode0(three);
  // The first byte becomes 0x5A xor 0xC7 = 0x9D; the other two depend on the masks alone.
  EXPECT_EQ(three, Bytes({p1 ^ p3, p2 ^ kMaskM1, p3 ^ kMaskM2}));

  // Each byte takes the plain byte two on, not the enciphered one.
  std::string five = Bytes({1, 2, 3, 4, 5});
  Tvr_Commute::EncipherMode0(five);
  EXPECT_EQ(five, Bytes({1 ^ 3, 2 ^ 4, 3 ^ 5, 4 ^ kMaskM1, 5 ^ kMaskM2}));
}

TEST(ProtocolProfile, TablesHaveTheirShape) {
  std::set<int> values;
  for (int c = 1; c <= 255; ++c) values.insert(protocol::SubstituteCode(static_cast<uint8_t>(c)));
  EXPECT_EQ(values.size(), 255u);
  EXPECT_EQ(protocol::SubstituteCode(0), 0);
  // The round trip over all 256 codes proves that no two codes share a substitute, so the server
  // can recover each one.
  for (int c = 0; c <= 255; ++c) EXPECT_EQ(protocol::RestoreCode(protocol::SubstituteCode(static_cast<uint8_t>(c))), c);

  std::set<size_t> lengths;
  for (int r = 0; r < protocol::kHeaderRows; ++r)
    for (int col = 0; col < protocol::kHeaderColumns; ++col) {
      size_t s = protocol::HeaderString(1, r, col).size();
      ASSERT_GE(s, 2u);
      ASSERT_LE(s, 6u);
      // Both tables must agree in length at each position, so one seed gives the same header
      // length in the short and the long form.
      ASSERT_EQ(s, protocol::HeaderString(2, r, col).size());
      lengths.insert(s);
    }
  EXPECT_EQ(lengths.size(), 5u);

  // Seeds are passed low byte first: 0x12345678 goes in as 78 56 34 12. The all-ones seed would
  // expose a negative remainder if the bytes were read as a signed number.
  for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 0x12345678u}) {
    protocol::HeaderPos pos = protocol::DeriveHeaderPos(
        Bytes({int(seed & 0xFF), int(seed >> 8 & 0xFF), int(seed >> 16 & 0xFF), int(seed >> 24)}));
    EXPECT_GE(pos.row, 0);
    EXPECT_LT(pos.row, protocol::kHeaderRows);
    EXPECT_GE(pos.column, 0);
    EXPECT_LT(pos.column, protocol::kHeaderColumns);
  }
}

namespace {

// The plain body of a framed request: deciphered, without the length word.
std::string PlainBody(const std::string& frame) {
  std::string body = frame.substr(2);
  Tvr_Commute::DecipherMode0(body);
  return body;
}

}  // namespace

TEST(RequestFrame, FirstRequestsCarryTheHeaderAtRowZeroColumnZero) {
  Tvr_Commute c;
  std::string h(protocol::HeaderString(1, 0, 0));
  EXPECT_EQ(c.GetHeaderString(1), h);
  EXPECT_EQ(c.GetHeaderString(2), std::string(protocol::HeaderString(2, 0, 0)));
  // A table number other than 1 or 2 gives an empty string here, not an error.
  EXPECT_EQ(c.GetHeaderString(3), "");

  std::string request = Bytes({9, 1, 2});
  c.AddHeader(request);
  // The length byte counts the whole result, itself included: 3 request bytes, the header and 1.
  // Of the request only the code is substituted; its payload stays as it was.
  EXPECT_EQ(request, h + Bytes({static_cast<int>(3 + h.size() + 1), protocol::SubstituteCode(9), 1, 2}));
}

TEST(RequestFrame, SeventeenByteFrameWithFourByteHeader) {
  Tvr_Commute c;
  c.SetSessionSeed(vdtest::SeedForHeaderLength(4));
  ASSERT_EQ(c.GetHeaderString(1).size(), 4u);

  std::string request = Bytes({9, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  c.AddHeader(request);
  ASSERT_EQ(request.size(), 15u);
  // The length byte follows the 4 header bytes, hence index 4, and holds 10 + 4 + 1 = 15.
  EXPECT_EQ(static_cast<uint8_t>(request[4]), 15);
  std::string plain = request;
  c.EncipherFrame(request);
  ASSERT_EQ(request.size(), 17u);
  // The frame's length word is low byte first and leaves itself out: it says 15 for a frame of 17
  // bytes.
  EXPECT_EQ(static_cast<uint8_t>(request[0]), 15);
  EXPECT_EQ(static_cast<uint8_t>(request[1]), 0);
  EXPECT_EQ(PlainBody(request), plain);
}

TEST(RequestFrame, ShortAndLongForms) {
  struct Case {
    size_t headerLength;
    size_t requestLength;
    bool longForm;
  };
  // Two limits apply. A request over 250 bytes is long by itself, although 251 + 2 + 1 = 254 would
  // fit a byte; a shorter one turns long when the total passes 255, as 249 + 6 + 1 = 256 does.
  const Case cases[] = {
      {2, 250, false},  // the longest short form
      {2, 251, true},   // the shortest long form
      {4, 250, false},  // 250 + 4 + 1 = 255 still fits the byte
      {5, 250, true},   // 256 would wrap the length byte
      {6, 249, true},  {6, 248, false}, {3, 1, false}, {3, 60000, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "header " << k.headerLength << ", request " << k.requestLength);
    Tvr_Commute c;
    c.SetSessionSeed(vdtest::SeedForHeaderLength(k.headerLength));
    std::string request(k.requestLength, '\x33');
    request[0] = 9;
    c.AddHeader(request);
    size_t h = k.headerLength;
    if (k.longForm) {
      ASSERT_EQ(request.size(), k.requestLength + h + 2);
      EXPECT_EQ(request.substr(0, h), c.GetHeaderString(2));
      // The long form has a two-byte length after the header, low byte first, which again counts
      // the whole result.
      EXPECT_EQ(static_cast<uint8_t>(request[h]) | static_cast<uint8_t>(request[h + 1]) << 8, request.size());
    } else {
      ASSERT_EQ(request.size(), k.requestLength + h + 1);
      EXPECT_EQ(request.substr(0, h), c.GetHeaderString(1));
      EXPECT_EQ(static_cast<uint8_t>(request[h]), request.size());
    }
    // Either way the server gets the request back whole.
    std::string frame = request;
    c.EncipherFrame(frame);
    auto decoded = vdtest::DecodeRequestBody(frame.substr(2), c.HeaderRow(), c.HeaderColumn());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->code, 9);
    EXPECT_EQ(decoded->payload.size(), k.requestLength - 1);
    EXPECT_EQ(decoded->longForm, k.longForm);
  }
}

TEST(RequestFrame, TooLongIsARangeError) {
  Tvr_Commute c;
  size_t h = c.GetHeaderString(2).size();
  // Header and length word bring this request to exactly 65535, the most a 16-bit length can hold;
  // the next one, a byte longer, would need 65536.
  std::string fits(65535 - h - 2, '\x01');
  c.AddHeader(fits);
  EXPECT_EQ(fits.size(), 65535u);
  std::string tooLong(65535 - h - 1, '\x01');
  EXPECT_THROW(c.AddHeader(tooLong), vd::RangeError);
  // EncipherFrame checks the limit itself, since its own length word has to hold the body size.
  std::string body(65536, '\x01');
  EXPECT_THROW(c.EncipherFrame(body), vd::RangeError);
}

TEST(RequestFrame, CodeZeroKeepsItsByte) {
  Tvr_Commute c;
  std::string request = Bytes({0, 5});
  c.AddHeader(request);
  EXPECT_EQ(request.substr(request.size() - 2), Bytes({0, 5}));
}

TEST(RequestFrame, ThePumpSendsTheFrameOfAddHeaderAndEncipherFrame) {
  struct Case {
    size_t headerLength;
    size_t requestLength;
  };
  const Case cases[] = {{2, 1},   {2, 14},  {3, 15},  {2, 250},  {2, 251},  {4, 250},
                        {5, 250}, {6, 249}, {6, 248}, {3, 1000}, {2, 65000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "header " << k.headerLength << ", request " << k.requestLength);
    vdtest::ScriptedCommute t;
    t.commute.SetSessionSeed(vdtest::SeedForHeaderLength(k.headerLength));
    std::string request;
    for (size_t i = 0; i < k.requestLength; ++i) request.push_back(static_cast<char>(i * 7 + 1));
    request[0] = 7;  // costs nothing: leaves at once
    t.commute.QueueMessage(request);
    t.commute.PumpSendQueues();

    // Framing again after the pump has sent gives the same bytes, so a frame depends on the seed
    // and the request, not on how many frames went before.
    std::string expected = request;
    t.commute.AddHeader(expected);
    t.commute.EncipherFrame(expected);
    EXPECT_EQ(t.game->sent, expected);
    EXPECT_TRUE(t.commute.FNormalQueue.empty());
  }
}

TEST(RequestFrame, ARequestTooLongToFrameLeavesItsQueueAndIsLost) {
  vdtest::ScriptedCommute t;
  t.commute.QueueMessage(std::string(65535, '\x07'));
  t.commute.QueueMessage(Bytes({7, 1}));
  EXPECT_THROW(t.commute.PumpSendQueues(), vd::RangeError);
  // The oversized request is taken off the queue before the error leaves the pump. Were it left
  // there, each later pump would fail on it and the request behind it would never go.
  ASSERT_EQ(t.commute.FNormalQueue.size(), 1u);
  EXPECT_TRUE(t.commute.FOutBuffer.empty());
  t.commute.PumpSendQueues();
  auto got = vdtest::DecodeRequestFrames(t.game->sent, 0, 0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Bytes(), Bytes({7, 1}));
}
