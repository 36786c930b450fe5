// Requests of the appearance-change windows.
#include "net/msg_sender.h"

void Tvr_MsgSender::SendFaceOff(int32_t figure, int32_t face, int32_t mode) {
  SendAppearanceChange(figure, face, mode);
}
