#pragma once
// The cross-server games' records as the server sends them: a game entry of
// 153 bytes (sub-code 47), a lobby record of 39 bytes (57) and a ranking
// record of 59 bytes (59, 68).
//
//   std::string e = vdtest::ZadEntry(7001, "S1", "Game").Seat(1, 7001, 1).Seat(9, 5000, 2).Bytes();
//   PayloadBuilder().Byte(57).Word(1).Raw(vdtest::ZadLobbyRecord(7001, "S1", "Game", 3, 16));
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

class ZadEntry {
 public:
  ZadEntry(int32_t gameId, const std::string& server, const std::string& name, uint8_t players = 1, uint8_t most = 16,
           uint8_t mode = 0);
  // Seat s (1..16): the man, camp, confirmed and closed flags.
  ZadEntry& Seat(int s, int32_t man, uint8_t camp = 1, uint8_t confirmed = 0, uint8_t closed = 0);
  std::string Bytes() const;

 private:
  std::string bytes_;
};

std::string ZadLobbyRecord(int32_t gameId, const std::string& server, const std::string& name, uint8_t players,
                           uint8_t most);
std::string ZadRankRecord(int32_t inUse, const std::string& prefix, int32_t rank, const std::string& name, int32_t wins,
                          int32_t losses);

}  // namespace vdtest
