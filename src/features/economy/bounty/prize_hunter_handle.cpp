/*
 * Checks bounty requests locally before they are sent: the licence request against the PK value
 * and the bag, the posting against the money carried. A posting runs from AskTarget through
 * TargetEntered to AmountEntered, and FTarget holds the name between the two prompts. A refusal at
 * any check shows a notice and sends nothing.
 */
#include "features/economy/bounty/prize_hunter_handle.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace prize_hunter_detail {

void BountyNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace prize_hunter_detail

using namespace prize_hunter_detail;

TVQ_PrizeHunterHandle::TVQ_PrizeHunterHandle() : FAmountPrompt(new Tvr_TextInputForm()) {
  if (MenuHandler) MenuHandler->RegisterForm(FAmountPrompt);
}

TVQ_PrizeHunterHandle::~TVQ_PrizeHunterHandle() {
  if (MenuHandler) {
    // The prompt must stop being modal and registered before it is deleted, or the manager would
    // keep a pointer to freed memory.
    if (MenuHandler->FModalForm == FAmountPrompt) MenuHandler->SetModal(false, FAmountPrompt);
    MenuHandler->UnregisterForm(FAmountPrompt);
  }
  delete FAmountPrompt;
  if (vr_PrizeHunterHandle == this) vr_PrizeHunterHandle = nullptr;
}

void TVQ_PrizeHunterHandle::AskLicence() {
  if (!vr_Role1) return;
  if (vr_Role1->FPkValue != 0) return BountyNotice(GBK("您的PK值需为零"));
  const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  // The second bound keeps the index below kBagEntries whatever UsedLength says.
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k)
    if (bag.Entries[static_cast<size_t>(k)].ItemId == kHunterLicence)
      return BountyNotice(GBK("您身上已经有赏金猎人执照了"));
  if (vr_MsgSender) vr_MsgSender->SendCmd101();
}

void TVQ_PrizeHunterHandle::AskTarget() {
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入悬赏对象姓名"), [](bool OK, const std::string& Text) {
      // The callback captures no pointer to the office but looks it up again, so an answer that
      // arrives after the office is gone does nothing.
      if (vr_PrizeHunterHandle) vr_PrizeHunterHandle->TargetEntered(OK, Text);
    });
}

void TVQ_PrizeHunterHandle::TargetEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  FTarget = Text;
  FAmountPrompt->AskNumber(GBK("请输入悬赏金额"), 0, [](bool Yes, int32_t Amount) {
    if (vr_PrizeHunterHandle) vr_PrizeHunterHandle->AmountEntered(Yes, Amount);
  });
}

void TVQ_PrizeHunterHandle::AmountEntered(bool OK, int32_t Amount) {
  if (!OK) return;
  FAmount = Amount;
  // Any amount up to the money carried is posted, 0 too; an OK without a
  // number (-1) is refused rather than sent as the 32-bit pattern of -1.
  if (Amount < 0) return BountyNotice(GBK("数目不能太大或零"));
  // An amount equal to the money carried passes: with 500 carried, 500 is sent and 501 is refused.
  if (!vr_Role1 || int64_t{Amount} > int64_t{vr_Role1->FMoney}) return BountyNotice(GBK("您的钱不够喔"));
  if (vr_MsgSender) vr_MsgSender->SendCmd100(FTarget, Amount);
}
