/*
 * Builds the fixed-size game, lobby and ranking records byte by byte. Text fields are cut or
 * zero-filled to their room, so later offsets never move, and ZadEntry can patch seats in place
 * after its constructor has laid out the whole record.
 */
#include "support/zad_fixtures.h"

#include "support/payload_builder.h"

namespace vdtest {

namespace {

// A ShortString field of Room bytes of room (Room + 1 in all).
void ZadShortField(PayloadBuilder& b, const std::string& text, size_t room) {
  // Longer text is cut to the room, which also keeps the fill count from going below zero.
  const std::string kept = text.substr(0, room);
  b.ShortText(kept).Fill(room - kept.size(), 0);
}

// Low byte first: 5000 (0x1388) is stored as 88 13 00 00.
void ZadPutInt(std::string& bytes, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

}  // namespace

ZadEntry::ZadEntry(int32_t gameId, const std::string& server, const std::string& name, uint8_t players, uint8_t most,
                   uint8_t mode) {
  // Head 2 + 4 + 16 + 17 + 2 = 41 bytes, then 16 seats of 7, 153 in all.
  PayloadBuilder b;
  b.Byte(1).Byte(mode).Int(gameId);
  ZadShortField(b, server, 15);
  ZadShortField(b, name, 16);
  b.Byte(players).Byte(most).Fill(16 * 7, 0);
  bytes_ = b.Bytes();
}

ZadEntry& ZadEntry::Seat(int s, int32_t man, uint8_t camp, uint8_t confirmed, uint8_t closed) {
  // Seat 9 starts at 41 + 56 = 97; s must be 1..16.
  const size_t at = 41 + 7 * static_cast<size_t>(s - 1);
  ZadPutInt(bytes_, at, man);
  bytes_[at + 4] = static_cast<char>(camp);
  bytes_[at + 5] = static_cast<char>(confirmed);
  bytes_[at + 6] = static_cast<char>(closed);
  return *this;
}

std::string ZadEntry::Bytes() const {
  return bytes_;
}

std::string ZadLobbyRecord(int32_t gameId, const std::string& server, const std::string& name, uint8_t players,
                           uint8_t most) {
  PayloadBuilder b;
  b.Int(gameId);
  ZadShortField(b, server, 15);
  ZadShortField(b, name, 16);
  b.Byte(players).Byte(most);
  return b.Bytes();
}

std::string ZadRankRecord(int32_t inUse, const std::string& prefix, int32_t rank, const std::string& name, int32_t wins,
                          int32_t losses) {
  // 4 + 2 + 16 + 4 + 17 + 8 + 8 = 59 bytes.
  PayloadBuilder b;
  b.Int(inUse).Fill(2, 0);
  ZadShortField(b, prefix, 15);
  b.Int(rank);
  ZadShortField(b, name, 16);
  b.Int(wins).Int(losses).Fill(8, 0);
  return b.Bytes();
}

}  // namespace vdtest
