// Actions of the safe box, logistics centre and cabinet lists.
#include "windows/items/choice_storage.h"

#include <algorithm>
#include <string>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/sivo_save_stuff_form.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/items/choice_kit.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace {

// The bags and the equipment together never hold more than this many items.
constexpr int32_t kStoreCarryLimit = 300;
// Counted in bytes, so a name of two-byte GBK characters keeps at most 14 of them.
constexpr int32_t kCabinetNameBytes = 28;

// The list takes the modality back with its highlight, as after every answer
// of a prompt opened over it; a list closed meanwhile stays without it.
void StoreListBack(TMarn_Form& W) {
  W.FHighlight = true;
  if (MenuHandler) MenuHandler->RestoreModal(&W);
}

// The dialog is created and registered on first use and kept in the global, so later calls get the
// same one.
Ttolv_ApplyStrongBox& StrongBoxDialog() {
  if (!vr_ApplyStrongBox) {
    vr_ApplyStrongBox = new Ttolv_ApplyStrongBox();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ApplyStrongBox);
  }
  return *vr_ApplyStrongBox;
}

// A withdrawal carries its quantity in one byte: at most 255 at a time.
int32_t SafeBoxMaxTake(const Tvr_StageCtrl::TStoredItem& E) {
  // An entry of 1000 gives 255, an entry of 40 gives 40.
  return std::min<int32_t>(E.Count, 255);
}

const Tvr_StageCtrl::TStoredItem* SafeBoxEntry(int32_t Index) {
  return vr_StageCtrl ? choice_kit::EntryAt(vr_StageCtrl->FSafeBoxItems, Index - 1) : nullptr;
}
const Tvr_StageCtrl::TStoredItem* CabinetEntry(int32_t Index) {
  return vr_StageCtrl ? choice_kit::EntryAt(vr_StageCtrl->FCabinetItems, Index - 1) : nullptr;
}

// Builds the part common to both cabinet withdrawals: the context byte, then item id, value and
// byte of the entry. The quantity is left out, and TakeOneFromCabinet and CabinetCountAnswer
// append their own.
std::string CabinetWithdrawal(const TMarn_Form& W, const Tvr_StageCtrl::TStoredItem& E) {
  return choice_kit::Header(0x31, 0x78) + choice_kit::Byte(W.FContext) + choice_kit::Word(E.ItemId) +
         choice_kit::Word(E.Value) + choice_kit::Byte(E.Byte);
}

// The highlight goes off while the prompt lies over the list. The range 1..Count is only shown as
// text here, so the Answer callback has to check the number itself.
void AskStoreQuantity(TMarn_Form& W, const std::string& Verb, const std::string& Name, int32_t Count,
                      Tvr_TextInputForm::TNumberEvent Answer) {
  W.FHighlight = false;
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(Verb + Name + GBK("  请输入数量 1..") + std::to_string(Count), 0, std::move(Answer));
}

}  // namespace

// -- Safe box ------------------------------------------------------------------------------

void SafeBoxTakeChoose(TMarn_Form& W, int32_t Index) {
  if (!SafeBoxEntry(Index)) return;
  StrongBoxDialog().AskCode(1);
  // A found entry proves that the stage controller exists, which is why it is used here without
  // another test.
  vr_StageCtrl->FStorageLine = Index;
  W.FHighlight = false;
}

void SafeBoxAskCount(TMarn_Form& W, int32_t Index) {
  const Tvr_StageCtrl::TStoredItem* e = SafeBoxEntry(Index);
  if (!e) return;
  // Only the line number is kept for the answer, not the entry pointer, because SafeBoxCountAnswer
  // looks the entry up again.
  vr_StageCtrl->FStorageLine = Index;
  // The callback holds W by reference, so the window must outlive the prompt.
  AskStoreQuantity(W, GBK("您将提领"), e->Name, SafeBoxMaxTake(*e),
                   [&W](bool OK, int32_t Value) { SafeBoxCountAnswer(W, OK, Value); });
}

