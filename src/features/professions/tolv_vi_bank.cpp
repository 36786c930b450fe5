#include "features/professions/tolv_vi_bank.h"

#include <array>

#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace tolv_vi_bank_detail {
constexpr uint16_t kVIBankTitleColour = 2016;
constexpr uint16_t kVIBankRowColour = 0xFFFF;
constexpr uint16_t kVIBankHotColour = 0xF800;
constexpr int32_t kVIBankRowX = 80;
constexpr int32_t kVIBankRowY = 100;
constexpr int32_t kVIBankRowStep = 28;
}  // namespace tolv_vi_bank_detail

using namespace tolv_vi_bank_detail;

Ttolv_VIBank::Ttolv_VIBank() {
  SetBounds(92, 12, 599, 422);
  SetBorder(8);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("alf001");
}

Ttolv_VIBank::~Ttolv_VIBank() {
  if (vr_VIBank == this) vr_VIBank = nullptr;
}

const std::string& Ttolv_VIBank::RowText(int32_t Row) {
  static const std::array<std::string, kRows> rows = {GBK("1. 我想把辛苦赚的钱存起来."), GBK("2. 我想提领一些现金."),
                                                      GBK("3. 我想寄放物品到钱庄"),      GBK("4. 我想领取寄放的物品"),
                                                      GBK("5. 我想汇钱给别人"),          GBK("6. 我想要离开")};
  static const std::string none;
  return Row >= 0 && Row < kRows ? rows[static_cast<size_t>(Row)] : none;
}

void Ttolv_VIBank::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(this, true);
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

int32_t Ttolv_VIBank::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t i = 0; i < kRows; ++i) {
    const int32_t top = kVIBankRowY + kVIBankRowStep * i;
    const int32_t right = 70 + 10 * static_cast<int32_t>(RowText(i).size());
    if (x >= kVIBankRowX && x <= right && y >= top && y <= top + 13) return i;
  }
  return -1;
}

void Ttolv_VIBank::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row >= 0) ChooseLine(row);
}

void Ttolv_VIBank::ChooseLine(int32_t Line) {
  switch (Line) {
    case 0:
      GetBankHandle().AskDeposit();
      break;
    case 1:
      if (vr_MsgSender) vr_MsgSender->SendOpenMoneyBank();
      GetBankHandle().FAction = 0;
      break;
    case 2:
      if (!vr_Role1 || !vr_Role1->ActionRateOk()) return;
      GetBankHandle();
      ShowBankItemForm();
      break;
    case 3:
      if (!vr_Role1 || !vr_Role1->ActionRateOk()) return;
      if (vr_MsgSender) vr_MsgSender->SendOpenMoneyBank();
      GetBankHandle().FAction = 1;
      break;
    case 4:
      GetBankHandle().AskRemitName();
      break;
    case 5:
      break;
    default:
      return;
  }
  Close();
}

void Ttolv_VIBank::Close() {
  if (vr_VIBank == this) vr_VIBank = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->UnregisterForm(this);
  Visible = 0;
  MenuHandler->QueueFree(this);
}

void Ttolv_VIBank::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 221, Top + 50, 0, kVIBankTitleColour, 0, 154, 24, GBK("便 利 钱 庄"), true);
}

void Ttolv_VIBank::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t hot = RowAt(Manager.FMouseX, Manager.FMouseY);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t i = 0; i < kRows; ++i)
    c.DrawText(0, Left + kVIBankRowX, Top + kVIBankRowY + kVIBankRowStep * i, 0,
               i == hot ? kVIBankHotColour : kVIBankRowColour, 0, 500, 18, RowText(i), true);
  if (MouseInRect(Manager)) ClaimHover(Manager);
}
