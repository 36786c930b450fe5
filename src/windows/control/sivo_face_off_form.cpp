// The child's appearance change: request 145 with mode 2, then hidden.
#include "windows/control/sivo_face_off_form.h"

#include "net/msg_sender.h"
#include "ui/menu_handler.h"

void TSivo_FaceOffForm::OkClick() {
  if (vr_MsgSender) vr_MsgSender->SendFaceOff(FFigure, FFace, 2);
  if (MenuHandler) MenuHandler->QueueHide(this);
}

void TSivo_FaceOffForm::CancelClick() {
  if (MenuHandler) MenuHandler->QueueHide(this);
}