void SafeBoxCountAnswer(TMarn_Form& W, bool OK, int32_t Value) {
  if (!vr_StageCtrl) return;
  // Written before any check, so a cancelled or refused number lands here too. The value has
  // passed the checks only once AskCode(2) is reached.
  vr_StageCtrl->FStorageQuantity = Value;
  if (!OK || Value <= 0) {
    StoreListBack(W);
    return;
  }
  // The line is resolved afresh, since the list may have changed while the prompt was open. If the
  // entry is gone, the list is simply given back.
  const Tvr_StageCtrl::TStoredItem* e = SafeBoxEntry(vr_StageCtrl->FStorageLine);
  if (!e) {
    StoreListBack(W);
    return;
  }
  if (Value > SafeBoxMaxTake(*e)) {
    choice_kit::Notice(GBK("您没有那么多 ") + e->Name + GBK(" 请重新输入"));
    StoreListBack(W);
    return;
  }
  // No withdrawal is sent from here. The accepted quantity and line wait in the stage controller
  // while the strong box dialog asks for the code, and the list keeps its highlight off meanwhile.
  StrongBoxDialog().AskCode(2);
}

// -- Logistics centre ------------------------------------------------------------------------

void BankToLogisticsAsk(TMarn_Form& W, int32_t Index) {
  if (!vr_HighLevelSkill || !vr_StageCtrl) return;
  const Ttolv_HighLevelSkill::TLogisticsItem* e = choice_kit::EntryAt(vr_HighLevelSkill->FBankItems, Index - 1);
  if (!e) return;
  // The trade class comes from the item table, not from the bank entry. Classes 9 and 12 are
  // turned away before a quantity is asked for.
  const uint8_t kind = ItemRecordOfId(e->ItemId).TradeClass;
  if (kind == 9 || kind == 12) {
    choice_kit::Notice(GBK("此物品不能放入物流中心"));
    return;
  }
  AskStoreQuantity(W, GBK("您将存入"), e->Name, e->Count, [](bool OK, int32_t Value) {
    if (vr_HighLevelSkill) vr_HighLevelSkill->StoreAmountEntered(OK, Value);
  });
  // The callback passes on only OK and the amount, so the chosen line is left in the stage
  // controller.
  vr_StageCtrl->FStorageLine = Index;
}

// Works like BankToLogisticsAsk but reads the other items list, tests no trade class and hands the
// amount to TakeAmountEntered.
void GrantedGoodsAsk(TMarn_Form& W, int32_t Index) {
  if (!vr_HighLevelSkill || !vr_StageCtrl) return;
  const Ttolv_HighLevelSkill::TLogisticsItem* e = choice_kit::EntryAt(vr_HighLevelSkill->FOtherItems, Index - 1);
  if (!e) return;
  AskStoreQuantity(W, GBK("您将存入"), e->Name, e->Count, [](bool OK, int32_t Value) {
    if (vr_HighLevelSkill) vr_HighLevelSkill->TakeAmountEntered(OK, Value);
  });
  vr_StageCtrl->FStorageLine = Index;
}

// Turns the window that listed the users into a two-line menu for the picked one. An index without
// a user leaves the window as it was.
void GrantPlayerChoose(TMarn_Form& W, int32_t Index) {
  if (!vr_HighLevelSkill || !choice_kit::EntryAt(vr_HighLevelSkill->FCentreUsers, Index - 1)) return;
  W.SetBounds(300, 200, 194, 133);
  // After SetBounds: it restores the window's defaults.
  W.FActionValue = Index;
  W.FPicName = "add009";
  W.FTitle = GBK("请选择");
  W.FTitleColor = 1397;
  W.FBigTitle = true;
  W.FTitleY = 22;
  W.FLineColor = 31;
  // From here a pick is a menu line and no longer a user. The user's line is kept apart in
  // FActionValue, where GrantMenuChoose finds it.
  W.OnChoose = [&W](int32_t Line) { GrantMenuChoose(W, Line); };
  W.AddLine(GBK("领取物品"));
  W.AddLine(GBK("删除授权人"));
  W.ShowChoice(kMarnTextMode);
  W.SetVisibleRows(26);
  W.SetTextTop(66);
}

