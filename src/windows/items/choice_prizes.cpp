/*
 * Asks about and carries out the picks of the prize, Q-pet service and rename menus. The Ask
 * functions check the line and go through Confirm, which tags the question with the line plus 30;
 * the matching Confirmed function turns the tag back into the line or switches on it. A prize
 * number that needs a second item is passed to a further menu and comes back in FContext. For the
 * Q-pet services FContext is the bag entry of the scroll instead. Renaming uses the text prompt
 * and hands its answer to the command form.
 */
#include "windows/items/choice_prizes.h"

#include "data/item_table.h"
#include "features/economy/shop/keld_store.h"
#include "features/growth/list_menus.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "windows/social/qe_pet_store_form.h"
#include "world/own/man_extra_looks.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace prize_choices {

constexpr int32_t kTagOffset = 30;
constexpr uint16_t kPetGoodsShop = 145;

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void Send(const std::string& Request) {
  if (vr_MsgSender) vr_MsgSender->SendRaw(Request);
}

std::string Request49(uint8_t SubCode, uint8_t Value) {
  // The braces build the string from three single characters, so a value of 0 stays in it as a
  // byte and does not end the text.
  return std::string{static_cast<char>(0x31), static_cast<char>(SubCode), static_cast<char>(Value)};
}

std::string ItemName(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

void Confirm(TMarn_Form& W, int32_t Index, const std::string& Name, void (*OnResult)(TMarn_Form&, bool, int32_t)) {
  if (!vr_ConfirmForm) return;
  // The callback holds W by reference, so the window must outlive the dialog.
  vr_ConfirmForm->Confirm(Index + kTagOffset, ChoiceConfirmText(Name),
                          [&W, OnResult](bool OK, int32_t Tag) { OnResult(W, OK, Tag); });
}

// The second item of line Index (1 or 2) asked for; other lines nothing.
void AskSecondItem(TMarn_Form& W, int32_t Index, void (*OnResult)(TMarn_Form&, bool, int32_t)) {
  if (Index < 1 || Index > static_cast<int32_t>(kPrizeSecondItems.size())) return;
  Confirm(W, Index, ItemName(kPrizeSecondItems[static_cast<size_t>(Index - 1)]), OnResult);
}

// The prize variants are for the three players of the third honour list
// (message 47, sub-code 9), not for the holders of the leader titles.
bool OwnManInThirdHonours() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // A man without an id yet is no player of any list (unset places hold 0).
  return own && own->FId != 0 && ManInHonourList3(*own);
}

// -- The own Q-pet --------------------------------------------------------------------

bool QPetFollows() {
  return vr_Role1 && vr_Role1->CurQPet() != nullptr;
}

// The following pet is out on an errand or away from its owner.
bool QPetOut() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const Tqe_Pet* pet = own ? own->FPet.get() : nullptr;
  // This is false without a pet too, so it means "at home" only after QPetFollows has been
  // checked.
  return pet && (pet->FAway != 0 || pet->FHidden != 0);
}

bool MoneyBelow(uint32_t Amount) {
  // Without a role the money counts as too little. Having exactly the amount is enough.
  return !vr_Role1 || vr_Role1->FMoney < Amount;
}

const std::string& NoPetText() {
  return GBK("目前无Q宝跟随,无法使用此指令");
}

const std::string& TooPoorText() {
  return GBK("银两不足,无法使用此功能");
}

void UseScroll(const TMarn_Form& W) {
  if (vr_Role1) vr_Role1->UseBagEntry(3, W.FContext);
}

// Each check in order; the first that fails shows its notice and ends it.
bool PetCareRefused(const std::string& OutText, uint32_t Price) {
  // The pet is checked before the errand because QPetOut cannot tell a missing pet from one at
  // home. The price is only compared here; this function deducts nothing.
  if (!QPetFollows()) {
    Notice(NoPetText());
    return true;
  }
  if (QPetOut()) {
    Notice(OutText);
    return true;
  }
  if (MoneyBelow(Price)) {
    Notice(TooPoorText());
    return true;
  }
  return false;
}

}  // namespace prize_choices

const std::array<std::string, 6>& QPetServiceLines() {
  static const std::array<std::string, 6> lines = {GBK("１.购买Ｑ宝"), GBK("２.医疗Ｑ宝"),     GBK("３.寄养Ｑ宝"),
                                                   GBK("４.提领Ｑ宝"), GBK("５.购买Ｑ宝用品"), GBK("６.Ｑ宝休息")};
  return lines;
}

std::string ChoiceConfirmText(const std::string& Name) {
  const std::string text = GBK("确定选择「") + Name;
  // The limit covers the opening words as well: they take 10 bytes in GBK, which leaves 64 for the
  // name. The closing bracket is added after the cut, so it is never lost.
  return text.substr(0, vd::GbkCutPoint(text, 74)) + GBK("」");
}

void AskPrize(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > static_cast<int32_t>(kPrizeItems.size())) return;
  prize_choices::Confirm(W, Index, prize_choices::ItemName(kPrizeItems[static_cast<size_t>(Index - 1)]),
                         &PrizeConfirmed);
}

