/*
 * Builds the bytes a server would send and takes client requests apart again. The builder methods
 * append to one string and return the builder, so the order of chained calls is the order of the
 * fields on the wire. PacketA, PacketB and HandshakePacketB put a header before a finished
 * payload, with a length that counts the header too. ServerFrame enciphers a whole body and puts a
 * length word before it that counts the body alone. In the other direction DecodeRequestFrames
 * cuts a stream by those length words and hands each body to DecodeRequestBody.
 */
#include "support/payload_builder.h"

#include <stdexcept>

#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/protocol_profile.h"

namespace vdtest {

PayloadBuilder& PayloadBuilder::Byte(uint8_t v) {
  bytes_.push_back(static_cast<char>(v));
  return *this;
}
PayloadBuilder& PayloadBuilder::Word(uint16_t v) {
  bytes_ += WordToLEStr(v);
  return *this;
}
PayloadBuilder& PayloadBuilder::Int(int32_t v) {
  bytes_ += DWordToLEStr(static_cast<uint32_t>(v));
  return *this;
}
PayloadBuilder& PayloadBuilder::DWord(uint32_t v) {
  bytes_ += DWordToLEStr(v);
  return *this;
}
PayloadBuilder& PayloadBuilder::Int64(int64_t v) {
  bytes_ += PackInt64LE(v);
  return *this;
}
PayloadBuilder& PayloadBuilder::Double(double v) {
  bytes_ += PackDoubleLE(v);
  return *this;
}
PayloadBuilder& PayloadBuilder::String16(const std::string& s) {
  bytes_ += WordToLEStr(static_cast<uint16_t>(s.size()));
  bytes_ += s;
  return *this;
}
PayloadBuilder& PayloadBuilder::LText(const std::string& s) {
  // The length byte can say 255 at most, so longer text is refused before a byte is written.
  if (s.size() > 255) throw std::length_error("ltext longer than 255 bytes");
  bytes_.push_back(static_cast<char>(s.size()));
  bytes_ += s;
  return *this;
}
PayloadBuilder& PayloadBuilder::Flagged(int64_t v) {
  bytes_ += PackFlaggedDWordLE(v);
  return *this;
}
PayloadBuilder& PayloadBuilder::Raw(const std::string& s) {
  bytes_ += s;
  return *this;
}
PayloadBuilder& PayloadBuilder::Fill(size_t count, uint8_t value) {
  bytes_.append(count, static_cast<char>(value));
  return *this;
}
// The override changes the length byte alone and the text still goes in whole: "ab" with override
// 5 gives 05 61 62. Any negative override means the text's own size.
PayloadBuilder& PayloadBuilder::ShortText(const std::string& s, int lengthOverride) {
  Byte(static_cast<uint8_t>(lengthOverride >= 0 ? lengthOverride : static_cast<int>(s.size())));
  return Raw(s);
}
PayloadBuilder& PayloadBuilder::PlayerInfo(const std::string& name, const std::string& nickname, uint8_t face,
                                           uint8_t figure, uint16_t school, uint16_t org, uint16_t party) {
  return ShortText(name).ShortText(nickname).Byte(face).Byte(figure).Word(school).Word(org).Word(party);
}
PayloadBuilder& PayloadBuilder::SchoolTitle(int32_t playerId, const std::string& title, int lengthOverride) {
  // The cut counts bytes, not characters. "abc" gives length 3 and five zeros of padding; a
  // ten-byte title gives length 8 and no padding. Either way the entry is 4 + 1 + 8 bytes.
  const std::string room = title.substr(0, 8);
  Int(playerId).Byte(static_cast<uint8_t>(lengthOverride >= 0 ? lengthOverride : static_cast<int>(room.size())));
  return Raw(room).Fill(8 - room.size(), 0);
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v & 0xFF));
  return out;
}

std::string PacketA(uint8_t code, const std::string& payload) {
  if (payload.size() + 4 > 255) throw std::length_error("form A holds at most 251 payload bytes");
  // The length counts the two marker bytes, itself and the code, so three payload bytes give 7.
  return Bytes({0x8E, 0x63, static_cast<int>(payload.size() + 4), code}) + payload;
}

std::string PacketB(uint8_t code, const std::string& payload) {
  if (payload.size() + 5 > 0xFFFF) throw std::length_error("form B packet too long");
  return Bytes({0xFB, 0x93}) + WordToLEStr(static_cast<uint16_t>(payload.size() + 5)) +
         std::string(1, static_cast<char>(code)) + payload;
}

