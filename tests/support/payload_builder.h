#pragma once
// Builders for the bytes of the gateway protocol: payload fields in the
// payload encoding, server packets (both forms and the handshake form),
// enciphered server frames, and the decoding of client request frames.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vdtest {

// Little-endian payload fields, appended in order.
class PayloadBuilder {
 public:
  PayloadBuilder& Byte(uint8_t v);
  PayloadBuilder& Word(uint16_t v);
  PayloadBuilder& Int(int32_t v);
  PayloadBuilder& DWord(uint32_t v);
  PayloadBuilder& Int64(int64_t v);
  PayloadBuilder& Double(double v);
  PayloadBuilder& String16(const std::string& s);
  // ltext: a length byte, then the bytes (up to 255 of them).
  PayloadBuilder& LText(const std::string& s);
  // A flagged value: flag 0 and the value signed when it is negative, flag 1
  // and the value unsigned otherwise.
  PayloadBuilder& Flagged(int64_t v);
  PayloadBuilder& Raw(const std::string& s);
  PayloadBuilder& Fill(size_t count, uint8_t value);
  // A length byte and the bytes; lengthOverride (0..255) writes another
  // length byte than the text's, for over-long and cut fields.
  PayloadBuilder& ShortText(const std::string& s, int lengthOverride = -1);
  // A player-info block: name and nickname as short texts, face and figure
  // codes, school, organisation and party ids (16-bit).
  PayloadBuilder& PlayerInfo(const std::string& name, const std::string& nickname, uint8_t face, uint8_t figure,
                             uint16_t school, uint16_t org, uint16_t party);
  // A 13-byte school-title entry: player id, length byte (lengthOverride when
  // >= 0) and the title in 8 bytes, zero-padded (cut to 8).
  PayloadBuilder& SchoolTitle(int32_t playerId, const std::string& title, int lengthOverride = -1);
  const std::string& Bytes() const { return bytes_; }
  operator std::string() const { return bytes_; }

 private:
  std::string bytes_;
};

// The payload of the enter-world message (code 30): the game calendar
// count, then the own character's full-state body (as the own character
// loads it: a uint16 bag count N, N 5-byte bag entries, 9 5-byte equipment
// entries, the rest) with the 50-byte own man record inserted at body
// offset 5N + 47.
std::string EnterWorldPayload(int32_t calendarCount, const std::string& fullStateBody, const std::string& ownManRecord);

// A byte string from a list of byte values.
std::string Bytes(std::initializer_list<int> values);

// Form A: 0x8E 0x63, total length byte (4 + payload), code, payload.
std::string PacketA(uint8_t code, const std::string& payload);
// Form B: 0xFB 0x93, total length word (5 + payload), code, payload.
std::string PacketB(uint8_t code, const std::string& payload);
// The handshake's form B: 0xFB 0x93, length word (6 + payload), code word, payload.
std::string HandshakePacketB(uint16_t codeWord, const std::string& payload);
// A code word that the handshake derivation turns into code.
uint16_t HandshakeCodeWordFor(uint8_t code);

// A server frame: the length word, then the enciphered body.
std::string ServerFrame(std::string plainBody);

// One client request taken back out of its frame.
struct DecodedRequest {
  uint8_t code = 0;
  std::string payload;
  bool longForm = false;
  std::string Bytes() const { return std::string(1, static_cast<char>(code)) + payload; }
};
// Deciphers a request frame body and checks its header string (at the given
// header-table position) and its length; nothing when they do not match.
std::optional<DecodedRequest> DecodeRequestBody(std::string enciphered, int row, int column);
// Every complete request frame of a byte stream, decoded at one header
// position; a frame that does not decode ends the list.
std::vector<DecodedRequest> DecodeRequestFrames(const std::string& stream, int row, int column);

// A session seed whose header string is length bytes long (2 to 6).
std::string SeedForHeaderLength(size_t length);

}  // namespace vdtest
