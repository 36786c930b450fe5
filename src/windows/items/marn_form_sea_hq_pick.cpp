// The pick of the sea-headquarters menu on the shared choice window.
#include <string>

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "features/sea/vlt_reward_feed_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"

namespace marn_form_sea_hq_pick_detail {

constexpr int32_t kSeaHqNumber = 9;
// The category of the dragon synthesis.
constexpr int32_t kSeaHqSynthesis = 99;
// Officer places 1..7 may arrange the headquarters.
constexpr int32_t kArrangingPlaces = 7;

void SeaHqNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The own organisation's record when the organisation table holds it.
const Tvr_Organization* OwnOrganisation() {
  if (!vr_Role1 || !vr_OrgManager) return nullptr;
  return vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(vr_Role1->MyOrgId()));
}

// Reads vr_Role1 unchecked, so call it only with a record from OwnOrganisation, which returns null
// when there is no own character. Indices 0..6 stand for officer places 1..7.
bool HoldsArrangingPlace(const Tvr_Organization& Org) {
  for (int32_t p = 0; p < kArrangingPlaces; ++p)
    if (Org.FPlaces[static_cast<size_t>(p)].MemberId == vr_Role1->FMyId) return true;
  return false;
}

}  // namespace marn_form_sea_hq_pick_detail

void TMarn_Form::OnSeaHqMenu(int32_t Index) {
  using namespace marn_form_sea_hq_pick_detail;
  switch (Index) {
    case 1: {
      const Tvr_Organization* org = OwnOrganisation();
      // A non-null org proves that vr_OrgManager exists, so SiteOwner needs no check of its own.
      // An organisation id of 0 counts as having none. Any failure up to here ends the pick
      // silently; only a lacking officer place gets a notice.
      if (!org || org->FId == 0 || vr_OrgManager->SiteOwner(kSeaHqNumber) != static_cast<int16_t>(org->FId)) return;
      if (!HoldsArrangingPlace(*org)) {
        SeaHqNotice(GBK("组织位阶不够"));
        return;
      }
      if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(2, std::string());
      return;
    }
    case 2:
      OpenComChooseForm2(kSeaHqSynthesis);
      return;
    case 3:
      // The window is built and registered once and then kept while its pointer is set, but
      // command 4 goes out on every pick of this line.
      if (!vr_FeedStBeast) {
        vr_FeedStBeast = new TVLT_FeedStBeast;
        if (MenuHandler) MenuHandler->RegisterForm(vr_FeedStBeast);
      }
      if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(4, std::string());
      return;
    case 4:
      // Post 1 passes as the leader; without an organisation manager the player gets the same
      // refusal as a non-leader.
      if (!vr_OrgManager || vr_OrgManager->GetMyPost() != 1) {
        SeaHqNotice(GBK("您不是帮主,无法使用此指令"));
        return;
      }
      if (!vr_RewardFeedForm) {
        vr_RewardFeedForm = new TVLT_RewardFeedForm;
        if (MenuHandler) MenuHandler->RegisterForm(vr_RewardFeedForm);
        vr_RewardFeedForm->ShowModal();
      }
      return;
    default:
      return;
  }
}
