/*
 * Takes the two numbers of a purchase order, checks them against the stall limits and the holder's
 * money, and sends the request. A click on an item line of the stall opens the dialog through
 * ShowInput. OkClicked then reads both boxes, takes the item from the stall's FSelected, closes
 * the dialog and books a slot with TakeFreeSlot just before sending. That slot stays marked until
 * the stall's RowRefused or RemoveStallRow frees it.
 */
#include "features/housing/tolv_in_put_q_form.h"

#include <string>

#include "base/text_helpers.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/tolv_regrater_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace in_put_q_detail {

Tvr_Editor* MakeBox(Tvr_GrBasic* Parent, int32_t Y) {
  auto* box = MakeChild<Tvr_Editor>(Parent);
  box->SetBounds(15, Y, 132, 18);
  box->SetMaxLength(16);
  box->SetFontColor(0xFFE0);
  box->SetBackColor(0);
  box->Visible = 1;
  return box;
}

}  // namespace in_put_q_detail

using namespace in_put_q_detail;

Ttolv_InPutQForm::Ttolv_InPutQForm() {
  SetBounds(300, 200, 192, 192);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId(HousePictureName("home13"));
  FQuantityEdit = MakeBox(this, 48);
  FAmountEdit = MakeBox(this, 118);
  // Enter and Tab both lead from the quantity to the amount; in the amount box Enter submits and
  // Tab goes back.
  FQuantityEdit->OnEnter = [this](uint16_t&, TShiftState) {
    if (MenuHandler) MenuHandler->SetFocus(FAmountEdit);
  };
  FQuantityEdit->OnTab = FQuantityEdit->OnEnter;
  FAmountEdit->OnEnter = [this](uint16_t&, TShiftState) { OkClicked(); };
  FAmountEdit->OnTab = [this](uint16_t&, TShiftState) {
    if (MenuHandler) MenuHandler->SetFocus(FQuantityEdit);
  };
  MakeHouseButton(this, HousePictureName("flw002"), 25, 150, 48, 20, [this] { OkClicked(); });
  MakeHouseButton(this, HousePictureName("flw003"), 107, 150, 48, 20, [this] { CloseInput(); });
  Visible = 0;
}

bool Ttolv_InPutQForm::IsDigits(const std::string& Text) {
  return IsAsciiDigits(Text);
}

void Ttolv_InPutQForm::ShowInput() {
  Visible = 1;
  // Focus and modality need a registered window, so the opener registers the dialog first;
  // otherwise it is merely marked visible.
  if (!MenuHandler || !MenuHandler->IsRegistered(this)) return;
  MenuHandler->SetFocus(FQuantityEdit);
  MenuHandler->SetModal(true, this);
}

void Ttolv_InPutQForm::CloseInput() {
  if (vr_InPutQForm == this) {
    ReleaseHouseForm(vr_InPutQForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

void Ttolv_InPutQForm::OkClicked() {
  const std::string quantityText = FQuantityEdit->Text, amountText = FAmountEdit->Text;
  // IsDigits accepts an empty text, hence the separate tests for empty boxes.
  if (quantityText.empty() || amountText.empty() || !IsDigits(quantityText) || !IsDigits(amountText)) {
    FQuantityEdit->Clear();
    FAmountEdit->Clear();
    return HouseNotice(GBK("请输入正确数字"));
  }
  int32_t quantity = 0, amount = 0;
  if (!HouseParseAmount(quantityText, quantity) || !HouseParseAmount(amountText, amount)) return;
  FQuantity = quantity;
  FAmount = amount;
  // The amount pays for the whole quantity, so it is compared with the money without multiplying:
  // 200 pieces for 6000000 pass if that much is carried, 201 pieces do not. A refusal leaves the
  // dialog open.
  if (amount > HouseOwnMoney() || quantity > kMostQuantity || amount > kMostAmount)
    return HouseNotice(GBK("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"));
  Ttolv_RegraterForm* stall = vr_RegraterForm;
  const int32_t k = stall ? stall->FSelected : -1;
  FItemId = stall && k >= 0 && k < stall->FEntryCount ? stall->FItems[static_cast<size_t>(k)].ItemId : 0;
  const auto itemId = static_cast<uint16_t>(FItemId);
  // Frees this dialog when it is the global one, so the values sent below are locals and no member
  // is read after it.
  CloseInput();
  const uint8_t slot = stall ? stall->TakeFreeSlot() : 0;
  // Slot 0 means that the stall is gone or its twelve slots are taken; nothing is sent then.
  if (slot == 0 || !vr_MsgSender) return;
  vr_MsgSender->SendCmd158_17(std::string(1, static_cast<char>(slot)) + PackWordLE(itemId) +
                              PackWordLE(static_cast<uint16_t>(quantity)) + PackDWordLE(static_cast<uint32_t>(amount)));
}

void Ttolv_InPutQForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}
