// The own appearance change: merchant and third-rebirth ranges, the request.
#include "windows/control/qe_face_off_form.h"

#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "windows/items/item_use_context.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace qe_face_off_form_detail {

bool ThirdRebirthFigure(uint8_t Figure) {
  return (Figure >= 9 && Figure <= 14) || (Figure >= 135 && Figure <= 140);
}

}  // namespace qe_face_off_form_detail

using namespace qe_face_off_form_detail;

Tqe_FaceOffForm::Tqe_FaceOffForm() {
  FThirdRebirth = vr_Role1 && vr_Role1->FThirdRebirth != 0;
  if (FThirdRebirth) {
    FMaxMaleFigure = 14;
    FMaxFemaleFigure = 140;
  }
  // The merchant test comes last and wins.
  if (TItemUseCtx::MerchantFace()) {
    FFace = 11;
    FFigure = 11;
    FMaxMaleFace = 14;
    FMaxMaleFigure = 18;
    FMaxFemaleFace = 141;
    FMaxFemaleFigure = 145;
  }
}

bool Tqe_FaceOffForm::MerchantArrows() const {
  return TItemUseCtx::MerchantFigure();
}

void Tqe_FaceOffForm::OpenWith(uint8_t Face, uint8_t Figure, uint8_t Mode) {
  // The extra figures come back to the start of their sex's range.
  if (FThirdRebirth) {
    if (Figure >= 20 && Figure <= 25) Figure = 1;
    if (Figure >= 146 && Figure <= 151) Figure = 128;
  }
  TFaceOffFormBase::OpenWith(Face, Figure, Mode);
}

uint8_t Tqe_FaceOffForm::FigureCodeOf(uint8_t Figure) const {
  return FThirdRebirth && ThirdRebirthFigure(Figure) ? static_cast<uint8_t>(Figure + 11) : Figure;
}

void Tqe_FaceOffForm::PortraitOf(uint8_t Face, int32_t& Sex, int32_t& Group, int32_t& Index) const {
  TFaceOffFormBase::PortraitOf(Face, Sex, Group, Index);
  if (!TItemUseCtx::MerchantFace()) return;
  Group = 4;
  if (Face == 11 || Face == 138)
    Index = 1;
  else if (Face == 12 || Face == 139)
    Index = 3;
  else if (Face >= 13 && Face <= 18)
    Index = Face - 8;
  else if (Face >= 140 && Face <= 145)
    Index = Face - 135;
}

void Tqe_FaceOffForm::OkClick() {
  const uint8_t figure = FigureCodeOf(FFigure);
  if (FMode == 3) FMode = 1;
  if (vr_MsgSender) vr_MsgSender->SendFaceOff(figure, FFace, FMode);
  CloseWindow();
}

void Tqe_FaceOffForm::CancelClick() {
  if (FMode == 3) {
    if (vr_Role1) vr_Role1->FThirdRebirth = 0;
    FMode = 1;
  }
  CloseWindow();
}

void Tqe_FaceOffForm::DropHiddenLeftover() {
  if (vr_FaceOffForm && !vr_FaceOffForm->Visible) vr_FaceOffForm->CloseWindow();
}

void Tqe_FaceOffForm::CloseWindow() {
  if (vr_FaceOffForm == this) vr_FaceOffForm = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // The window closes from its own button: it is unregistered and freed by
  // the window manager's next pass, after this handler has returned.
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->QueueFree(this);
}
