// Scene, group, work and client-state requests: formation moves of the own
// group, busy and free reports, ranking boards, the inn, gathering work, the
// re-entry of a scene and the result of a stage mini-game.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {

// Applies to all requests that carry member entries, since they share MemberEntries.
constexpr size_t kMaxGroupMembers = 6;

// Member id, x and y of each member, in the caller's order.
std::string MemberEntries(std::span<const TGroupMember> members) {
  // Throws before the caller has queued anything, so an oversized group sends no partial request.
  // An empty group is allowed and gives no entries.
  if (members.size() > kMaxGroupMembers) throw vd::RangeError("too many group members");
  std::string entries;
  // One entry is a dword and two words, 4 + 2 + 2 = 8 bytes, so six members take 48. No count is
  // written, which is why the callers put the entries at the very end.
  for (const TGroupMember& m : members)
    entries += Tvr_MsgSender::PackDWord(m.Id) + Tvr_MsgSender::PackWord(m.X) + Tvr_MsgSender::PackWord(m.Y);
  return entries;
}

}  // namespace

void Tvr_MsgSender::SendCmd7_2(int32_t x, int32_t y, int32_t direction, std::span<const TGroupMember> members) {
  std::string request{7, 2};
  request += PackWord(x) + PackWord(y);
  request.push_back(Byte(direction));
  request += MemberEntries(members);
  Queue(request);
}

void Tvr_MsgSender::SendGroupCommand(int32_t command) {
  Queue(std::string{18, Byte(command)});
}

// Gives the same bytes as SendClientState with kind 5.
void Tvr_MsgSender::SendBusyFlag(int32_t value) {
  Queue(std::string{36, 5, Byte(value)});
}

// The last byte tells the two reports apart: 1 for free here, 2 for busy in SendStateBusy.
void Tvr_MsgSender::SendStateFree(int32_t kind) {
  Queue(std::string{36, Byte(kind), 1});
}

void Tvr_MsgSender::SendStateBusy(int32_t kind) {
  Queue(std::string{36, Byte(kind), 2});
}

void Tvr_MsgSender::SendClientState(int32_t kind, int32_t value) {
  Queue(std::string{36, Byte(kind), Byte(value)});
}

void Tvr_MsgSender::SendCmd46(std::span<const TGroupMember> members) {
  Queue(std::string(1, 46) + MemberEntries(members));
}

// Layout: code, serial, map number, direction, check, member entries. SendCmd47 and SendCmd47_v2
// both end here with code 47 and differ in nothing but their callers.
void Tvr_MsgSender::SendGroupMove(uint8_t code, int32_t mapNumber, int32_t direction,
                                  std::span<const TGroupMember> members) {
  std::string fields = PackWord(mapNumber);
  fields.push_back(Byte(direction));
  // Built before the serial is drawn, so that a group that is too large throws without using up a
  // serial number.
  std::string entries = MemberEntries(members);
  std::string request(1, static_cast<char>(code));
  request += PackDWord(NextSerial());
  request += fields;
  // The check is appended before the entries and therefore cannot take them in. Moving this line
  // below them would change both the layout and the value.
  AppendCheck(request);
  request += entries;
  Queue(request);
}

void Tvr_MsgSender::SendCmd47(int32_t mapNumber, int32_t direction, std::span<const TGroupMember> members) {
  SendGroupMove(47, mapNumber, direction, members);
}

// The same request after the leader re-enters a scene; only the formation the
// caller used for the places differs.
void Tvr_MsgSender::SendCmd47_v2(int32_t mapNumber, int32_t direction, std::span<const TGroupMember> members) {
  SendGroupMove(47, mapNumber, direction, members);
}

// Same bytes as SendBillboardQuery with board kind 1.
void Tvr_MsgSender::SendCmd86_1() {
  Queue(std::string{86, 1});
}

void Tvr_MsgSender::SendBillboardQuery(int32_t boardKind) {
  Queue(std::string{86, Byte(boardKind)});
}

void Tvr_MsgSender::SendCmd87_1() {
  std::string request{87, 1};
  // With no other fields, the serial follows the two fixed bytes directly and the check closes the
  // request. SendCmd87_2 differs in the second byte alone.
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd87_2() {
  std::string request{87, 2};
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd90(int32_t workKind, int32_t byte1, int32_t workSlot, int32_t value1, int32_t value2,
                              int32_t byte2) {
  // The fields are packed first and the serial is drawn afterwards, as in SendGroupMove; a failed
  // conversion then costs no serial. In the request itself the serial stands before the fields.
  std::string fields{Byte(workKind), Byte(byte1), Byte(workSlot)};
  fields += PackWord(value1) + PackWord(value2);
  fields.push_back(Byte(byte2));
  std::string request(1, 90);
  request += PackDWord(NextSerial());
  request += fields;
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd91(int32_t slot, int32_t value) {
  // Carries neither serial nor check, unlike the requests 90 and 92 around it.
  Queue(std::string{91, Byte(slot)} + PackWord(value));
}

void Tvr_MsgSender::SendCmd92(int32_t slot, int32_t valueByte, int32_t value1, int32_t value2, int32_t byte1) {
  std::string fields{Byte(slot), Byte(valueByte)};
  fields += PackWord(value1) + PackWord(value2);
  fields.push_back(Byte(byte1));
  // Same frame as SendCmd90: code, serial, fields, check.
  std::string request(1, 92);
  request += PackDWord(NextSerial());
  request += fields;
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd93(int32_t mapNumber, int32_t x, int32_t y, int32_t direction) {
  std::string request(1, 93);
  request += PackWord(mapNumber) + PackWord(x) + PackWord(y);
  request.push_back(Byte(direction));
  // The serial stands behind the fields here, not right after the code as in requests 90, 92 and
  // 110.
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd110(int32_t value1, int32_t value2) {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  // A mini-game result never counts while a battle runs.
  if (world.BattleRunning && world.BattleRunning()) return;
  // Both tests run before NextSerial, so a dropped result uses up no serial number. A hook that is
  // not set does not block the request.
  if (world.InBattlefieldScene && world.InBattlefieldScene()) return;
  std::string fields{Byte(value1), Byte(value2)};
  std::string request(1, 110);
  request += PackDWord(NextSerial());
  request += fields;
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd133() {
  Queue(std::string(1, static_cast<char>(133)));
}
