// Requests between the own character and other players: parties, gangs and
// organisations, looking at men, combination partners and the actions shown
// to the players around. The windows turn typed names into ids first.
#include <algorithm>

#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "platform/range_error.h"

using reqfield::Byte;
using reqfield::kFirstPlayerId;

namespace {

// Code and one 32-bit id.
std::string IdRequest(uint8_t code, int32_t id) {
  // The code byte stays in front, so callers that need more fields append them behind the id.
  return std::string(1, static_cast<char>(code)) + Tvr_MsgSender::PackDWord(id);
}

// Organisation names are stored in 16 bytes by the server.
constexpr size_t kOrgNameMax = 16;
// Ids the server keeps for its own characters: never invited to a party.
constexpr int32_t kReservedFirst = 100;
// Both ends belong to the range: SendCmd44 drops 100 and 400 without a notice, while 99 and 401 go
// out.
constexpr int32_t kReservedLast = 400;
// A view never lists more viewers than one count byte can hold.
constexpr size_t kMaxViewers = 255;

}  // namespace

// The viewer ids carry no count and run to the end of the request, so the action byte has to come
// before them. With 300 viewers the first 255 are sent and the rest are dropped.
void Tvr_MsgSender::SendCommandAction(int32_t targetId, int32_t action, std::span<const int32_t> viewerIds) {
  std::string request = IdRequest(17, targetId);
  request.push_back(Byte(action));
  // The minimum is needed because first() must not be asked for more elements than the span holds.
  for (int32_t id : viewerIds.first(std::min(viewerIds.size(), kMaxViewers))) request += PackDWord(id);
  Queue(request);
}

void Tvr_MsgSender::SendCmd37(int32_t playerId) {
  Queue(IdRequest(37, playerId));
}

void Tvr_MsgSender::SendCmd38(const std::string& teamName) {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  // An unset hook counts as not riding, and the request goes out.
  if (world.RidingPublicCart && world.RidingPublicCart()) return;
  // Parentheses matter here: they give one character of value 38, while braces would give the two
  // bytes 1 and 38. The name has no length in front and so must stay the last field.
  Queue(std::string(1, 38) + teamName);
}

void Tvr_MsgSender::SendCmd39() {
  Queue(std::string(1, 39));
}

void Tvr_MsgSender::SendCmd40(int32_t memberId) {
  Queue(IdRequest(40, memberId));
}

void Tvr_MsgSender::SendLeaveTeam() {
  Queue(std::string(1, 41));
}

void Tvr_MsgSender::SendCmd44(int32_t playerId) {
  if (playerId >= kReservedFirst && playerId <= kReservedLast) return;
  Queue(IdRequest(44, playerId));
}

void Tvr_MsgSender::SendTeamInviteReply(int32_t answer, int32_t inviterId) {
  std::string request{45, Byte(answer)};
  request += PackDWord(inviterId);
  Queue(request);
}

void Tvr_MsgSender::SendCmd68(int32_t playerId) {
  Queue(IdRequest(68, playerId));
}

// An empty name is answered with a notice, a too long one is dropped silently. The limit counts
// bytes, so a name in double-byte characters reaches it at eight.
void Tvr_MsgSender::SendCmd69(const std::string& orgName) {
  if (orgName.empty()) {
    vd::RaiseNotice(GBK("组织名字不能空白"), 0);
    return;
  }
  if (orgName.size() > kOrgNameMax) return;
  Queue(std::string(1, 69) + orgName);
}

void Tvr_MsgSender::SendCmd70(const std::string& rules) {
  Queue(std::string(1, 70) + rules);
}

void Tvr_MsgSender::SendCmd71(int32_t playerId) {
  // The notice replaces the request when the player picks himself.
  if (playerId == vd::OwnManId()) {
    vd::RaiseNotice(GBK("你已经是帮主了"), 0);
    return;
  }
  Queue(IdRequest(71, playerId));
}

void Tvr_MsgSender::SendCmd72(int32_t memberId, int32_t rank, const std::string& memberName) {
  std::string request = IdRequest(72, memberId);
  request.push_back(Byte(rank));
  // Id 0 means the member is known by name, so the name follows as the last field; with a real id
  // it is left out. SendExpelGangMember keeps the same rule.
  if (memberId == 0) request += memberName;
  Queue(request);
}

// Code 73 covers two requests with the same amount field; the second byte, 1 here and 2 in
// SendCmd73_v2, tells them apart.
void Tvr_MsgSender::SendCmd73(int32_t amount) {
  Queue(std::string{73, 1} + PackDWord(amount));
}

void Tvr_MsgSender::SendCmd73_v2(int32_t amount) {
  Queue(std::string{73, 2} + PackDWord(amount));
}

void Tvr_MsgSender::SendCmd77(int32_t memberId, const std::string& title) {
  Queue(IdRequest(77, memberId) + title);
}

void Tvr_MsgSender::SendCmd78(int32_t playerId) {
  Queue(IdRequest(78, playerId));
  // Raised as soon as the request is queued, without waiting for an answer.
  vd::RaiseNotice(GBK("招收讯息已送出"), 0);
}

void Tvr_MsgSender::SendCmd79(int32_t answer, int32_t inviterId) {
  std::string request{79, Byte(answer)};
  request += PackDWord(inviterId);
  Queue(request);
}

void Tvr_MsgSender::SendExpelGangMember(int32_t memberId, const std::string& memberName) {
  std::string request = IdRequest(80, memberId);
  if (memberId == 0) request += memberName;
  Queue(request);
}

void Tvr_MsgSender::SendGangQuery(int32_t kind) {
  Queue(std::string{81, Byte(kind)});
}

void Tvr_MsgSender::SendCmd82(int32_t value) {
  Queue(std::string{82, Byte(value)});
}

void Tvr_MsgSender::SendCmd102(int32_t id, bool npc) {
  // An npc id is shifted by kNpcLookBase, so the one id field serves npcs as well as other ids.
  if (npc) id = kNpcLookBase + vd::Narrow<uint16_t>(id);
  Queue(IdRequest(102, id));
}

void Tvr_MsgSender::SendCmd104(int32_t creatureId) {
  // Ids from kFirstPlayerId upwards are dropped silently.
  if (creatureId >= kFirstPlayerId) return;
  Queue(IdRequest(104, creatureId));
}

void Tvr_MsgSender::SendCmd117(int32_t playerId) {
  Queue(IdRequest(117, playerId));
}

void Tvr_MsgSender::SendCmd144(int32_t playerId) {
  // The cast is needed because 144 does not fit a signed char, and a brace list rejects a
  // narrowing constant.
  Queue(std::string{static_cast<char>(144), 1} + PackDWord(playerId));
}

// The inviter id comes before the answer, the reverse of SendTeamInviteReply and SendCmd79.
void Tvr_MsgSender::SendCmd144_v2(int32_t inviterId, int32_t answer) {
  std::string request = std::string{static_cast<char>(144), 2} + PackDWord(inviterId);
  request.push_back(Byte(answer));
  Queue(request);
}

void Tvr_MsgSender::SendCmd144_v3(int32_t value) {
  // The value takes the place of the sub-code that is 1 or 2 in the other two requests with code
  // 144.
  Queue(std::string{static_cast<char>(144), Byte(value)});
}
