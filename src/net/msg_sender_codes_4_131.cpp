// Requests 4/255 to 131: the group talk to marked friends, organisation
// letters, dissolving and merging, mail, rest and two fishing items, the two
// map-event requests that carry a sum of their body, the data-file checksum
// report, the world map, points and monthly fee, flowers, and the encounters
// with roaming creatures.
#include <algorithm>

#include "base/settings.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/protocol_profile.h"
#include "net/request_world.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {

// At most this many friends are addressed by one group line (a count byte).
constexpr size_t kMaxTalkFriends = 255;

uint16_t OwnMap() {
  return vd::AskOwn().Map;
}

// The ids of the known friends whose group mark chooses them for talk, the
// first ones of the list when more are marked.
std::vector<int32_t> MarkedFriendIds() {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (!world.TalkFriendIds) return {};
  std::vector<int32_t> ids = world.TalkFriendIds();
  ids.resize(std::min(ids.size(), kMaxTalkFriends));
  return ids;
}

// Sum of the body bytes taken as unsigned values, wrapping at 32 bits.
uint32_t BodySum(const std::string& body) {
  uint32_t sum = 0;
  for (char c : body) sum += static_cast<uint8_t>(c);
  return sum;
}

// 107 and 111: code, body sum, body. The check byte stands inside the body
// after the event index; tail is what follows it.
std::string MapEventRequest(uint8_t code, int32_t serial, const std::string& index, const std::string& tail) {
  std::string body = Tvr_MsgSender::PackWord(OwnMap()) + Tvr_MsgSender::PackDWord(serial) + index;
  body.push_back(static_cast<char>(protocol::MapEventCheckByte(code, body)));
  body += tail;
  return std::string(1, static_cast<char>(code)) + DWordToLEStr(BodySum(body)) + body;
}

// 130 and 131: the first count creature ids, 16 bits each.
std::string CreatureList(uint8_t code, int32_t count, std::span<const int32_t> creatureIds) {
  vd::CheckIndex(count, 0, static_cast<int64_t>(creatureIds.size()));
  std::string request(1, static_cast<char>(code));
  for (int32_t id : creatureIds.first(static_cast<size_t>(count))) request += Tvr_MsgSender::PackWord(id);
  return request;
}

}  // namespace

// -- Friends, organisations and mail ----------------------------------------------

void Tvr_MsgSender::SendFriendsTalk(const std::string& text) {
  std::vector<int32_t> ids = MarkedFriendIds();
  if (ids.empty()) return;
  std::string request{4, static_cast<char>(255), Byte(static_cast<int32_t>(ids.size()))};
  for (int32_t id : ids) request += PackDWord(id);
  request += ChatLinkBlock();
  request += text;
  Queue(request);
}

void Tvr_MsgSender::SendCmd79_2(const std::string& password) {
  reqfield::SecretRequest request({79, 2}, 2 + password.size());
  request.Append(password);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendOrgMerge(int32_t kind, const std::string& text, int32_t orgId) {
  std::string request;
  try {
    switch (kind) {
      case 4:
        request = std::string{79, 4} + text;
        break;
      case 5:  // the text is the organisation's password
        request = std::string{79, 5} + PackDWord(orgId) + text;
        break;
      case 6:
        request = std::string{79, 6} + PackDWord(orgId);
        break;
      default:
        break;  // an empty request, which the send entry refuses
    }
    Queue(request);
  } catch (...) {
    SecureClear(request);
    throw;
  }
  SecureClear(request);
}

void Tvr_MsgSender::SendOrgCommand7() {
  Queue(std::string{79, 7});
}

void Tvr_MsgSender::SendCmd84() {
  Queue(std::string(1, 84));
}

void Tvr_MsgSender::SendCmd85(const std::string& mail) {
  Queue(std::string(1, 85) + mail);
}

// -- Rest and the fishing items -----------------------------------------------------

void Tvr_MsgSender::SendRequest87Sub3() {
  std::string request = std::string{87, 3} + PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd87_4() {
  std::string request = std::string{87, 4} + PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendRequest87Sub5() {
  std::string request = std::string{87, 5} + PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendRequest87Sub6() {
  std::string request = std::string{87, 6} + PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

// -- Map events ---------------------------------------------------------------------

void Tvr_MsgSender::SendCmd107(int32_t eventIndex, std::span<const int32_t> values, std::span<const int32_t> effectIds,
                               int64_t amount) {
  // Every field is checked before the serial is taken.
  std::string index = PackWord(eventIndex);
  std::string tail = PackFlaggedDWordLE(amount);
  tail.push_back(Byte(vd::Narrow<int32_t>(values.size())));
  for (int32_t v : values) tail += PackWord(v);
  for (int32_t id : effectIds) tail += PackWord(id);
  Queue(MapEventRequest(107, NextSerial(), index, tail));
}

void Tvr_MsgSender::SendCmd111(int32_t eventIndex, int32_t effectId) {
  std::string index = PackWord(eventIndex);
  std::string tail = PackWord(effectId);
  Queue(MapEventRequest(111, NextSerial(), index, tail));
}

// -- Checksums, world map, points, flowers and creatures ---------------------------

void Tvr_MsgSender::SendCommand116(int32_t mode, const std::string& checksums) {
  Queue(std::string{116, Byte(mode)} + checksums);
}

void Tvr_MsgSender::SendCmd122() {
  Queue(std::string(1, 122));
}

void Tvr_MsgSender::SendPointsCommand(int32_t kind) {
  Queue(std::string{127, Byte(kind)});
}

void Tvr_MsgSender::SendCmd127(const std::string& text) {
  Queue(std::string(1, 127) + text);
}

void Tvr_MsgSender::SendCmd128(int32_t flowerItemId, int32_t receiverId) {
  std::string request = std::string(1, static_cast<char>(128)) + PackWord(flowerItemId) + PackWord(0);
  request.push_back(static_cast<char>(200));
  request += PackDWord(receiverId);
  Queue(request);
}

void Tvr_MsgSender::SendCmd130(int32_t count, std::span<const int32_t> creatureIds) {
  Queue(CreatureList(130, count, creatureIds));
}

void Tvr_MsgSender::SendCmd131(int32_t count, std::span<const int32_t> creatureIds) {
  Queue(CreatureList(131, count, creatureIds));
}
