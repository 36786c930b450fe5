// Requests of the economic services: trade between two players, the money and
// item bank, the auction house, the escort agency and the post office, the
// mail list and the bounty board. The service windows hold the states; these
// operations write the bytes and keep the few guards that protect the
// player's money.
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/net_common_write.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {


// Game masters 351..360 may trade; the others of 71..400 may not.
bool MayTrade(int32_t ownId) {
  // Ids below 71 and above 400 are not restricted. At the edges, 350 and 361 are refused while 351
  // and 360 may trade.
  if (ownId >= 71 && ownId <= 350) return false;
  if (ownId >= 361 && ownId <= 400) return false;
  return true;
}

// An auction bid must beat the current price by more than this.
constexpr int64_t kMinBidStep = 100;

// Starts a trade request on the shared writer: 28, 1, sub-code.
void TradeHead(uint8_t subCode) {
  // The writer is shared, so whatever an earlier request left behind must be removed before the
  // head.
  NetWriter.Clear();
  NetWriter.WriteHeadByte(28);
  NetWriter.WriteByte(1);
  NetWriter.WriteByte(subCode);
}

}  // namespace

// Packs item id and value as words and the slot as one byte, 2 + 2 + 1 = 5 bytes. SendBankItem and
// SendCmd53 place it inside their requests.
std::string Tvr_MsgSender::PackTriple(const TItemTriple& item) {
  std::string s = PackWord(item.ItemId) + PackWord(item.Value);
  s.push_back(Byte(item.Slot));
  return s;
}

// -- Trade between players --------------------------------------------------------

void Tvr_MsgSender::SendTradeInvite(int32_t partnerId) {
  // The own id is tested, not the partner's, and a refusal gives no notice.
  if (!MayTrade(vd::AskOwn().Id)) return;
  TradeHead(1);
  NetWriter.WriteInt(partnerId);
  QueueWriter(false);
}

void Tvr_MsgSender::SendTradeItem(int32_t action, const TItemTriple& item) {
  // The item fields are converted before TradeHead clears the shared writer, so a failure in them
  // leaves the writer as it was.
  std::string itemBytes = PackWord(item.ItemId) + PackWord(item.Value);
  uint8_t slot = vd::Narrow<uint8_t>(item.Slot);
  TradeHead(3);
  NetWriter.WriteByte(vd::Narrow<uint8_t>(action));
  NetWriter.WriteString(itemBytes);
  NetWriter.WriteByte(slot);
  NetWriter.WriteByte(1);  // one item per request
  QueueWriter(false);
}

void Tvr_MsgSender::SendTradeMoney(int32_t money) {
  TradeHead(4);
  NetWriter.WriteInt(money);
  QueueWriter(false);
}

// -- Bank -------------------------------------------------------------------------

