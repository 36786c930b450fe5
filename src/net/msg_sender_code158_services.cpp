// Requests 158, sub-codes 40 to 89: portable logistics and its
// authorisations, the owl messenger, hired servants and the book boy, wish
// lamps, the treasure box and the crystal furnace, advanced-profession
// practice, the headquarters war entry, sea-zone facilities and the item
// services of the list windows.
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/code_page.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

// Requests that share code 158 are put together here from the two opening bytes and at most a
// short tail: the caller's text, a single byte, or a kind and a player name. Most operations pass
// straight to Queue. Two of them choose by kind and hand over an empty string when the kind is
// unknown, which leaves the refusal to the send entry. The headquarters entry also asks the
// current request world whether the war closes it, and may end in a notice instead of a request.
constexpr uint8_t kPlotServiceCode = 158;

// Takes the sub-code as one byte; the fixed operations below pass literals that fit, so nothing is
// cut off.
std::string PlotServiceHead(uint8_t subCode) {
  return Head({kPlotServiceCode, subCode});
}

}  // namespace

void Tvr_MsgSender::SendCmd158_40() {
  Queue(PlotServiceHead(40));
}

void Tvr_MsgSender::SendCmd158_41(const std::string& text) {
  Queue(PlotServiceHead(41) + text);
}

void Tvr_MsgSender::SendCmd158_42() {
  Queue(PlotServiceHead(42));
}

// The name closes the request without a length byte, so it has to stay the last field. Kind 1 with
// the name "Li" gives 158, 43, 1, 'L', 'i'.
void Tvr_MsgSender::SendCmd158_43(int32_t kind, const std::string& playerName) {
  // 1 grants the logistics authorisation, 2 withdraws it.
  std::string request;
  // The cast loses nothing, as only 1 and 2 get this far; the braced byte list would not accept a
  // plain int32_t.
  if (kind == 1 || kind == 2) request = Head({kPlotServiceCode, 43, static_cast<uint8_t>(kind)}) + playerName;
  // For other kinds the request is still empty here, and the send entry refuses it.
  Queue(request);
}

void Tvr_MsgSender::SendCmd158_44() {
  Queue(PlotServiceHead(44));
}

void Tvr_MsgSender::SendCmd158_45(const std::string& text) {
  Queue(PlotServiceHead(45) + text);
}

void Tvr_MsgSender::SendCmd158_46(const std::string& text) {
  Queue(PlotServiceHead(46) + text);
}

void Tvr_MsgSender::SendCmd158_47() {
  Queue(PlotServiceHead(47));
}

void Tvr_MsgSender::SendCmd158_48(const std::string& text) {
  Queue(PlotServiceHead(48) + text);
}

void Tvr_MsgSender::SendCmd158_49(const std::string& text) {
  Queue(PlotServiceHead(49) + text);
}

void Tvr_MsgSender::SendCmd158_88(const std::string& text) {
  Queue(PlotServiceHead(88) + text);
}

void Tvr_MsgSender::SendCmd158_89(const std::string& text) {
  Queue(PlotServiceHead(89) + text);
}

void Tvr_MsgSender::SendCmd158_50() {
  Queue(PlotServiceHead(50));
}

// The order travels as one byte after sub-code 51, so order 3 goes out as 158, 51, 3.
void Tvr_MsgSender::SendOwlOrder(int32_t order) {
  std::string request = PlotServiceHead(51);
  request.push_back(Byte(order));
  Queue(request);
}

void Tvr_MsgSender::SendCmd158_52() {
  Queue(PlotServiceHead(52));
}

void Tvr_MsgSender::SendCmd158_53() {
  Queue(PlotServiceHead(53));
}

void Tvr_MsgSender::SendCmd158_54(int32_t value) {
  std::string request = PlotServiceHead(54);
  request.push_back(Byte(value));
  Queue(request);
}

// Same layout as SendCmd158_54; only the sub-code tells the two apart, so value 1 gives 158, 55, 1
// here and 158, 54, 1 there.
void Tvr_MsgSender::SendCmd158_55(int32_t value) {
  std::string request = PlotServiceHead(55);
  request.push_back(Byte(value));
  Queue(request);
}

void Tvr_MsgSender::SendCmd158_56() {
  Queue(PlotServiceHead(56));
}

void Tvr_MsgSender::SendCmd158_57() {
  Queue(PlotServiceHead(57));
}

void Tvr_MsgSender::SendCmd158_58(const std::string& text) {
  Queue(PlotServiceHead(58) + text);
}

void Tvr_MsgSender::SendCmd158_59(const std::string& text) {
  Queue(PlotServiceHead(59) + text);
}

