// The answers of the logistics amount prompts and their confirmations, the
// name prompts of the logistics rights, and the two man picks: an item used
// on a player and a worker authorised for an own work area.
#include <algorithm>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace high_level_prompts_detail {

// Logistics requests need more money than this on hand.
constexpr uint32_t kLogisticsFee = 9999;

void PromptNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The list under the prompt takes the modality back, while it is shown.
void BackToList() {
  if (!vr_MarnForm) return;
  vr_MarnForm->FHighlight = true;
  if (MenuHandler) MenuHandler->RestoreModal(vr_MarnForm);
}

// The row the list handler recorded; nullptr (logged) outside the list.
const Ttolv_HighLevelSkill::TLogisticsItem* RecordedRow(const std::vector<Ttolv_HighLevelSkill::TLogisticsItem>& Rows) {
  // Rows are counted from 1, so row 3 reads Rows[2]. A missing stage controller gives 0, which
  // fails the same range test as a row past the end.
  const int32_t row = vr_StageCtrl ? vr_StageCtrl->FStorageLine : 0;
  if (row < 1 || static_cast<size_t>(row) > Rows.size()) {
    WriteErrorLog("logistics amount: no row " + std::to_string(row) + " in the list");
    return nullptr;
  }
  return &Rows[static_cast<size_t>(row - 1)];
}

// The man under the mouse; nullptr when the hover is no man.
Tvr_Man* PickedMan() {
  const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  if (!hover || !vr_Mans) return nullptr;
  if (Tvr_Man* man = vr_Mans->AsMan(hover)) return man;
  if (vr_Mans->MyRole && static_cast<const void*>(vr_Mans->MyRole) == hover) return vr_Mans->MyRole;
  return nullptr;
}

bool IsOwnMan(const Tvr_Man* Man) {
  return Man && vr_Mans && Man == vr_Mans->MyRole;
}

std::string PromptWord(uint16_t V) {
  return Tvr_MsgSender::PackWord(V);
}

// Low word first: 70000 goes out as 4464, then 1. The cast to unsigned makes the split of a
// negative value well defined, so -1 gives 65535 twice.
std::string PromptInt(int32_t V) {
  const auto u = static_cast<uint32_t>(V);
  return PromptWord(static_cast<uint16_t>(u & 0xFFFF)) + PromptWord(static_cast<uint16_t>(u >> 16));
}

