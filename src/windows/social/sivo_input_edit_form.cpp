/*
 * Turns an amount typed by the player into at most one SendCmd151 request that moves money between
 * the own character and the Q-pet. A press on an option mark writes the direction into the pet
 * bank's FWithdraw and FDeposit, and Confirm reads it back from there, so the two windows share
 * that state. Confirm checks the text, then the amount, and ends in Refuse or Open for another
 * try, or in CloseWindow. Neither purse is changed here; Paint reads both sums afresh.
 */
#include "windows/social/sivo_input_edit_form.h"

#include <string>

#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/merchant_code.h"

namespace pet_money_input {

// Simplified Chinese uses a second picture whose name has an "s" added: "flw002" becomes
// "flw002s".
Tvr_Button* MoneyButton(Tvr_GrBasic* Parent, const char* Name, int32_t X, int32_t Y) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name));
  b->SetBounds(X, Y, 48, 20);
  return b;
}

}  // namespace pet_money_input

Tsivo_InputEditForm::Tsivo_InputEditForm() {
  using namespace pet_money_input;
  SetBounds(300, 200, 194, 133);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("add004");
  FEdit = MakeChild<Tvr_Editor>(this);
  FEdit->SetBounds(18, 45, 140, 32);
  FEdit->SetMaxLength(7);
  FEdit->Picture = WidgetCanvas().PictureId("yes003");
  FEdit->SetFontColor(0xFFE0);
  FEdit->SetBackColor(0);
  FEdit->OnEnter = [this](uint16_t&, TShiftState) { Confirm(); };
  FOkButton = MoneyButton(this, "flw002", 30, 102);
  FOkButton->OnClick = [this] { Confirm(); };
  FCancelButton = MoneyButton(this, "flw003", 112, 102);
  FCancelButton->OnClick = [this] { CloseWindow(); };
  FPicOther = WidgetCanvas().PictureId("ash007");
  FPicChosen = WidgetCanvas().PictureId("ash008");
  FOtherX = 330;
  FChosenX = 420;
  Visible = 1;
  // The bank's mode must agree with the marks placed above, which show deposit as chosen at 420.
  if (vr_PetBankForm) {
    vr_PetBankForm->FWithdraw = 0;
    vr_PetBankForm->FDeposit = 1;
  }
}

Tsivo_InputEditForm::~Tsivo_InputEditForm() {
  if (vr_PetMoneyInputForm == this) vr_PetMoneyInputForm = nullptr;
}

void Tsivo_InputEditForm::Open() {
  Visible = 1;
  if (!MenuHandler) return;
  MenuHandler->SetFocus(FEdit);
  MenuHandler->SetModal(true, this);
}

// The bank's two flags and the two mark positions change together; if only one pair changed, the
// screen would show a different direction from the one Confirm uses. A press outside both areas
// changes nothing.
void Tsivo_InputEditForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (kWithdrawArea.Contains(X, Y)) {
    if (vr_PetBankForm) {
      vr_PetBankForm->FWithdraw = 1;
      vr_PetBankForm->FDeposit = 0;
    }
    FOtherX = 420;
    FChosenX = 330;
    Open();
  } else if (kDepositArea.Contains(X, Y)) {
    if (vr_PetBankForm) {
      vr_PetBankForm->FWithdraw = 0;
      vr_PetBankForm->FDeposit = 1;
    }
    FOtherX = 330;
    FChosenX = 420;
    Open();
  }
}

bool Tsivo_InputEditForm::IsDigits(const std::string& Text) {
  return IsAsciiDigits(Text);
}

// The division drops the remainder before multiplying, so level 25 gives 2 x 100,000,000 =
// 200,000,000, the same as level 20. Without an own man or role the figure or level counts as 0
// and kOwnLimit applies.
int64_t Tsivo_InputEditForm::OwnMoneyLimit() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const int32_t figure = own ? own->GetFigureCode() : 0;
  const int64_t commerce = vr_Role1 ? vr_Role1->FStallSkillLevel : 0;
  if (IsMerchantCode(figure) && commerce >= 10) return commerce / 10 * 100000000;
  return kOwnLimit;
}