void PrizeConfirmed(TMarn_Form&, bool OK, int32_t Tag) {
  if (!OK) return;
  const int32_t n = Tag - prize_choices::kTagOffset;
  if (prize_choices::OwnManInThirdHonours()) {
    // Nothing is sent yet: the prize number goes along to menu kind 4, and PrizeItemConfirmed
    // sends it together with the second item.
    FillListMenu(0, 4, std::to_string(n));
    return;
  }
  prize_choices::Send(prize_choices::Request49(0x32, static_cast<uint8_t>(n)));
}

void AskPrizeItem(TMarn_Form& W, int32_t Index) {
  prize_choices::AskSecondItem(W, Index, &PrizeItemConfirmed);
}

void PrizeItemConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  // The prize goes out first, then the second item: with FContext 7 and tag 32, the requests carry
  // 7 and 2.
  prize_choices::Send(prize_choices::Request49(0x32, static_cast<uint8_t>(W.FContext)));
  prize_choices::Send(prize_choices::Request49(0x34, static_cast<uint8_t>(Tag - prize_choices::kTagOffset)));
}

void AskGiftItem(TMarn_Form& W, int32_t Index) {
  prize_choices::AskSecondItem(W, Index, &GiftItemConfirmed);
}

void GiftItemConfirmed(TMarn_Form&, bool OK, int32_t Tag) {
  if (!OK) return;
  // Here the prize number is always 1, and FContext is not read.
  prize_choices::Send(prize_choices::Request49(0x32, 1));
  prize_choices::Send(prize_choices::Request49(0x34, static_cast<uint8_t>(Tag - prize_choices::kTagOffset)));
}

void AskQPetService(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 6) return;
  prize_choices::Confirm(W, Index, QPetServiceLines()[static_cast<size_t>(Index - 1)], &QPetServiceConfirmed);
}

void QPetServiceConfirmed(TMarn_Form& W, bool OK, int32_t Tag) {
  namespace pc = prize_choices;
  if (!OK) return;
  Tvr_MsgSender* sender = vr_MsgSender;
  switch (Tag) {
    case 31:
      // Buying needs a free slot and no following pet; either refusal returns before the scroll is
      // used.
      if (vr_Role1 && QPetSlotsFull(*vr_Role1)) return pc::Notice(GBK("你目前拥有的Q宝已达最大数量,无法再雇用!"));
      if (pc::QPetFollows()) return pc::Notice(GBK("身上已有一只Q宝,无法再购买,请先寄养"));
      pc::UseScroll(W);
      OpenPetStore();
      return;
    case 32:
      if (pc::PetCareRefused(GBK("目前Q宝外出,无法治疗"), 500)) return;
      // The scroll is used only after all checks have passed, so a refusal leaves it in the bag.
      pc::UseScroll(W);
      if (sender) sender->SendQPetHeal();
      return;
    case 33:
      // Boarding has one condition more than the other care services: the pet must hold neither
      // money nor items. It is tested before the common checks, so its notice comes first.
      if (GetCurQPetMoney() != 0 || (vr_Role1 && QPetHasItems(*vr_Role1)))
        return pc::Notice(GBK("目前Q宝还有金钱或物品,无法寄养"));
      if (pc::PetCareRefused(GBK("目前Q宝外出,无法寄放Q宝"), 1000)) return;
      pc::UseScroll(W);
      if (sender) sender->SendQPetBoard();
      return;
    case 34:
      // A missing role is answered like having no pet.
      if (!vr_Role1 || !HasAnyQPet(*vr_Role1)) return pc::Notice(GBK("目前无Q宝可供领取"));
      if (pc::QPetFollows()) return pc::Notice(GBK("身上已有一只Q宝,无法再领取,请先寄养"));
      pc::UseScroll(W);
      if (sender) sender->SendQPetTakeBack();
      return;
    case 35:
      // This service has no checks, so the scroll is used as soon as the question is confirmed.
      pc::UseScroll(W);
      // The goods of this shop replace those of an earlier one.
      delete vr_KeldStore;
      // The earlier store object is gone at this point, so a pointer to it kept elsewhere must not
      // be used any more.
      vr_KeldStore = new TKeld_Store();
      vr_KeldStore->FShopNumber = pc::kPetGoodsShop;
      if (sender) sender->SendOpenShop(pc::kPetGoodsShop);
      return;
    case 36:
      if (pc::PetCareRefused(GBK("目前Q宝外出,无法休息"), 100)) return;
      pc::UseScroll(W);
      if (sender) sender->SendQPetRest();
      return;
    default:
      return;
  }
}

void RenameChoose(TMarn_Form&, int32_t Index) {
  if (!vr_TextInputForm) return;
  if (Index == 1) {
    // The callback looks at vr_CommandForm again, since the form may not exist when the answer
    // comes.
    vr_TextInputForm->AskText(GBK("请输入新的外号"), [](bool OK, const std::string& Text) {
      if (vr_CommandForm) vr_CommandForm->NicknameEntered(OK, Text);
    });
  } else if (Index == 2) {
    // Without a connection object the check passes and the prompt is shown.
    if (vr_Commute && vr_Commute->FSecondServer) return;
    vr_TextInputForm->AskText(GBK("确定选择「更改名称」(确认后,将扣除游戏点数100点)"),
                              [](bool OK, const std::string& Text) {
                                if (vr_CommandForm) vr_CommandForm->RenameEntered(OK, Text);
                              });
  }
}
