// Requests 158, sub-codes 1 to 39: buying, selling, renting and taxing house
// plots, the house's selling and purchase stalls, the furniture of the house
// interior, and the porter. The calling windows assemble the texts and apply
// their own refusals; the operations write the bytes unchecked.
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "platform/code_page.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

// Each operation builds one request as a byte string and hands it to Queue in the same call. The
// string opens with 158 and the sub-code; after that comes nothing, the caller's text as it
// stands, or a single byte. The operations keep no state of their own and do not depend on one
// another, so their callers decide when and in what order to use them. Only the porter's
// cancellation also tells the player something.
constexpr uint8_t kPlot = 158;

// The result is a fresh two-byte string, Plot(21) giving 158, 21, so a caller can append to it or
// queue it as it is.
std::string Plot(uint8_t subCode) {
  return Head({kPlot, subCode});
}

}  // namespace

// The text is joined without a length byte or terminator; zero bytes inside it survive, and an
// empty text leaves just 158, 1.
void Tvr_MsgSender::SendCmd158_1(const std::string& text) {
  Queue(Plot(1) + text);
}

void Tvr_MsgSender::SendCmd158_2(const std::string& text) {
  Queue(Plot(2) + text);
}

void Tvr_MsgSender::SendCmd158_3() {
  Queue(Plot(3));
}

void Tvr_MsgSender::SendCmd158_4(const std::string& text) {
  Queue(Plot(4) + text);
}

void Tvr_MsgSender::SendCmd158_5(const std::string& text) {
  Queue(Plot(5) + text);
}

void Tvr_MsgSender::SendCmd158_6() {
  Queue(Plot(6));
}

void Tvr_MsgSender::SendCmd158_7() {
  Queue(Plot(7));
}

// Sub-code 8 has two forms told apart by a fixed third byte: 158, 8, 1 here and 158, 8, 2 from
// SendCmd158_8_v2.
void Tvr_MsgSender::SendCmd158_8() {
  Queue(Head({kPlot, 8, 1}));
}

void Tvr_MsgSender::SendCmd158_8_v2() {
  Queue(Head({kPlot, 8, 2}));
}

void Tvr_MsgSender::SendCmd158_9(const std::string& text) {
  Queue(Plot(9) + text);
}

void Tvr_MsgSender::SendCmd158_10(const std::string& text) {
  Queue(Plot(10) + text);
}

void Tvr_MsgSender::SendCmd158_11(const std::string& text) {
  Queue(Plot(11) + text);
}

void Tvr_MsgSender::SendCmd158_12(const std::string& text) {
  Queue(Plot(12) + text);
}

void Tvr_MsgSender::SendCmd158_13() {
  Queue(Plot(13));
}

void Tvr_MsgSender::SendCmd158_15(const std::string& text) {
  Queue(Plot(15) + text);
}

void Tvr_MsgSender::SendCmd158_16() {
  Queue(Plot(16));
}

void Tvr_MsgSender::SendCmd158_17(const std::string& text) {
  Queue(Plot(17) + text);
}

void Tvr_MsgSender::SendCmd158_18(const std::string& text) {
  Queue(Plot(18) + text);
}

void Tvr_MsgSender::SendCmd158_19(const std::string& text) {
  Queue(Plot(19) + text);
}

void Tvr_MsgSender::SendCmd158_20() {
  Queue(Plot(20));
}

void Tvr_MsgSender::SendCmd158_21(const std::string& text) {
  Queue(Plot(21) + text);
}

void Tvr_MsgSender::SendCmd158_22(const std::string& text) {
  Queue(Plot(22) + text);
}

void Tvr_MsgSender::SendCmd158_23(const std::string& text) {
  Queue(Plot(23) + text);
}

void Tvr_MsgSender::SendCmd158_24() {
  Queue(Plot(24));
}

void Tvr_MsgSender::SendCmd158_25(const std::string& text) {
  Queue(Plot(25) + text);
}

void Tvr_MsgSender::SendCmd158_26(const std::string& text) {
  Queue(Plot(26) + text);
}

void Tvr_MsgSender::SendCmd158_27(const std::string& text) {
  Queue(Plot(27) + text);
}

void Tvr_MsgSender::SendCmd158_28() {
  Queue(Plot(28));
}

void Tvr_MsgSender::SendCmd158_29() {
  Queue(Plot(29));
}

void Tvr_MsgSender::SendCmd158_30(const std::string& text) {
  Queue(Plot(30) + text);
}

void Tvr_MsgSender::SendCmd158_31(const std::string& text) {
  Queue(Plot(31) + text);
}

void Tvr_MsgSender::SendCmd158_32(const std::string& text) {
  Queue(Plot(32) + text);
}

void Tvr_MsgSender::SendCmd158_33() {
  Queue(Plot(33));
}

void Tvr_MsgSender::SendCmd158_34() {
  Queue(Plot(34));
}

void Tvr_MsgSender::SendCmd158_35() {
  Queue(Plot(35));
}

void Tvr_MsgSender::SendCmd158_36() {
  Queue(Plot(36));
}

void Tvr_MsgSender::SendCmd158_37() {
  Queue(Plot(37));
}

// The notice, which says that the porter function has been cancelled, follows the queuing at once
// and does not wait for a reply.
void Tvr_MsgSender::SendCancelPorter() {
  Queue(Plot(38));
  // Told every time, whether or not a porter was working.
  vd::RaiseNotice(GBK("脚夫功能已取消"), 0);
}

// Byte turns the value into the one character that closes the request, so 2 goes out as 158, 39,
// 2.
void Tvr_MsgSender::SendCmd158_39(int32_t value) {
  std::string request = Plot(39);
  request.push_back(Byte(value));
  Queue(request);
}
