// Service and recharge requests: the daily reward, the assistant's automatic
// synthesis, point and prepaid cards, the recharge refresh and duel cards.
// Plain routines beside the builder, following its conventions.
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_write.h"
#include "net/protocol_profile.h"
#include "platform/range_error.h"

namespace {

// Card numbers and card passwords are 10 to 20 characters long.
bool CardTextFits(const std::string& text) {
  // Counted in bytes with both ends allowed: 10 and 20 pass, 9 and 21 do not.
  return text.size() >= 10 && text.size() <= 20;
}

// Hands the finished message in the shared writer to the connection and empties the writer for the
// next request. Without a connection object the message is dropped, but the writer is emptied all
// the same. After an exception it is wiped whether or not the content was secret.
void QueueWriter(bool secret) {
  try {
    if (vr_Commute) vr_Commute->QueueMessage(NetWriter.GetMessage());
  } catch (...) {
    NetWriter.Wipe();
    throw;
  }
  secret ? NetWriter.Wipe() : NetWriter.Clear();
}

void ServiceHead(std::initializer_list<uint8_t> bytes) {
  // The writer is shared by all requests, so leftovers must go before the head is written.
  NetWriter.Clear();
  for (uint8_t b : bytes) NetWriter.WriteHeadByte(b);
}

void SendCardRecharge(std::initializer_list<uint8_t> head, const std::string& cardNumber, const std::string& password,
                      int32_t kind) {
  // Tested before the writer is touched; a text of the wrong length ends the call without a
  // notice.
  if (!CardTextFits(cardNumber) || !CardTextFits(password)) return;
  try {
    ServiceHead(head);
    NetWriter.WriteString(cardNumber);
    NetWriter.WriteString(password);
    NetWriter.WriteByte(vd::Narrow<uint8_t>(kind));
  } catch (...) {
    // The buffer may already hold the card number or password, hence Wipe here and not Clear.
    // QueueWriter stays outside the try block because it wipes on failure itself.
    NetWriter.Wipe();
    throw;
  }
  QueueWriter(true);
}

void SendDuelCard(uint8_t step, int32_t id, const uint8_t* answer) {
  if (id == 0) return;
  try {
    ServiceHead({193, 7, step});
    NetWriter.WriteInt(id);
    // The invitation, step 1, passes null and has no answer byte; the reply, step 2, adds one.
    if (answer) NetWriter.WriteByte(*answer);
  } catch (...) {
    NetWriter.Clear();
    throw;
  }
  QueueWriter(false);
}

}  // namespace

void SendClaimDailyReward() {
  ServiceHead({193, 4, 2});
  QueueWriter(false);
}

void SendAssistSynthesis(int32_t kind, int32_t itemId) {
  uint16_t item = vd::Narrow<uint16_t>(itemId);
  // Only the assistant's own kind is counted and checked by the server.
  int32_t serial = 0;
  // Kind 3 needs a serial from the sender object and sends nothing without it. Other kinds go out
  // with serial 0 and check byte 0.
  if (kind == 3) {
    if (!vr_MsgSender) return;
    serial = vr_MsgSender->NextSerial();
  }
  try {
    ServiceHead({193, 3, 3});
    NetWriter.WriteInt(protocol::kAssistGuardValue);
    NetWriter.WriteWord(item);
    NetWriter.WriteInt(serial);
    // Must stay the last write: the check byte is computed from the message as it stands,
    // including the serial just written.
    NetWriter.WriteByte(kind == 3 ? protocol::RequestCheckByte(NetWriter.GetMessage()) : 0);
  } catch (...) {
    NetWriter.Clear();
    throw;
  }
  QueueWriter(false);
}

void SendPointCardRecharge(const std::string& cardNumber, const std::string& password, int32_t kind) {
  SendCardRecharge({120}, cardNumber, password, kind);
}

void SendMonthCardRecharge(const std::string& cardNumber, const std::string& password, int32_t kind) {
  SendCardRecharge({193, 8}, cardNumber, password, kind);
}

void SendRechargeRefresh() {
  ServiceHead({193, 5});
  QueueWriter(false);
}

void SendDuelCardInvite(int32_t targetId) {
  SendDuelCard(1, targetId, nullptr);
}

void SendDuelCardReply(int32_t challengerId, int32_t answer) {
  uint8_t a = vd::Narrow<uint8_t>(answer);
  // Passing the address of the local is fine because SendDuelCard reads it before returning.
  SendDuelCard(2, challengerId, &a);
}
