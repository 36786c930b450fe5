// The job lists of the escort agency and the post office.
#include <string>

#include "features/economy/body_gaurd_handle.h"
#include "features/economy/post_office_handle.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"

namespace {

void HideTalkForJobs() {
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
}

// The ranges include both ends: 47084 counts as a work item, 47085 does not.
bool IsPostWorkItem(uint16_t Id) {
  return (Id >= 47073 && Id <= 47084) || (Id >= 47139 && Id <= 47146) || Id == 47162;
}

}  // namespace

// Rewards up to 1000 get one extra space before the number; from 1001 on the number follows the
// label directly.
std::string JobRewardLine(int32_t Reward) {
  return GBK("报酬") + (Reward < 1001 ? std::string(" ") : std::string()) + std::to_string(Reward) + " " +
         GBK("元的工作");
}

void TVQ_BodyGaurdHandle::ShowJobs() {
  // A list still open goes to the window manager; the global names the new one.
  if (vr_BodyGaurdListCanSendForm && MenuHandler) {
    MenuHandler->SetFormVisible(vr_BodyGaurdListCanSendForm, false);
    MenuHandler->QueueFree(vr_BodyGaurdListCanSendForm);
  } else {
    // Without a manager there is no queue to hand the old list to, so it is freed at once. This
    // branch also runs when there is no old list, where deleting null does nothing.
    delete vr_BodyGaurdListCanSendForm;
  }
  vr_BodyGaurdListCanSendForm = new TVQ_BodyGaurdListCanSendForm();
  HideTalkForJobs();
  for (int32_t reward : FJobs) vr_BodyGaurdListCanSendForm->FLines.push_back(JobRewardLine(reward));
  if (MenuHandler) {
    MenuHandler->RegisterForm(vr_BodyGaurdListCanSendForm);
    MenuHandler->SetFormVisible(vr_BodyGaurdListCanSendForm, true);
    MenuHandler->SetModal(true, vr_BodyGaurdListCanSendForm);
  }
}

// Besides answering, it copies the first matching entry into the FJobGoods fields. With no match
// or no own character they keep their earlier values.
bool TVQ_PostOfficeHandle::HasWorkItem() {
  if (!vr_Role1) return false;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
    if (!IsPostWorkItem(e.ItemId)) continue;
    FJobGoodsId = e.ItemId;
    FJobGoodsValue = e.Value;
    FJobGoodsByte = e.Durability;
    return true;
  }
  return false;
}

// The work item check comes first, so a player who carries one sees only the notice and the talk
// window stays as it was. Unlike the escort list, one window is kept and reused.
void TVQ_PostOfficeHandle::ShowJobs() {
  if (HasWorkItem()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("您的身上已经有打工物品"), 0);
    return;
  }
  HideTalkForJobs();
  if (!vr_PostOfficeWorkForm) {
    vr_PostOfficeWorkForm = new TVQ_PostOfficeWorkForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_PostOfficeWorkForm);
  }
  // The reused window still holds the lines of its last opening; without this the new jobs would
  // be added below them.
  vr_PostOfficeWorkForm->FLines.clear();
  for (int32_t reward : FJobs) vr_PostOfficeWorkForm->FLines.push_back(JobRewardLine(reward));
  if (MenuHandler) MenuHandler->SetFormVisible(vr_PostOfficeWorkForm, true);
}
