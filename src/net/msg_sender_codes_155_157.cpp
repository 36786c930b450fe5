// Requests 155 to 157: contests, races and duels (155), ships and the sea
// (156), and the house with its storage boxes and book shelves (157). The
// route-race sub-codes 43 to 45 of 155 go with the walk request.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

constexpr uint8_t kContest = 155;
constexpr uint8_t kSea = 156;
constexpr uint8_t kHouse = 157;

}  // namespace

// -- Contests ---------------------------------------------------------------------

void Tvr_MsgSender::SendContestCommand(int32_t subCode, const std::string& text) {
  Queue(Head(kContest, subCode) + text);
}

// -- Sea --------------------------------------------------------------------------

void Tvr_MsgSender::SendSeaCommand(int32_t subCode, const std::string& text) {
  std::string request;
  if (subCode >= 1 && subCode <= 70) request = Head(kSea, subCode) + text;
  // An empty request is refused by the send entry with its range error; the
  // pending scene effect then stays queued.
  Queue(request);
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (world.PopPendingSceneEffect) world.PopPendingSceneEffect();
}

// -- House, storage boxes and book shelves ------------------------------------------

void Tvr_MsgSender::SendHouseArrange(int32_t kind) {
  std::string request;
  if (kind == 1 || kind == 4) request = Head(kHouse, kind);
  Queue(request);
}

void Tvr_MsgSender::SendCmd157(int32_t subCode, const std::string& text) {
  Queue(Head(kHouse, subCode) + text);
}

void Tvr_MsgSender::SendCmd157_v2(int32_t subCode) {
  Queue(Head(kHouse, subCode));
}

void Tvr_MsgSender::SendHomeCommand(int32_t subCode, int32_t value) {
  std::string request = Head(kHouse, subCode);
  request.push_back(Byte(value));
  Queue(request);
}

void Tvr_MsgSender::SendCmd157_v3(int32_t subCode, int32_t boxNumber, int32_t itemId, int32_t count, int32_t itemByte) {
  std::string request = Head(kHouse, subCode);
  request.push_back(Byte(boxNumber));
  request += PackWord(itemId);
  request += PackWord(count);
  request.push_back(Byte(itemByte));
  Queue(request);
}

void Tvr_MsgSender::SendCmd157_v4(int32_t subCode, int32_t value) {
  std::string request = Head(kHouse, subCode);
  request.push_back(Byte(value));
  Queue(request);
}

// The own plot's action menu and input window build their texts themselves,
// sub-code first; the six operations are one and the same request.
void Tvr_MsgSender::SendCmd157_v5(const std::string& text) {
  Queue(std::string(1, static_cast<char>(kHouse)) + text);
}

void Tvr_MsgSender::SendCmd157_v6(const std::string& text) {
  SendCmd157_v5(text);
}

void Tvr_MsgSender::SendCmd157_v7(const std::string& text) {
  SendCmd157_v5(text);
}

void Tvr_MsgSender::SendCmd157_v8(const std::string& text) {
  SendCmd157_v5(text);
}

void Tvr_MsgSender::SendCmd157_v9(const std::string& text) {
  SendCmd157_v5(text);
}

void Tvr_MsgSender::SendCmd157_v10(const std::string& text) {
  SendCmd157_v5(text);
}
