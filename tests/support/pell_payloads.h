#pragma once
// Records of the pet shark, the fish-fight arena and the game-master lists as
// the server sends them (message 172 and friends), for the Pell windows'
// tests: short forms are made by cutting the result.
//
//   w.Send(172, vdtest::SharkRecordPayload({.Satiety = 9}));
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct SharkFields {
  std::string Name = "fin";  // GBK
  int32_t Id = 1;
  uint8_t Strength = 40, Speed = 25, Stamina = 50, Burst = 60;
  uint8_t Satiety = 50;
  uint8_t Colour = 1;
  uint16_t Training = 0;
  uint8_t Points = 0;
  uint8_t ResetPills = 0, RedistPills = 0, TrainingsToday = 0, GamesToday = 0;
};
// The 74-byte record.
std::string SharkRecord(const SharkFields& F);
// Message 172 sub-code 14 with the record.
std::string SharkRecordPayload(const SharkFields& F);

struct RaceRoomFields {
  uint16_t Room = 1;
  uint8_t Running = 0;
  int32_t Host = 0;
  uint8_t Players = 1, Limit = 2, StakeKind = 0;
  int32_t Stake = 0;
};
// The 14-byte room record.
std::string RaceRoom(const RaceRoomFields& F);
// Message 172 sub-code 23 with its count and rooms.
std::string RaceRoomsPayload(const std::vector<RaceRoomFields>& Rooms);

struct RaceSeatFields {
  int32_t Player = 0;
  std::string SharkName;  // GBK
  uint16_t Wins = 0, Losses = 0;
  uint8_t Ready = 0;
};
// The 144-byte table record (seats beyond the given ones are empty), with
// the room's stake kind and stake.
std::string RaceTable(uint16_t Room, const std::vector<RaceSeatFields>& Seats, uint8_t StakeKind = 0,
                      int32_t Stake = 0);

// The shark race's messages 172 (sub-code first): 28 sets up the runners
// after the three leg backgrounds, 32 moves them, 33 ranks them.
struct RaceRunnerFields {
  uint8_t Lane = 1;
  int32_t Id = 0;
  uint8_t Colour = 1;
  double Speed = 0;
};
std::string RaceSetUpPayload(const std::vector<uint8_t>& Backs, const std::vector<RaceRunnerFields>& Runners);
struct RacePositionFields {
  int32_t Id = 0;
  double Speed = 0;
  uint8_t Leg = 1;
  uint16_t Distance = 0;
};
std::string RacePositionsPayload(const std::vector<RacePositionFields>& Positions);
struct RacePlaceFields {
  int32_t Id = 0;
  uint16_t Wins = 0, Losses = 0;
};
std::string RaceResultPayload(const std::vector<RacePlaceFields>& Places);

}  // namespace vdtest