void Tvr_MsgSender::SendCmd158_60(const std::string& text) {
  Queue(PlotServiceHead(60) + text);
}

void Tvr_MsgSender::SendCmd158_61() {
  Queue(PlotServiceHead(61));
}

void Tvr_MsgSender::SendCmd158_62(const std::string& text) {
  Queue(PlotServiceHead(62) + text);
}

void Tvr_MsgSender::SendCmd158_63(const std::string& text) {
  Queue(PlotServiceHead(63) + text);
}

void Tvr_MsgSender::SendCmd158_64() {
  Queue(PlotServiceHead(64));
}

void Tvr_MsgSender::SendCmd158_65(const std::string& text) {
  Queue(PlotServiceHead(65) + text);
}

void Tvr_MsgSender::SendCmd158_66(const std::string& text) {
  Queue(PlotServiceHead(66) + text);
}

void Tvr_MsgSender::SendCmd158_67(const std::string& text) {
  Queue(PlotServiceHead(67) + text);
}

void Tvr_MsgSender::SendCmd158_68(const std::string& text) {
  Queue(PlotServiceHead(68) + text);
}

void Tvr_MsgSender::SendCmd158_69(const std::string& text) {
  Queue(PlotServiceHead(69) + text);
}

// The kind is itself the sub-code. Only 71 uses the text; for 70 it is ignored, and the request is
// just 158, 70.
void Tvr_MsgSender::SendHqWarEntry(int32_t kind, const std::string& text) {
  switch (kind) {
    case 70:
      // The plain entry of the headquarters' organisation is closed while the
      // headquarters war runs (the command panel's sea-war flag); the war
      // itself is joined by side (71).
      if (const vd::RequestWorld& world = vd::CurrentRequestWorld(); world.HqWarRefused && world.HqWarRefused()) {
        // The refusal stays local: the player sees the notice and nothing is queued. Its wording
        // names two reasons, not belonging to the headquarters' organisation and the war time, but
        // only HqWarRefused is asked here.
        vd::RaiseNotice(GBK("不是总坛组织人员或开战时间无法进入"), 0);
        return;
      }
      // Reached when the war does not refuse the entry, and also when no HqWarRefused hook is set,
      // since the hook is tested before it is called.
      Queue(PlotServiceHead(70));
      return;
    // Joining by side skips the war test above, because this entry is meant for the time the war
    // runs.
    case 71:
      Queue(PlotServiceHead(71) + text);
      return;
    default:
      // Queuing an empty string instead of returning quietly lets the send entry report the wrong
      // kind.
      Queue(std::string());
      return;
  }
}

// The sub-code is chosen at run time and no list of known ones is applied here. SendCommand158(45,
// text) builds the same bytes as SendCmd158_45(text).
void Tvr_MsgSender::SendCommand158(int32_t subCode, const std::string& text) {
  Queue(Head(kPlotServiceCode, subCode) + text);
}

void Tvr_MsgSender::SendCmd158_72() {
  Queue(PlotServiceHead(72));
}

void Tvr_MsgSender::SendCmd158_73(const std::string& text) {
  Queue(PlotServiceHead(73) + text);
}

void Tvr_MsgSender::SendCmd158_74(const std::string& text) {
  Queue(PlotServiceHead(74) + text);
}

void Tvr_MsgSender::SendCmd158_75(const std::string& text) {
  Queue(PlotServiceHead(75) + text);
}

void Tvr_MsgSender::SendCmd158_77() {
  Queue(PlotServiceHead(77));
}

void Tvr_MsgSender::SendCmd158_78(const std::string& text) {
  Queue(PlotServiceHead(78) + text);
}

void Tvr_MsgSender::SendCmd158_79(const std::string& text) {
  Queue(PlotServiceHead(79) + text);
}

void Tvr_MsgSender::SendCmd158_80(const std::string& text) {
  Queue(PlotServiceHead(80) + text);
}

void Tvr_MsgSender::SendCmd158_81(const std::string& text) {
  Queue(PlotServiceHead(81) + text);
}

void Tvr_MsgSender::SendCmd158_82(const std::string& text) {
  Queue(PlotServiceHead(82) + text);
}

void Tvr_MsgSender::SendCmd158_83(const std::string& text) {
  Queue(PlotServiceHead(83) + text);
}

void Tvr_MsgSender::SendCmd158_84(const std::string& text) {
  Queue(PlotServiceHead(84) + text);
}

void Tvr_MsgSender::SendCmd158_85(const std::string& text) {
  Queue(PlotServiceHead(85) + text);
}
