// Requests 158, sub-codes 40 to 89: portable logistics and its
// authorisations, the owl messenger, hired servants and the book boy, wish
// lamps, the treasure box and the crystal furnace, advanced-profession
// practice, the headquarters war entry, sea-zone facilities and the item
// services of the list windows.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "windows/command_form.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

constexpr uint8_t kPlot = 158;

std::string Plot(uint8_t subCode) {
  return Head({kPlot, subCode});
}

}  // namespace

void Tvr_MsgSender::SendCmd158_40() {
  Queue(Plot(40));
}

void Tvr_MsgSender::SendCmd158_41(const std::string& text) {
  Queue(Plot(41) + text);
}

void Tvr_MsgSender::SendCmd158_42() {
  Queue(Plot(42));
}

void Tvr_MsgSender::SendCmd158_43(int32_t kind, const std::string& playerName) {
  // 1 grants the logistics authorisation, 2 withdraws it.
  std::string request;
  if (kind == 1 || kind == 2) request = Head({kPlot, 43, static_cast<uint8_t>(kind)}) + playerName;
  Queue(request);
}

void Tvr_MsgSender::SendCmd158_44() {
  Queue(Plot(44));
}

void Tvr_MsgSender::SendCmd158_45(const std::string& text) {
  Queue(Plot(45) + text);
}

void Tvr_MsgSender::SendCmd158_46(const std::string& text) {
  Queue(Plot(46) + text);
}

void Tvr_MsgSender::SendCmd158_47() {
  Queue(Plot(47));
}

void Tvr_MsgSender::SendCmd158_48(const std::string& text) {
  Queue(Plot(48) + text);
}

void Tvr_MsgSender::SendCmd158_49(const std::string& text) {
  Queue(Plot(49) + text);
}

void Tvr_MsgSender::SendCmd158_88(const std::string& text) {
  Queue(Plot(88) + text);
}

void Tvr_MsgSender::SendCmd158_89(const std::string& text) {
  Queue(Plot(89) + text);
}

void Tvr_MsgSender::SendCmd158_50() {
  Queue(Plot(50));
}

void Tvr_MsgSender::SendOwlOrder(int32_t order) {
  std::string request = Plot(51);
  request.push_back(Byte(order));
  Queue(request);
}

void Tvr_MsgSender::SendCmd158_52() {
  Queue(Plot(52));
}

void Tvr_MsgSender::SendCmd158_53() {
  Queue(Plot(53));
}

void Tvr_MsgSender::SendCmd158_54(int32_t value) {
  std::string request = Plot(54);
  request.push_back(Byte(value));
  Queue(request);
}

void Tvr_MsgSender::SendCmd158_55(int32_t value) {
  std::string request = Plot(55);
  request.push_back(Byte(value));
  Queue(request);
}

void Tvr_MsgSender::SendCmd158_56() {
  Queue(Plot(56));
}

void Tvr_MsgSender::SendCmd158_57() {
  Queue(Plot(57));
}

void Tvr_MsgSender::SendCmd158_58(const std::string& text) {
  Queue(Plot(58) + text);
}

void Tvr_MsgSender::SendCmd158_59(const std::string& text) {
  Queue(Plot(59) + text);
}

void Tvr_MsgSender::SendCmd158_60(const std::string& text) {
  Queue(Plot(60) + text);
}

void Tvr_MsgSender::SendCmd158_61() {
  Queue(Plot(61));
}

void Tvr_MsgSender::SendCmd158_62(const std::string& text) {
  Queue(Plot(62) + text);
}

void Tvr_MsgSender::SendCmd158_63(const std::string& text) {
  Queue(Plot(63) + text);
}

void Tvr_MsgSender::SendCmd158_64() {
  Queue(Plot(64));
}

void Tvr_MsgSender::SendCmd158_65(const std::string& text) {
  Queue(Plot(65) + text);
}

void Tvr_MsgSender::SendCmd158_66(const std::string& text) {
  Queue(Plot(66) + text);
}

void Tvr_MsgSender::SendCmd158_67(const std::string& text) {
  Queue(Plot(67) + text);
}

void Tvr_MsgSender::SendCmd158_68(const std::string& text) {
  Queue(Plot(68) + text);
}

void Tvr_MsgSender::SendCmd158_69(const std::string& text) {
  Queue(Plot(69) + text);
}

void Tvr_MsgSender::SendHqWarEntry(int32_t kind, const std::string& text) {
  switch (kind) {
    case 70:
      // Only members of the headquarters' organisation, and only while the war
      // is open; the command panel keeps the flag that says otherwise.
      if (vr_CommandForm && vr_CommandForm->FHqWarFlag != 0) {
        if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("不是总坛组织人员或开战时间无法进入"), 0);
        return;
      }
      Queue(Plot(70));
      return;
    case 71:
      Queue(Plot(71) + text);
      return;
    default:
      Queue(std::string());
      return;
  }
}

void Tvr_MsgSender::SendCommand158(int32_t subCode, const std::string& text) {
  Queue(Head(kPlot, subCode) + text);
}

void Tvr_MsgSender::SendCmd158_72() {
  Queue(Plot(72));
}

void Tvr_MsgSender::SendCmd158_73(const std::string& text) {
  Queue(Plot(73) + text);
}

void Tvr_MsgSender::SendCmd158_74(const std::string& text) {
  Queue(Plot(74) + text);
}

void Tvr_MsgSender::SendCmd158_75(const std::string& text) {
  Queue(Plot(75) + text);
}

void Tvr_MsgSender::SendCmd158_77() {
  Queue(Plot(77));
}

void Tvr_MsgSender::SendCmd158_78(const std::string& text) {
  Queue(Plot(78) + text);
}

void Tvr_MsgSender::SendCmd158_79(const std::string& text) {
  Queue(Plot(79) + text);
}

void Tvr_MsgSender::SendCmd158_80(const std::string& text) {
  Queue(Plot(80) + text);
}

void Tvr_MsgSender::SendCmd158_81(const std::string& text) {
  Queue(Plot(81) + text);
}

void Tvr_MsgSender::SendCmd158_82(const std::string& text) {
  Queue(Plot(82) + text);
}

void Tvr_MsgSender::SendCmd158_83(const std::string& text) {
  Queue(Plot(83) + text);
}

void Tvr_MsgSender::SendCmd158_84(const std::string& text) {
  Queue(Plot(84) + text);
}

void Tvr_MsgSender::SendCmd158_85(const std::string& text) {
  Queue(Plot(85) + text);
}
