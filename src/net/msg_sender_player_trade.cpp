// Requests of the player trade window.
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"

void Tvr_MsgSender::SendTradeAction(int32_t action) {
  Queue(std::string{28, 1, 2} + reqfield::Byte(action));
}
