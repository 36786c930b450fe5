/*
 * Writes the fixed-layout records of the shark and race messages from plain field structs.
 * SharkRecord, RaceRoom and RaceTable return bare records, while the functions ending in Payload
 * begin with the sub-code byte, two of them wrapping a bare record. Names take a fixed slot, so
 * the fields after them keep their offsets whatever the text.
 */
#include "support/pell_payloads.h"

#include <algorithm>

#include "support/payload_builder.h"

namespace vdtest {

std::string SharkRecord(const SharkFields& F) {
  // A length byte and 16 zero-filled bytes; longer names are cut, and the length byte gives the
  // cut size.
  std::string name(17, '\0');
  const size_t n = std::min<size_t>(F.Name.size(), 16);
  name[0] = static_cast<char>(n);
  name.replace(1, n, F.Name.substr(0, n));
  PayloadBuilder b;
  b.Raw(name).Int(F.Id).Byte(F.Strength).Byte(F.Speed).Byte(F.Stamina).Byte(F.Burst).Byte(F.Satiety).Byte(F.Colour)
      .Word(F.Training).Byte(F.Points).Byte(F.ResetPills).Byte(F.RedistPills).Byte(F.TrainingsToday)
      .Byte(F.GamesToday);
  std::string out = b;
  // The fields above fill 17 + 4 + 6 + 2 + 5 = 34 bytes; the other 40 are zero.
  out.resize(74, '\0');
  return out;
}

std::string SharkRecordPayload(const SharkFields& F) { return std::string(1, 14) + SharkRecord(F); }

std::string RaceRoom(const RaceRoomFields& F) {
  return PayloadBuilder().Word(F.Room).Byte(F.Running).Int(F.Host).Byte(F.Players).Byte(F.Limit).Byte(F.StakeKind).Int(
      F.Stake);
}

std::string RaceRoomsPayload(const std::vector<RaceRoomFields>& Rooms) {
  PayloadBuilder b;
  b.Byte(23).Word(static_cast<uint16_t>(Rooms.size()));
  for (const RaceRoomFields& r : Rooms) b.Raw(RaceRoom(r));
  return b;
}

std::string RaceTable(uint16_t Room, const std::vector<RaceSeatFields>& Seats, uint8_t StakeKind, int32_t Stake) {
  PayloadBuilder b;
  b.Word(Room).Raw(std::string(6, '\0')).Byte(static_cast<uint8_t>(Seats.size())).Byte(StakeKind).Int(Stake);
  // Five seats are written however few are given. The 14-byte head and five seats of 26 bytes make
  // the 144.
  for (size_t s = 0; s < 5; ++s) {
    const RaceSeatFields seat = s < Seats.size() ? Seats[s] : RaceSeatFields{};
    std::string name(17, '\0');
    const size_t n = std::min<size_t>(seat.SharkName.size(), 16);
    name[0] = static_cast<char>(n);
    name.replace(1, n, seat.SharkName.substr(0, n));
    b.Int(seat.Player).Raw(name).Word(seat.Wins).Word(seat.Losses).Byte(seat.Ready);
  }
  return b;
}

std::string RaceSetUpPayload(const std::vector<uint8_t>& Backs, const std::vector<RaceRunnerFields>& Runners) {
  PayloadBuilder b;
  b.Byte(28);
  // Neither list has a count: three backgrounds put the first runner at offset 4, and each runner
  // takes 14 bytes.
  for (uint8_t back : Backs) b.Byte(back);
  for (const RaceRunnerFields& r : Runners) b.Byte(r.Lane).Int(r.Id).Byte(r.Colour).Double(r.Speed);
  return b;
}

std::string RacePositionsPayload(const std::vector<RacePositionFields>& Positions) {
  PayloadBuilder b;
  b.Byte(32);
  for (const RacePositionFields& p : Positions) b.Int(p.Id).Double(p.Speed).Byte(p.Leg).Word(p.Distance);
  return b;
}

std::string RaceResultPayload(const std::vector<RacePlaceFields>& Places) {
  PayloadBuilder b;
  b.Byte(33);
  for (const RacePlaceFields& p : Places) b.Int(p.Id).Word(p.Wins).Word(p.Losses);
  return b;
}

}  // namespace vdtest
