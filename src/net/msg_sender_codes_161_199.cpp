// Requests 161 to 199 and the mail lists: player-founded sects (161), the
// lottery of collected characters and the number lottery (162), personal
// settings and item requests (163), children (164), the ship conversion
// (165), sea zones (166), the special mail and customer-service talk (199),
// the mail lists (49, 170), and requests assembled by their callers.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

constexpr uint8_t kSect = 161;
constexpr uint8_t kLottery = 162;
constexpr uint8_t kPersonal = 163;
constexpr uint8_t kChild = 164;
constexpr uint8_t kShipConversion = 165;
constexpr uint8_t kSeaZone = 166;
constexpr uint8_t kService = 199;

std::string Lottery(uint8_t subCode) {
  return Head({kLottery, subCode});
}

}  // namespace

// -- Sects ------------------------------------------------------------------------

void Tvr_MsgSender::SendSectCommand(int32_t subCode, const std::string& text) {
  std::string request;
  if (subCode >= 1 && subCode <= 40) request = Head(kSect, subCode) + text;
  Queue(request);
}

// -- Lotteries ----------------------------------------------------------------------

void Tvr_MsgSender::SendCmd162_1() {
  Queue(Lottery(1));
}

void Tvr_MsgSender::SendCmd162_2(const std::string& text) {
  Queue(Lottery(2) + text);
}

void Tvr_MsgSender::SendCmd162_3(int32_t characterNumber) {
  std::string request = Lottery(3);
  request.push_back(Byte(characterNumber));
  Queue(request);
}

void Tvr_MsgSender::SendCmd162(int32_t subCode) {
  Queue(Head(kLottery, subCode));
}

void Tvr_MsgSender::SendCmd162_5(int32_t value, int32_t kind) {
  std::string request = Lottery(5) + PackDWord(value);
  // Kind 0 is answered with 2 and kind 1 with 1; other kinds carry nothing.
  if (kind == 0) request.push_back(2);
  if (kind == 1) request.push_back(1);
  Queue(request);
}

void Tvr_MsgSender::SendCmd162_6(const std::string& text) {
  Queue(Lottery(6) + text);
}

void Tvr_MsgSender::SendCmd162_11(int32_t number) {
  Queue(Lottery(11) + PackDWord(number));
}

void Tvr_MsgSender::SendCmd162_21(const std::string& text) {
  Queue(Lottery(21) + text);
}

void Tvr_MsgSender::SendCmd162_22(int32_t count) {
  Queue(Lottery(22) + PackWord(count));
}

void Tvr_MsgSender::SendCmd162_23(const std::string& text) {
  Queue(Lottery(23) + text);
}

void Tvr_MsgSender::SendCmd162_24(const std::string& text) {
  Queue(Lottery(24) + text);
}

void Tvr_MsgSender::SendCmd162_25(const std::string& text) {
  Queue(Lottery(25) + text);
}

void Tvr_MsgSender::SendCmd162_26(int32_t period, int32_t value) {
  Queue(Lottery(26) + PackWord(period) + PackWord(value));
}

void Tvr_MsgSender::SendLotteryDrawQuery(int32_t period) {
  Queue(Lottery(27) + PackWord(period));
}

void Tvr_MsgSender::SendCmd162_29(int32_t period) {
  std::string field = PackWord(period);
  // The control bar keeps the period the gift window asked about.
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (world.KeepLotteryPeriod) world.KeepLotteryPeriod(static_cast<uint16_t>(period));
  Queue(Lottery(29) + field);
}

// -- Personal settings, children, ships and sea zones ---------------------------------

void Tvr_MsgSender::SendCommand163(int32_t subCode, const std::string& text) {
  if (subCode < 1 || subCode > 20) return Queue(std::string());
  // The protected action (sub-code 16) carries a password and the second
  // code; every sub-code is built the same way.
  reqfield::SecretRequest request(Head(kPersonal, subCode), 2 + text.size());
  request.Append(text);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendChildCommand(int32_t subCode, const std::string& text) {
  // The protected action (sub-code 5) carries a password and the second
  // code; every sub-code is built the same way.
  reqfield::SecretRequest request(Head(kChild, subCode), 2 + text.size());
  request.Append(text);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendCmd165(int32_t subCode, const std::string& text) {
  Queue(Head(kShipConversion, subCode) + text);
}

void Tvr_MsgSender::SendSeaZoneCommand(int32_t subCode, const std::string& text) {
  Queue(Head(kSeaZone, subCode) + text);
}

// -- Mail and customer service ----------------------------------------------------------

void Tvr_MsgSender::SendCmd199_3(const std::string& mailText) {
  Queue(Head({kService, 3}) + mailText);
}

void Tvr_MsgSender::SendServiceTalk(const std::string& text) {
  Queue(Head({kService, 4}) + text);
}

void Tvr_MsgSender::SendCmd49_170_v2(int32_t mailKind) {
  std::string request = Head({49, 170, 2});
  request.push_back(Byte(mailKind));
  Queue(request);
}

void Tvr_MsgSender::SendCmd49_170(int32_t list) {
  std::string request = Head({49, 170});
  request.push_back(Byte(list));
  Queue(request);
}

// -- Requests assembled by their callers ---------------------------------------------------

void Tvr_MsgSender::SendRaw(const std::string& request) {
  Queue(request);
}