void GrantMenuChoose(TMarn_Form& W, int32_t Index) {
  if (!vr_HighLevelSkill || !vr_MsgSender) return;
  // The name is read again through the 1-based line kept by GrantPlayerChoose: a kept 3 reads
  // element 2. If that user is no longer listed, nothing is sent.
  const std::string* name = choice_kit::EntryAt(vr_HighLevelSkill->FCentreUsers, W.FActionValue - 1);
  if (!name) return;
  if (Index == 1)
    vr_MsgSender->SendCmd158_45(*name);
  else if (Index == 2)
    vr_MsgSender->SendCmd158_73(*name);
}

// -- Cabinets ----------------------------------------------------------------------------

void TakeOneFromCabinet(TMarn_Form& W, int32_t Index) {
  // Takes a single piece without a prompt. Item count and weight are tested first, and the request
  // is queued only when all the tests pass.
  const Tvr_StageCtrl::TStoredItem* e = CabinetEntry(Index);
  if (!e || e->Count == 0 || !vr_Role1) return;
  if (vr_Role1->ItemCountNoBag5() > kStoreCarryLimit) {
    choice_kit::Notice(GBK("空间或负重不足"));
    W.FHighlight = true;
    return;
  }
  // The new piece is counted in: with 299 items it still fits, with 300 it is refused.
  if (vr_Role1->TotalItemCount() + 1 > kStoreCarryLimit) {
    choice_kit::Notice(GBK("空间不足"), 2);
    return;
  }
  // A load exactly equal to the maximum is still accepted.
  if (vr_Role1->CarriedWeight() + ItemRecordOfId(e->ItemId).Weight > vr_Role1->MaxLoad()) {
    choice_kit::Notice(GBK("空间或负重不足"));
    W.FHighlight = true;
    return;
  }
  vr_StageCtrl->FStorageLine = Index;
  choice_kit::Queue(CabinetWithdrawal(W, *e) + choice_kit::Byte(0x01));
  W.FHighlight = true;
}

void CabinetAskCount(TMarn_Form& W, int32_t Index) {
  const Tvr_StageCtrl::TStoredItem* e = CabinetEntry(Index);
  if (!e) return;
  vr_StageCtrl->FStorageLine = Index;
  // The cut point comes from a GBK helper because a plain byte cut could split a two-byte
  // character. Only the prompt text is shortened; the entry keeps its full name.
  const std::string name = e->Name.substr(0, vd::GbkCutPoint(e->Name, kCabinetNameBytes));
  // The upper bound is the entry's whole count, without the 255 limit of the safe box.
  AskStoreQuantity(W, GBK("您将提领"), name, e->Count,
                   [&W](bool OK, int32_t Value) { CabinetCountAnswer(W, OK, Value); });
}

