/*
 * Runs the post office's delivery jobs through two globals, the visit and its job window. Making
 * the visit makes the window, ShowJobList fills it from FRewards, and a click on a line reaches
 * JobChosen, which sends request 67 and ends both. SendDeliverRequest is the other end of a job:
 * it looks for a carried work item afresh and sends request 60 with it.
 */
#include "features/economy/jobs/post_office_handle.h"

#include <string>

#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/visit_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"

namespace post_office_detail {

void PostNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace post_office_detail

using namespace post_office_detail;

// -- The job window -----------------------------------------------------------------------

TVQ_PostOfficeWorkForm::TVQ_PostOfficeWorkForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(250, 100, 411, 368);
  Visible = 0;
  Picture = c.PictureId("get003");
  FList = MakeChild<TVQ_PostOfficeListBox>(this, [this](int32_t Line) { JobChosen(Line); });
  FList->SetBounds(38, 44, 320, 280);
  FList->SetFontKind(0);
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(378, 17, 16, 20);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };
}

TVQ_PostOfficeWorkForm::~TVQ_PostOfficeWorkForm() {
  // Closing queues the free, so an old window can be destroyed after a newer one took the global;
  // the comparison keeps the newer pointer.
  if (vr_PostOfficeWorkForm == this) vr_PostOfficeWorkForm = nullptr;
}

void TVQ_PostOfficeWorkForm::JobChosen(int32_t Line) {
  const TVQ_PostOfficeHandle* visit = vr_PostOfficeHandle;
  // Line indexes FRewards directly, because ShowJobList adds one line per reward in the same
  // order.
  if (!visit || Line < 0 || static_cast<size_t>(Line) >= visit->FRewards.size()) return;
  const int32_t reward = visit->FRewards[static_cast<size_t>(Line)];
  // A reward of 0 sends nothing and leaves the window open.
  if (reward == 0) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd67(TVQ_PostOfficeHandle::kPostJobKind, reward);
  // This deletes the visit and FRewards with it, which is why the reward was copied out first.
  CloseClick();
}

void TVQ_PostOfficeWorkForm::CloseClick() {
  // Clears the window's global first, so the visit's destructor finds no window left to close.
  // EndVisit is static and works on globals alone.
  CloseVisitForm(vr_PostOfficeWorkForm);
  TVQ_PostOfficeHandle::EndVisit();
}

void TVQ_PostOfficeWorkForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TVQ_PostOfficeWorkForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// -- The visit ----------------------------------------------------------------------------

TVQ_PostOfficeHandle::TVQ_PostOfficeHandle() {
  // A window still in the global is closed before the pointer is overwritten, or it would be lost.
  CloseVisitForm(vr_PostOfficeWorkForm);
  vr_PostOfficeWorkForm = new TVQ_PostOfficeWorkForm();
}

TVQ_PostOfficeHandle::~TVQ_PostOfficeHandle() {
  CloseVisitForm(vr_PostOfficeWorkForm);
}

TVQ_PostOfficeHandle& TVQ_PostOfficeHandle::Visit() {
  if (!vr_PostOfficeHandle) vr_PostOfficeHandle = new TVQ_PostOfficeHandle();
  return *vr_PostOfficeHandle;
}

void TVQ_PostOfficeHandle::EndVisit() {
  TVQ_PostOfficeHandle* visit = vr_PostOfficeHandle;
  vr_PostOfficeHandle = nullptr;
  delete visit;
}

bool TVQ_PostOfficeHandle::IsWorkItem(uint16_t ItemId) {
  // Both ranges include their ends: twelve ids, then eight, then one alone, so 47084 counts and
  // 47085 does not.
  return (ItemId >= 47073 && ItemId <= 47084) || (ItemId >= 47139 && ItemId <= 47146) || ItemId == 47162;
}

bool TVQ_PostOfficeHandle::HasWorkItem() {
  if (!vr_Role1) return false;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  // UsedLength is capped at kBagEntries, so the index stays inside the bag. When nothing is found
  // the FJobGoods fields keep their former values, so callers must test the result first.
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
    const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
    if (!IsWorkItem(e.ItemId)) continue;
    FJobGoodsId = e.ItemId;
    FJobGoodsValue = e.Value;
    FJobGoodsByte = e.Durability;
    return true;
  }
  return false;
}

void TVQ_PostOfficeHandle::ShowJobList() {
  if (HasWorkItem()) return PostNotice(GBK("您的身上已经有打工物品"));
  // The window went with an earlier list that was closed: the visit makes
  // its window anew.
  if (!vr_PostOfficeWorkForm) vr_PostOfficeWorkForm = new TVQ_PostOfficeWorkForm();
  TVQ_PostOfficeWorkForm& form = *vr_PostOfficeWorkForm;
  // Old lines go first, so that line numbers keep matching the positions in FRewards.
  form.FList->Clear();
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
  ShowVisitForm(&form, false);
  for (int32_t reward : FRewards) form.FList->AddLine(JobRewardLine(reward));
}

void TVQ_PostOfficeHandle::SendDeliverRequest() {
  if (!HasWorkItem()) {
    PostNotice(GBK("您的身上没有打工物品"));
    // Deletes this object, so no member may be used afterwards.
    return EndVisit();
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd60(FJobGoodsId, FJobGoodsValue, FJobGoodsByte);
}