std::string HandshakePacketB(uint16_t codeWord, const std::string& payload) {
  // One more than in PacketB, because the code takes a word here.
  return Bytes({0xFB, 0x93}) + WordToLEStr(static_cast<uint16_t>(payload.size() + 6)) + WordToLEStr(codeWord) + payload;
}

uint16_t HandshakeCodeWordFor(uint8_t code) {
  // The counter is wider than the word it tries: a 16-bit one would wrap from 0xFFFF to 0 and the
  // loop would not end. The lowest matching word is returned.
  for (uint32_t w = 0; w <= 0xFFFF; ++w)
    if (protocol::HandshakeCode(static_cast<uint16_t>(w)) == code) return static_cast<uint16_t>(w);
  throw std::logic_error("no handshake code word for this code");
}

std::string ServerFrame(std::string plainBody) {
  // Taken while the body is still plain, and left outside the cipher so that a reader can cut the
  // frame before deciphering it.
  std::string length = WordToLEStr(static_cast<uint16_t>(plainBody.size()));
  Tvr_Commute::EncipherMode0(plainBody);
  return length + plainBody;
}

std::optional<DecodedRequest> DecodeRequestBody(std::string body, int row, int column) {
  Tvr_Commute::DecipherMode0(body);
  std::string shortHead(protocol::HeaderString(1, row, column));
  std::string longHead(protocol::HeaderString(2, row, column));
  size_t h = shortHead.size();
  std::string request;
  DecodedRequest out;
  // The length byte after the header counts the whole deciphered body: a 3-byte header, the
  // length, the code and two payload bytes make 7. The size test comes first so that body[h]
  // exists. The long form compares h bytes with its whole header string, so it matches only if
  // both header strings have the same length.
  if (body.size() > h && body.compare(0, h, shortHead) == 0 && static_cast<uint8_t>(body[h]) == body.size()) {
    request = body.substr(h + 1);
  } else if (body.size() > h + 1 && body.compare(0, h, longHead) == 0 && ReadWordLE(body.substr(h, 2)) == body.size()) {
    request = body.substr(h + 2);
    out.longForm = true;
  } else {
    return std::nullopt;
  }
  // A header and length with no code is no request; without this test substr(1) below would throw.
  if (request.empty()) return std::nullopt;
  out.code = protocol::RestoreCode(static_cast<uint8_t>(request[0]));
  out.payload = request.substr(1);
  return out;
}

std::vector<DecodedRequest> DecodeRequestFrames(const std::string& stream, int row, int column) {
  std::vector<DecodedRequest> out;
  size_t pos = 0;
  while (stream.size() - pos >= 2) {
    size_t n = static_cast<uint8_t>(stream[pos]) | (static_cast<uint8_t>(stream[pos + 1]) << 8);
    // An incomplete frame at the end is dropped. pos moves only past whole frames, so it cannot
    // exceed the stream size and the subtraction cannot wrap.
    if (stream.size() - pos < 2 + n) break;
    auto r = DecodeRequestBody(stream.substr(pos + 2, n), row, column);
    if (!r) break;
    out.push_back(*r);
    pos += 2 + n;
  }
  return out;
}

std::string SeedForHeaderLength(size_t length) {
  // Tries the 65536 seeds that differ in their first two bytes, in a fixed order, so the same
  // length gives the same seed on each run.
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      std::string seed = Bytes({a, b, 0, 0});
      protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
      if (protocol::HeaderString(1, pos.row, pos.column).size() == length) return seed;
    }
  throw std::logic_error("no seed selects a header of this length");
}

}  // namespace vdtest

namespace vdtest {

std::string EnterWorldPayload(int32_t calendarCount, const std::string& fullStateBody,
                              const std::string& ownManRecord) {
  if (fullStateBody.size() < 2) throw std::length_error("full state without its bag count");
  const size_t n = static_cast<uint8_t>(fullStateBody[0]) | (static_cast<uint8_t>(fullStateBody[1]) << 8);
  // 47 is the 2-byte count plus nine 5-byte equipment entries; three bag entries put the record at
  // 62. A body that ends exactly there is accepted, and the record is then appended.
  const size_t at = 5 * n + 47;
  if (at > fullStateBody.size()) throw std::length_error("full state shorter than its bag and equipment entries");
  std::string body = fullStateBody;
  body.insert(at, ownManRecord);
  return PayloadBuilder().Int(calendarCount).Raw(body).Bytes();
}

}  // namespace vdtest