void CabinetCountAnswer(TMarn_Form& W, bool OK, int32_t Value) {
  // The capacity tests come before the answer is looked at, so full bags are
  // told after a Cancel too (the prompt gives -1 then); every way out gives
  // the list its modality and highlight back.
  if (!vr_StageCtrl || !vr_Role1) {
    StoreListBack(W);
    return;
  }
  // Resolved again from the kept line, as the cabinet list may have changed while the prompt was
  // open.
  const Tvr_StageCtrl::TStoredItem* e = CabinetEntry(vr_StageCtrl->FStorageLine);
  if (!e) {
    StoreListBack(W);
    return;
  }
  if (vr_Role1->ItemCountNoBag5() > kStoreCarryLimit) {
    choice_kit::Notice(GBK("空间或负重不足"));
    StoreListBack(W);
    return;
  }
  // With 295 items carried, 5 more pass and 6 are refused. The -1 of a Cancel lowers the sum, so
  // it never fails this test by itself.
  if (Value + vr_Role1->TotalItemCount() > kStoreCarryLimit) {
    choice_kit::Notice(GBK("空间不足"), 2);
    StoreListBack(W);
    return;
  }
  // Weight is the piece weight times the quantity on top of the present load, summed in 64 bits.
  // Carrying 900 and taking 20 pieces of weight 5 gives 1000, which passes with a maximum load of
  // 1000.
  const int64_t weight =
      static_cast<int64_t>(vr_Role1->CarriedWeight()) + static_cast<int64_t>(Value) * ItemRecordOfId(e->ItemId).Weight;
  if (weight > vr_Role1->MaxLoad()) {
    choice_kit::Notice(GBK("空间或负重不足"));
    StoreListBack(W);
    return;
  }
  // Stored once the capacity tests have passed but before OK is looked at, so a Cancel can leave
  // its value here as well.
  vr_StageCtrl->FStorageQuantity = Value;
  if (!OK || Value <= 0) {
    StoreListBack(W);
    return;
  }
  // A cabinet hands out up to the entry's whole count: the request carries
  // the quantity in 16 bits.
  if (Value > e->Count) {
    choice_kit::Notice(GBK("您没有那么多 ") + e->Name + GBK(" 请重新输入"));
    StoreListBack(W);
    return;
  }
  W.FHighlight = true;
  choice_kit::Queue(CabinetWithdrawal(W, *e) + choice_kit::Word(Value));
}

void CabinetItemTip(TMarn_Form& W, int32_t Index) {
  // Called every frame on the hovered row: the tooltip is placed once per row.
  if (!vr_ItemInfoForm || (vr_ItemInfoForm->IsOpen() && Index == W.FHoverIndex)) return;
  const int32_t x = W.Left - 100;
  const int32_t y = W.Top;
  // The title decides where the row's item comes from. These three lists keep item ids in FValues,
  // while other titles are read as cabinet lists. A title changed where the list is opened must be
  // changed here too, or the tooltip looks in the wrong list.
  if (W.FTitle == GBK("物流中心所有物品") || W.FTitle == GBK("请选择欲存放物品") ||
      W.FTitle == GBK("请选择欲提领物品")) {
    const int32_t* id = choice_kit::EntryAt(W.FValues, Index);
    if (!id) return;
    const auto item = static_cast<uint16_t>(*id);
    // These rows carry only an id, so the item is shown with value 0 and the full durability of
    // its table record.
    vr_ItemInfoForm->ShowItem(item, 0, ItemRecordOfId(item).FullDurability, x, y, -1);
    return;
  }
  const Tvr_StageCtrl::TStoredItem* e = CabinetEntry(Index + 1);
  if (e) vr_ItemInfoForm->ShowItem(e->ItemId, e->Value, e->Byte, x, y, -1);
}

void CabinetMenuChoose(TMarn_Form& W, int32_t Index) {
  if (Index == 1) {
    choice_kit::Queue(choice_kit::Header(0x31, 0x7A) + choice_kit::Byte(W.FContext));
  } else if (Index == 2) {
    if (!vr_SivoSaveStuffForm) {
      vr_SivoSaveStuffForm = new Tsivo_SaveStuffForm();
      if (MenuHandler) MenuHandler->RegisterForm(vr_SivoSaveStuffForm);
    }
    // Set on every opening and before the form is shown, since the reused form would otherwise
    // keep the kind of the previous cabinet.
    vr_SivoSaveStuffForm->FChestKind = static_cast<uint8_t>(W.FContext);
    vr_SivoSaveStuffForm->ShowModal(0);
  }
}
