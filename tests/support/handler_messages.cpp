/*
 * Produces server messages as code and payload pairs, and the payloads of battle entry and map
 * change. The list functions combine these payloads with those of the login and man record
 * builders, keeping valid, refused and malformed cases side by side. DispatchInput then flattens
 * such a list into one byte string. Nothing is sent here and no state is kept between calls.
 */
#include "support/handler_messages.h"

#include <array>

#include "net/protocol_profile.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"

namespace vdtest {

std::vector<ServerMessage> LoginAndWorldMessages() {
  const std::string seed = Bytes({5, 6, 7, 8});
  constexpr std::array<uint8_t, 7> kValues = {21, 22, 23, 24, 25, 26, 27};
  std::vector<ServerMessage> out;
  for (uint8_t reason : {1, 7, 11, 50, 51, 52, 99}) out.push_back({1, RefusedLogin(reason)});
  out.push_back({1, Bytes({1, 2, 3})});
  out.push_back({1, AcceptedLogin(seed, LoginForCreation(protocol::kLoginMarkerPasswordThenCreate, kValues, 77, 3))});
  out.push_back({1, AcceptedLogin(seed, LoginForCreation(protocol::kLoginMarkerCreate, kValues, 77))});
  out.push_back({1, AcceptedLogin(seed, LoginForEntry(protocol::kLoginMarkerPasswordThenEnter, "t", kValues, 77, 2))});
  out.push_back({1, AcceptedLogin(seed, LoginForEntry("Hero", "login", kValues, 4711, 9))});
  // Each result is a payload of a single byte, 0 to 5.
  for (uint8_t result = 0; result <= 5; ++result) out.push_back({22, std::string(1, static_cast<char>(result))});
  out.push_back({37, Bytes({0})});
  out.push_back({37, Bytes({1})});
  out.push_back({54, Bytes({1})});
  out.push_back({54, Bytes({2})});
  out.push_back({146, PayloadBuilder().Byte(0).Int(1500).String16("CARD0001")});
  out.push_back({146, PayloadBuilder().Byte(3).Int(0).String16("")});
  out.push_back({148, PayloadBuilder().Int(40).Byte(1)});
  out.push_back({148, PayloadBuilder().Int(40).Byte(0)});
  out.push_back({255, std::string(10, 'x')});
  out.push_back({3, "any"});
  // The own man on map 1000 (the demo's outdoor map), no bag entries, nine
  // empty equipment entries, then a short rest of the character body.
  BasicManInfo own;
  own.id = 42;
  own.name = "Hero";
  own.map = 1000;
  own.x = 100;
  own.y = 120;
  // 2 bytes for the empty bag, 9 * 5 for the equipment and 16 for the rest: 63 zero bytes.
  const std::string fullState = PayloadBuilder().Word(0).Fill(45, 0).Fill(16, 0);
  out.push_back({30, EnterWorldPayload(34567, fullState, BasicManInfoBytes(own))});
  // The same man record as in the message before, here followed by 16 zero bytes.
  out.push_back({159, BasicManInfoBytes(own) + std::string(16, '\0')});
  return out;
}

std::string BattleEntryPayload(uint8_t Kind, int32_t Scene, uint16_t Event, int32_t Value, uint8_t CampMode,
                               uint8_t Mode, uint8_t Host) {
  // The fields go out in wire order, which differs from the parameter order: Host is byte 6, Kind
  // 9, CampMode 10, Mode 11, Scene 12 to 15, Value 16 to 19 and Event 20 to 21. With the closing
  // zero word the payload has 24 bytes.
  return PayloadBuilder()
      .Word(7)
      .Int(900)
      .Byte(Host)
      .Byte(0)
      .Byte(0)
      .Byte(Kind)
      .Byte(CampMode)
      .Byte(Mode)
      .Int(Scene)
      .Int(Value)
      .Word(Event)
      .Word(0)
      .Bytes();
}

std::string MapChangePayload(uint16_t Map, uint16_t X, uint16_t Y, uint8_t Dir) {
  return PayloadBuilder().Word(Map).Word(X).Word(Y).Byte(Dir);
}

std::vector<ServerMessage> MapChangeMessages() {
  std::vector<ServerMessage> out;
  out.push_back({8, MapChangePayload(1000, 3000, 2000, 4)});
  out.push_back({8, MapChangePayload(1000, 100, 120, 0)});
  out.push_back({8, MapChangePayload(1802, 10, 100, 7)});
  out.push_back({8, MapChangePayload(23001, 200, 200, 2)});
  out.push_back({8, MapChangePayload(9602, 200, 200, 3)});
  out.push_back({8, MapChangePayload(17050, 300, 300, 4)});
  out.push_back({8, MapChangePayload(17001, 300, 300, 4)});
  out.push_back({8, MapChangePayload(66, 300, 300, 6)});
  out.push_back({8, MapChangePayload(9850, 400, 400, 1)});
  // The largest value 16 bits can hold, for the map and both coordinates.
  out.push_back({8, MapChangePayload(65535, 65535, 65535, 5)});
  // Facing 8 is one past the highest facing used above, 7.
  out.push_back({8, MapChangePayload(1000, 100, 120, 8)});
  // A full payload has 7 bytes; cutting it to 6 removes just the facing.
  out.push_back({8, MapChangePayload(1000, 100, 120, 0).substr(0, 6)});
  return out;
}

std::string DispatchInput(const std::vector<ServerMessage>& Messages) {
  std::string out;
  for (const ServerMessage& m : Messages) {
    // The length in front lets a payload contain any byte value without a separator. A map change
    // becomes 12 bytes: 8, then 7 as four bytes, then the 7 payload bytes.
    out.push_back(static_cast<char>(m.code));
    out += PayloadBuilder().DWord(static_cast<uint32_t>(m.payload.size())).Raw(m.payload).Bytes();
  }
  return out;
}

}  // namespace vdtest