void Tvr_MsgSender::SendCmd33_v2(int32_t mode, int32_t amount) {
  // The usual order for the bank requests with a serial: fields first, then the serial, then the
  // check over what has been built so far.
  std::string request{33, Byte(mode)};
  request += PackDWord(amount);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd33(int32_t amount, const std::string& receiverName) {
  if (receiverName.empty()) {
    vd::RaiseNotice(GBK("姓名不可为空白"), 0);
    return;
  }
  // Sub-code 2 is fixed here, whereas SendCmd33_v2 takes the second byte from its caller.
  std::string request = std::string{33, 2} + PackDWord(amount);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  // The name follows the check, so the check does not take it in. It has no length in front and
  // must remain the last field.
  request += receiverName;
  Queue(request);
}

void Tvr_MsgSender::SendBankItem(int32_t mode, const TItemTriple& item, int32_t count) {
  std::string request{34, Byte(mode)};
  // The count is a separate word behind the five item bytes.
  request += PackTriple(item) + PackWord(count);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendOpenMoneyBank() {
  // Only the value 1 blocks the request; any other lock state lets it through.
  if (vd::AskOwn().MoneyLock == 1) {
    vd::RaiseNotice(GBK("钱装上锁，请开通手机锁"), 0);
    return;
  }
  Queue(std::string(1, 35));
}

void Tvr_MsgSender::SendBankOffer(const TItemTriple& item) {
  // All three values are converted before the shared writer is cleared, as in SendTradeItem.
  uint16_t id = vd::Narrow<uint16_t>(item.ItemId);
  uint16_t value = vd::Narrow<uint16_t>(item.Value);
  uint8_t slot = vd::Narrow<uint8_t>(item.Slot);
  NetWriter.Clear();
  NetWriter.WriteHeadByte(113);
  NetWriter.WriteWord(id);
  NetWriter.WriteWord(value);
  NetWriter.WriteByte(slot);
  QueueWriter(false);
}

// -- Auction ----------------------------------------------------------------------

void Tvr_MsgSender::SendCmd36_2() {
  // Two bytes in all; the state reports that also use code 36 carry a third.
  Queue(std::string{36, 2});
}

void Tvr_MsgSender::SendCmd52() {
  Queue(std::string(1, 52));
}

void Tvr_MsgSender::SendCmd53(int32_t channelByte, const TItemTriple& item, int32_t extraByte, int32_t price) {
  // Accepts prices from 1 up to one below kAuctionPriceLimit and drops the others silently.
  if (price <= 0 || price >= kAuctionPriceLimit) return;
  std::string request{53, Byte(channelByte)};
  request += PackTriple(item);
  request.push_back(Byte(extraByte));
  request += PackDWord(price);
  // This request and SendCmd54 carry a check but no serial number.
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd54(int32_t entryByte, int32_t bid, int32_t currentPrice) {
  // With a current price of 1000 a bid of 1100 is dropped and 1101 goes out. The subtraction is
  // done in 64 bits because two 32-bit prices of opposite sign could overflow.
  if (static_cast<int64_t>(bid) - currentPrice <= kMinBidStep) return;
  std::string request{54, Byte(entryByte)};
  request += PackDWord(bid);
  AppendCheck(request);
  Queue(request);
}

// -- Mail -------------------------------------------------------------------------

void Tvr_MsgSender::SendCmd55_255(std::span<const std::string> receivers, const std::string& mailPart) {
  // Layout: 55, 255, the number of receivers, each name behind its own length byte, then the mail
  // part up to the end. The lengths are needed because the names stand back to back.
  std::string request{55, static_cast<char>(255), Byte(vd::Narrow<int32_t>(receivers.size()))};
  for (const std::string& name : receivers) {
    request.push_back(Byte(vd::Narrow<int32_t>(name.size())));
    request += name;
  }
  request += mailPart;
  Queue(request);
}

void Tvr_MsgSender::SendCmd58(int32_t index) {
  Queue(std::string{58, Byte(index)});
}

void Tvr_MsgSender::SendCmd66(std::span<const int32_t> markedIndexes) {
  std::string request(1, 66);
  // One byte per marked mail and no count, so an empty selection still sends the bare code 66.
  for (int32_t i : markedIndexes) request.push_back(Byte(i));
  Queue(request);
}

// -- Post office and escort agency ------------------------------------------------

void Tvr_MsgSender::SendCmd59() {
  Queue(std::string(1, 59));
}

namespace {

// 60 and 65: a job accepted after the service window's checks.
std::string JobAccept(uint8_t code, int32_t value1, int32_t value2, int32_t byte1) {
  // Holds the part that requests 60 and 65 have in common. It adds no serial or check; SendCmd60
  // and SendCmd65 append both, in that order.
  std::string request =
      std::string(1, static_cast<char>(code)) + Tvr_MsgSender::PackWord(value1) + Tvr_MsgSender::PackWord(value2);
  request.push_back(Byte(byte1));
  return request;
}

}  // namespace

void Tvr_MsgSender::SendCmd60(int32_t value1, int32_t value2, int32_t byte1) {
  std::string request = JobAccept(60, value1, value2, byte1);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd61(const std::string& text, int32_t value1, int32_t value2, int32_t byte1, int32_t byte2) {
  // The length byte is needed because more fields follow the text. It counts bytes, not
  // characters.
  std::string request{61, Byte(vd::Narrow<int32_t>(text.size()))};
  request += text + PackWord(value1) + PackWord(value2);
  request.push_back(Byte(byte1));
  request.push_back(Byte(byte2));
  Queue(request);
}

void Tvr_MsgSender::SendCmd62() {
  Queue(std::string(1, 62));
}

void Tvr_MsgSender::SendCmd63(const std::string& text) {
  std::string request(1, 63);
  // Appended right behind the code, before the text, so the check does not depend on the text. The
  // text then runs to the end without a length.
  AppendCheck(request);
  request += text;
  Queue(request);
}

void Tvr_MsgSender::SendCmd64(int32_t service) {
  Queue(std::string{64, Byte(service)});
}

void Tvr_MsgSender::SendCmd65(int32_t value1, int32_t value2, int32_t byte1) {
  std::string request = JobAccept(65, value1, value2, byte1);
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd67(int32_t service, int32_t jobNumber) {
  std::string request{67, Byte(service)};
  request += PackDWord(jobNumber);
  // The serial is drawn after the job number is packed and stands directly before the check.
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

// -- Bounty board -----------------------------------------------------------------

void Tvr_MsgSender::SendCmd100(const std::string& name, int32_t bounty) {
  int64_t money = static_cast<int64_t>(vd::AskOwn().Money);
  // A bounty equal to the own money is allowed: with 500 in hand, 500 goes out and 501 is dropped.
  // The comparison is made in 64 bits.
  if (bounty > money) return;
  // A negative bounty passes the money test but not the 32-bit field.
  std::string request{100, Byte(vd::Narrow<int32_t>(name.size()))};
  // The name can stand before the bounty because its length byte has already been written.
  request += name;
  request += PackDWord(bounty);
  Queue(request);
}

void Tvr_MsgSender::SendCmd101() {
  Queue(std::string(1, 101));
}