// Mode is 1 to grant and 2 to revoke. A cancelled prompt or the own name returns early, so
// FLogisticsRightsAction keeps its earlier value.
void SendRights(uint8_t Mode, bool OK, const std::string& Name) {
  if (!OK) return;
  // The own name is refused in any letter case, as the player table finds
  // names.
  if (vr_Role1 && vd::GbkUpper(Name) == vd::GbkUpper(vr_Role1->MyName())) {
    PromptNotice(GBK("不能授权给自己"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_43(Mode, Name);
  if (vr_StageCtrl) vr_StageCtrl->FLogisticsRightsAction = Mode;
}

}  // namespace high_level_prompts_detail

using namespace high_level_prompts_detail;

// Shared by storing and taking: Rows is the list the amount is checked against, and Confirmed is
// the member that gets the yes or no. No command is sent here; the choice waits in FPendingStore.
void Ttolv_HighLevelSkill::AmountEntered(const std::vector<TLogisticsItem>& Rows, bool OK, int32_t Amount,
                                         void (Ttolv_HighLevelSkill::*Confirmed)(bool)) {
  // Tested before OK, so 0 and -1 hand the modality back to the list whichever button was pressed.
  if (Amount == -1 || Amount == 0) {
    BackToList();
    return;
  }
  if (!OK) return;
  const TLogisticsItem* row = RecordedRow(Rows);
  if (!row) return;
  if (Amount < 0 || row->Count < Amount) {
    PromptNotice(GBK("您没有那么多 ") + row->Name + GBK(" 请重新输入"));
    BackToList();
    return;
  }
  // Copied by value, so the confirmation does not read the row again and a list refreshed
  // meanwhile cannot change the request.
  FPendingStore = TPendingStore{row->ItemId, row->Value, static_cast<uint16_t>(Amount)};
  // The callback goes through the global pointer instead of capturing this, so an answer that
  // comes when no skill window is set does nothing.
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, row->Name + GBK("请问您愿意储存吗"), [Confirmed](bool Yes, int32_t) {
      if (vr_HighLevelSkill) (vr_HighLevelSkill->*Confirmed)(Yes);
    });
}

// True promises the callers a sender, which is why they use vr_MsgSender without a test. The list
// gets the modality back first, on a no as well as on a yes. Exactly 9999 is refused and 10000
// passes; the money is only compared here, not reduced.
bool Ttolv_HighLevelSkill::ConfirmedWithFee(bool OK) {
  BackToList();
  if (!OK) return false;
  if (!vr_Role1 || vr_Role1->FMoney <= kLogisticsFee) {
    PromptNotice(GBK("金钱不够 交易失败"));
    return false;
  }
  return vr_MsgSender != nullptr;
}

void Ttolv_HighLevelSkill::StoreAmountEntered(bool OK, int32_t Amount) {
  AmountEntered(FBankItems, OK, Amount, &Ttolv_HighLevelSkill::StoreConfirmed);
}

void Ttolv_HighLevelSkill::StoreConfirmed(bool OK) {
  if (!ConfirmedWithFee(OK)) return;
  vr_MsgSender->SendCmd158_41(PromptWord(FPendingStore.ItemId) + PromptWord(FPendingStore.Value) +
                              PromptWord(FPendingStore.Amount));
}

void Ttolv_HighLevelSkill::TakeAmountEntered(bool OK, int32_t Amount) {
  AmountEntered(FOtherItems, OK, Amount, &Ttolv_HighLevelSkill::TakeConfirmed);
}

// Unlike storing, the request begins with the owner of the other list as an int, ahead of the same
// three words.
void Ttolv_HighLevelSkill::TakeConfirmed(bool OK) {
  if (!ConfirmedWithFee(OK)) return;
  vr_MsgSender->SendCmd158_46(PromptInt(FOtherOwner) + PromptWord(FPendingStore.ItemId) +
                              PromptWord(FPendingStore.Value) + PromptWord(FPendingStore.Amount));
}

void Ttolv_HighLevelSkill::AuthoriseUserEntered(bool OK, const std::string& Name) {
  SendRights(1, OK, Name);
}

void Ttolv_HighLevelSkill::RevokeUserEntered(bool OK, const std::string& Name) {
  SendRights(2, OK, Name);
}

void Ttolv_HighLevelSkill::TargetPicked() {
  const Tvr_Man* man = PickedMan();
  if (!man) return;
  const bool own = IsOwnMan(man);
  // In a team: a travelling group; a disbanded one leaves only its id.
  if (!own && man->FGroup) {
    PromptNotice(GBK("对方在组队状态下,无法邀请"));
    return;
  }
  // Set only for the own man and left alone otherwise. The repair window reads both flags to
  // decide who may place the item, give goods or pay.
  if (own) FTargetSelf = 1;
  FTargetUsed = 1;
  if (!vr_MsgSender) return;
  const Tvr_CommandForm* panel = vr_CommandForm;
  vr_MsgSender->SendCmd160_11(PromptInt(man->FId) + PromptWord(panel ? panel->FItemId : 0) +
                              PromptWord(panel ? panel->FItemValue : 0) +
                              std::string(1, static_cast<char>(panel ? panel->FItemByte : 0)));
}

void Ttolv_HighLevelSkill::WorkerPicked() {
  const Tvr_Man* man = PickedMan();
  if (!man || IsOwnMan(man)) return;
  const int32_t areaId = vr_CommandForm ? vr_CommandForm->FChosenObject : 0;
  const TMarn_ItemNpc* area =
      vr_ItemNpcManager ? vr_ItemNpcManager->ObjectOfId(areaId, TMarn_ItemNpc::kWorkArea) : nullptr;
  // An area that is not found skips both checks, and the request still goes out.
  if (area) {
    for (int32_t worker : area->FWorkers)
      if (worker == man->FId) {
        PromptNotice(GBK("此人已被授权在此资源区工作"));
        return;
      }
    // A 0 in FWorkers is a free place, so workers 5, 0, 9 leave room for one. An empty list counts
    // as full, as all_of is true for no elements.
    if (std::all_of(area->FWorkers.begin(), area->FWorkers.end(), [](int32_t W) { return W != 0; })) {
      PromptNotice(GBK("授权人数已满"));
      return;
    }
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd160_3(PromptWord(static_cast<uint16_t>(areaId)) + PromptInt(man->FId));
}
