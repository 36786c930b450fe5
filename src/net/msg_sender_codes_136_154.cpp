// Requests 136 to 148 and 154: organisation diplomacy and its answers, the
// marriage family, the jail list, the officers' command, the area item with
// the men around, two NPC actions picked with the cursor, the appearance
// change, organisation bids, and the two families whose kind chooses the
// fields (147: headquarters and zone stores; 148: events and activities).
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/range_error.h"

using reqfield::Byte;
using reqfield::Head;
using reqfield::kFirstPlayerId;

namespace {

// Organisation bids name one of the ten organisation slots.
constexpr int32_t kLastOrgSlot = 9;

}  // namespace

// -- Organisation diplomacy ---------------------------------------------------------

void Tvr_MsgSender::SendCmd136(int32_t kind, const std::string& orgName) {
  Queue(Head(136, kind) + orgName);
}

void Tvr_MsgSender::SendCmd137(int32_t kind, int32_t answer, const std::string& orgName) {
  std::string request = Head(137, kind);
  request.push_back(Byte(answer));
  Queue(request + orgName);
}

void Tvr_MsgSender::SendCmd140() {
  Queue(std::string(1, static_cast<char>(140)));
}

// -- Marriage and relations ---------------------------------------------------------

void Tvr_MsgSender::SendMarriageCommand(const std::string& text) {
  Queue(std::string(1, static_cast<char>(138)) + text);
}

void Tvr_MsgSender::SendCmd138_6(int32_t playerId) {
  Queue(Head(138, 6) + PackDWord(playerId));
}

void Tvr_MsgSender::SendMarriageItemUse(const TItemTriple& item) {
  Queue(Head(138, 10) + PackTriple(item));
}

void Tvr_MsgSender::SendCmd138_11(int32_t spouseId) {
  Queue(Head(138, 11) + PackDWord(spouseId));
}

void Tvr_MsgSender::SendCmd138_12(int32_t playerId, int32_t answer) {
  std::string request = Head(138, 12) + PackDWord(playerId);
  request.push_back(Byte(answer));
  Queue(request);
}

void Tvr_MsgSender::SendCmd138(int32_t subCode, const std::string& text) {
  Queue(Head(138, subCode) + text);
}

void Tvr_MsgSender::SendCmd138_14(int32_t playerId) {
  if (playerId == vd::OwnManId()) return;
  Queue(Head(138, 14) + PackDWord(playerId));
}

// -- Jail list ----------------------------------------------------------------------

namespace {

// The jail list's number as the requests carry it: 16 bits, so the -1 of a
// sect without a jail goes out as 0xFFFF; any other number outside 0..65535
// is a range error.
std::string PackListNumber(int32_t listNumber) {
  return listNumber == -1 ? PackWordLE(0xFFFF) : Tvr_MsgSender::PackWord(listNumber);
}

}  // namespace

void Tvr_MsgSender::SendOpenPureList(int32_t listNumber) {
  Queue(Head(139, 1) + PackListNumber(listNumber));
}

void Tvr_MsgSender::SendCmd139_2(int32_t listNumber, int32_t playerId) {
  Queue(Head(139, 2) + PackListNumber(listNumber) + PackDWord(playerId));
}

void Tvr_MsgSender::SendCmd139_3(int32_t playerId) {
  Queue(Head(139, 3) + PackDWord(playerId));
}

// -- Area item and NPC actions -------------------------------------------------------

void Tvr_MsgSender::SendCmd142(int32_t subCode, int32_t ownX, int32_t ownY, const TItemTriple& item, int32_t variant,
                               int32_t effect, int32_t count, std::span<const int32_t> manIds,
                               const std::string& text) {
  vd::CheckIndex(count, 0, static_cast<int64_t>(manIds.size()));
  std::string request = Head(142, subCode) + PackTriple(item) + PackDWord(ownX) + PackDWord(ownY);
  request.push_back(Byte(variant));
  request.push_back(Byte(effect));
  std::string men(1, Byte(count));
  for (int32_t id : manIds.first(static_cast<size_t>(count))) men += PackDWord(id);
  AppendCheck(request);
  Queue(request + men + text);
}

void Tvr_MsgSender::SendCmd143(int32_t npcId) {
  if (npcId >= kFirstPlayerId) return;
  Queue(std::string(1, static_cast<char>(143)) + PackDWord(npcId));
}

void Tvr_MsgSender::SendCmd154(int32_t npcId) {
  if (npcId >= kFirstPlayerId) return;
  Queue(std::string(1, static_cast<char>(154)) + PackDWord(npcId));
}

// -- Appearance and bids -------------------------------------------------------------

void Tvr_MsgSender::SendAppearanceChange(int32_t look, int32_t variant, int32_t mode) {
  std::string request = Head(145, look);
  request.push_back(Byte(variant));
  request += PackDWord(NextSerial());
  AppendCheck(request);
  if (mode >= 1 && mode <= 3) request.push_back(Byte(mode));
  Queue(request);
}

void Tvr_MsgSender::SendBid(int32_t kind, int32_t value, int64_t amount) {
  std::string request;
  if (kind == 1) {
    request = Head(146, 1);
    request.push_back(Byte(value));
  } else if (kind == 2) {
    vd::CheckIndex(value, 0, kLastOrgSlot);
    // Only a real bid goes out; the amount travels as 64 bits.
    if (amount <= 0) return;
    request = Head(146, 2);
    request.push_back(Byte(value));
    request += PackInt64LE(amount);
  }
  Queue(request);  // other kinds: an empty request, refused by the send entry
}

// -- Headquarters and zone stores (147) ----------------------------------------------

void Tvr_MsgSender::SendCommand147(int32_t kind, int32_t value, const std::string& text) {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  std::string request = Head(147, kind);
  switch (kind) {
    case 2:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
      request += text;
      break;
    case 3:
      request += PackWord(value);
      request += PackDWord(NextSerial());
      AppendCheck(request);
      break;
    case 4:
    case 6:
      request += PackWord(value);
      break;
    case 5:
    case 8:
      request += PackWord(value) + text;
      break;
    case 11:
    case 12:
      request.push_back(world.FacilityInUse && world.FacilityInUse() ? 0 : 1);
      request += text;
      break;
    default:  // 0, 1, 7 and 16 and above: the kind alone
      break;
  }
  Queue(request);
  // Starting (0) or stopping (1) a headquarters facility.
  if (kind == 9 && text.size() == 1 && world.SetFacilityInUse) {
    if (text[0] == 0) world.SetFacilityInUse(true);
    if (text[0] == 1) world.SetFacilityInUse(false);
  }
}

// -- Events and activities (148) -----------------------------------------------------

void Tvr_MsgSender::SendCommand148(int32_t kind, int32_t value, int32_t extraByte, const std::string& text) {
  std::string request;
  switch (kind) {
    case 1:
    case 3:
    case 12:
    case 23:
      request = Head(148, kind) + PackDWord(value);
      break;
    case 2:
      request = Head(148, kind) + PackDWord(value);
      request.push_back(Byte(extraByte));
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 13:
    case 19:
    case 20:
    case 21:
    case 22:
      request = Head(148, kind);
      break;
    case 10:
    case 15:
      request = Head(148, kind);
      request.push_back(Byte(extraByte));
      break;
    case 14:
    case 17:
    case 18:
      request = Head(148, kind) + text;
      break;
    case 16:
      request = Head(148, kind);
      request.push_back(Byte(extraByte));
      request += text;
      break;
    default:  // 0 and 24..255: an empty request, refused by the send entry
      break;
  }
  Queue(request);
}
