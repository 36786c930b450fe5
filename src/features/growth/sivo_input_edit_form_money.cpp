/*
 * Asks for an amount of stall money to move into the purse. The constructor hands the amount field
 * two callbacks, one running Submit and one running Close. Submit reads the field, tests the
 * amount against the purse and the stall's cash, sends the command and closes the window; a
 * refused amount leaves it open.
 */
#include "features/growth/sivo_input_edit_form_money.h"

#include <string>

#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/events/event_window_kit.h"
#include "features/growth/input_edit_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace stall_money_detail {

constexpr int32_t kAmountDigits = 9;
constexpr int32_t kWithdrawSub = 50;

}  // namespace stall_money_detail

using namespace stall_money_detail;

Tsivo_InputEditForm_Money::Tsivo_InputEditForm_Money() {
  FAmount = BuildAmountInput(
      *this, kAmountDigits, [this] { Submit(); }, [this] { Close(); });
}

Tsivo_InputEditForm_Money::~Tsivo_InputEditForm_Money() {
  if (vr_InputEditFormMoney == this) vr_InputEditFormMoney = nullptr;
}

void Tsivo_InputEditForm_Money::ShowModal() {
  ShowAmountInput(*this, *FAmount);
}

void Tsivo_InputEditForm_Money::Submit() {
  int64_t amount = 0;
  if (!ReadAmountInput(*this, *FAmount, kPurseMost + 1, amount)) return;
  // The sums are 64-bit, so purse plus amount cannot wrap before the cap test: with 5999000 in the
  // purse, 1000 passes and 1001 is refused. A missing role or control form counts as zero money.
  const int64_t purse = vr_Role1 ? vr_Role1->FMoney : 0;
  const int64_t cash = vr_ControlForm ? vr_ControlForm->FStallMoney : 0;
  if (purse + amount > kPurseMost) return RefuseAmountInput(*this, *FAmount, GBK("玩家金额上限已满"));
  if (amount > cash) return RefuseAmountInput(*this, *FAmount, GBK("随身摊内无那么多金额！"));
  // Zero sends nothing and leaves the window open.
  if (amount == 0) return;
  if (vr_MsgSender) vr_MsgSender->SendStallCommand(kWithdrawSub, DWordToLEStr(static_cast<uint32_t>(amount)));
  Close();
}

void Tsivo_InputEditForm_Money::Close() {
  // Closed from its own buttons: freed once the click is over.
  CloseEventWindow(vr_InputEditFormMoney, this);
  if (TStallInOutItemForm* stall = vr_KStallInOutItemForm) OpenEventWindowModal(stall);
}

void Tsivo_InputEditForm_Money::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t cash = vr_ControlForm ? vr_ControlForm->FStallMoney : 0;
  c.DrawText(0, 320, 221, 0, 0x001F, 0, 160, 12, GBK("摊位内金额:") + std::to_string(cash), true);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