void Tsivo_InputEditForm::Refuse(const std::string& Text) {
  vd::RaiseNotice(Text, 2);
  FEdit->Clear();
  Open();
}

void Tsivo_InputEditForm::Confirm() {
  const std::string text = FEdit->Text;
  // IsDigits accepts an empty text, so this case has to be caught first, or it would pass as
  // amount 0.
  if (text.empty()) {
    vd::RaiseNotice(GBK("请输入正确数字"), 2);
    Open();
    return;
  }
  if (!IsDigits(text)) {
    FEdit->Clear();
    Open();
    return;
  }
  // At most 7 digits: the amount fits in 32 bits.
  int64_t amount = 0;
  // Builds the number from the left: "305" goes 3, 30, 305. Leading zeros do no harm, so "0042" is
  // 42.
  for (char ch : text) amount = amount * 10 + (ch - '0');
  const int64_t own = vr_Role1 ? int64_t{vr_Role1->FMoney} : 0;
  const int64_t pet = GetCurQPetMoney();
  // Without a bank window the direction falls back to deposit.
  const bool withdraw = vr_PetBankForm && vr_PetBankForm->FWithdraw == 1;
  if (withdraw) {
    // The receiving purse is checked first, then the giving one. Reaching a limit exactly is
    // allowed: with 5,500,000 owned and a limit of 6,000,000, withdrawing 500,000 passes and
    // 500,001 is refused. The sums are 64-bit, so adding cannot overflow.
    if (amount + own > OwnMoneyLimit()) return Refuse(GBK("玩家金额上限已满"));
    if (pet < amount) return Refuse(GBK("宠物身上无那么多金额！"));
  } else {
    if (pet + amount > kPetLimit) return Refuse(GBK("宠物金额上限已满"));
    if (own < amount) return Refuse(GBK("玩家身上无足够金额！"));
  }
  if (amount != 0 && vr_MsgSender)
    vr_MsgSender->SendCmd151(withdraw ? 32 : 31, std::string(), static_cast<int32_t>(amount));
  CloseWindow();
}

// The input gives up its own modality before the bank takes focus and modality. Hiding and freeing
// are queued because this runs inside the click or key handler of one of its own children. The
// global is cleared at once, so the bank can open a new input before this one is freed.
void Tsivo_InputEditForm::CloseWindow() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
    if (vr_PetBankForm) {
      MenuHandler->SetFocus(vr_PetBankForm);
      MenuHandler->SetModal(true, vr_PetBankForm);
    }
    MenuHandler->QueueHide(this);
    MenuHandler->QueueFree(this);
  }
  if (vr_PetMoneyInputForm == this) vr_PetMoneyInputForm = nullptr;
}

void Tsivo_InputEditForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The marks use fixed screen positions, like the areas tested in LeftButtonDown, and do not
  // follow Left and Top.
  c.DrawPicture(FPicOther, FOtherX, 290, true);
  c.DrawPicture(FPicChosen, FChosenX, 290, true);
}

void Tsivo_InputEditForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The marks are only pictures, not child controls, so the window claims the hover for them
  // itself.
  if (kWithdrawArea.Contains(Manager.FMouseX, Manager.FMouseY) ||
      kDepositArea.Contains(Manager.FMouseX, Manager.FMouseY))
    ClaimHover(Manager);
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int64_t own = vr_Role1 ? int64_t{vr_Role1->FMoney} : 0;
  c.DrawText(0, 320, 215, 0, 0x001F, 0, 160, 12, GBK("玩家身上:") + std::to_string(own), true);
  c.DrawText(0, 320, 234, 0, 0x001F, 0, 160, 12, GBK("宠物身上:") + std::to_string(GetCurQPetMoney()), true);
  c.DrawText(0, 320, 290, 0, 0x001F, 0, 160, 12, GBK("   提领       存放"), true);
  Tvr_Form::Paint(Manager);
}
