// Requests 153: masters and apprentices, the teaching of martial arts, the
// protected action of leaving one's master, the strong box and the porter's
// storage runs, public carts, and the memory of places for later travel.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"

using reqfield::Byte;
using reqfield::Head;

namespace {

constexpr uint8_t kMaster = 153;

std::string TextRequest(uint8_t subCode, const std::string& text) {
  return Head({kMaster, subCode}) + text;
}

// 153, sub-code, the length byte and the secret after it.

}  // namespace

void Tvr_MsgSender::SendCommand153(const std::string& text) {
  Queue(std::string(1, static_cast<char>(kMaster)) + text);
}

void Tvr_MsgSender::SendCmd153_6(const std::string& text) {
  Queue(TextRequest(6, text));
}

void Tvr_MsgSender::SendCmd153_7(const std::string& text) {
  Queue(TextRequest(7, text));
}

void Tvr_MsgSender::SendCmd153_8(const std::string& text) {
  Queue(TextRequest(8, text));
}

void Tvr_MsgSender::SendCmd153_9(const std::string& text) {
  Queue(TextRequest(9, text));
}

void Tvr_MsgSender::SendCmd153_10(const std::string& text) {
  Queue(TextRequest(10, text));
}

void Tvr_MsgSender::SendCmd153_11(const std::string& text) {
  Queue(TextRequest(11, text));
}

void Tvr_MsgSender::SendCmd153_12(const std::string& text) {
  Queue(TextRequest(12, text));
}

void Tvr_MsgSender::SendCmd153_13(const std::string& text) {
  Queue(TextRequest(13, text));
}

void Tvr_MsgSender::SendCmd153_14(const std::string& text) {
  Queue(TextRequest(14, text));
}

void Tvr_MsgSender::SendCmd153_15() {
  Queue(Head({kMaster, 15}));
}

void Tvr_MsgSender::SendCmd153_16(const std::string& text) {
  Queue(TextRequest(16, text));
}

void Tvr_MsgSender::SendCmd153_17(const std::string& text) {
  Queue(TextRequest(17, text));
}

void Tvr_MsgSender::SendCmd153_18(int32_t teacherId, int32_t skillNumber, int32_t times) {
  // Learning is only offered while the learning window is open.
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (!world.StudyWindowOpen || !world.StudyWindowOpen()) return;
  // The fields are checked before the serial is taken.
  std::string fields = PackDWord(teacherId) + PackWord(skillNumber) + PackWord(times);
  std::string request = Head({kMaster, 18}) + fields;
  request += PackDWord(NextSerial());
  AppendCheck(request);
  Queue(request);
}

void Tvr_MsgSender::SendCmd153_19(const std::string& password, const std::string& secondCode) {
  reqfield::SecretRequest request({kMaster, 19}, 4 + password.size() + secondCode.size());
  request.AppendShortText(password).AppendShortText(secondCode);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendCmd153_20(const std::string& text) {
  Queue(TextRequest(20, text));
}

void Tvr_MsgSender::SendCmd153_36(const std::string& code) {
  reqfield::SecretRequest request({kMaster, 36}, 3 + code.size());
  request.AppendShortText(code);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendCmd153_44(const std::string& code) {
  reqfield::SecretRequest request({kMaster, 44}, 3 + code.size());
  request.AppendShortText(code);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendCmd153_37(const std::string& text) {
  Queue(TextRequest(37, text));
}

void Tvr_MsgSender::SendCmd153_38(const std::string& code, const std::string& entry) {
  reqfield::SecretRequest request({kMaster, 38}, 3 + code.size() + entry.size());
  request.AppendShortText(code).Append(entry);
  Queue(request.Bytes());
}

void Tvr_MsgSender::SendCmd153_39(int32_t itemId, int32_t value, int32_t byteValue) {
  std::string request = Head({kMaster, 39});
  request += PackWord(itemId);
  request += PackWord(value);
  request.push_back(Byte(byteValue));
  Queue(request);
}

void Tvr_MsgSender::SendCmd153_40(const std::string& text) {
  Queue(TextRequest(40, text));
}

void Tvr_MsgSender::SendPlaceMemory(int32_t subCode, int32_t value) {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  uint8_t pending = vd::AskOwn().PendingPlace;
  if (pending != 0) {
    // A travel to a remembered place is under way: only its landing (33) and
    // the question about it (34) go out, both naming that place.
    if (subCode == 33) {
      Queue(Head({kMaster, 33, pending}));
      if (world.ClearPendingPlace) world.ClearPendingPlace();
    } else if (subCode == 34) {
      Queue(Head({kMaster, 34, 0, pending}));
    }
    return;
  }
  std::string request = Head(kMaster, subCode);
  switch (subCode) {
    case 30:
      request.push_back(Byte(value));
      request.push_back(static_cast<char>(world.PlaceChoice ? world.PlaceChoice() : 0));
      break;
    case 31:
    case 32:
    case 33:
      request.push_back(0);
      break;
    case 34:
      request.push_back(Byte(value));
      break;
    default:
      break;
  }
  Queue(request);
}
