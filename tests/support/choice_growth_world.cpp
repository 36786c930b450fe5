/*
 * Adds organisation and ship state to the list-window world and drives a choice from start to end:
 * FillMenu binds an action and shows the lines, the action may open the shared confirmation, and
 * the answer calls press its buttons. The confirmation counts as open only while it is the
 * manager's modal form, and an answer given at another time does nothing. The item builders at the
 * end need no world.
 */
#include "support/choice_growth_world.h"

#include <array>

#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "features/sea/vlt_reward_feed_form.h"
#include "support/list_menu_probe.h"
#include "support/own_value_messages.h"
#include "ui/menu_handler.h"
#include "windows/control/qe_face_off_form.h"
#include "world/people/npc_services.h"

namespace vdtest {

ChoiceGrowthWorld::ChoiceGrowthWorld() {
  vr_OrgManager = &orgs;
  vr_BoatManager = &boats;
  world.ownPlayer.SetName("me");
  world.role.SetMyId(5000);
}

ChoiceGrowthWorld::~ChoiceGrowthWorld() {
  delete vr_ComChooseForm1;
  vr_ComChooseForm1 = nullptr;
  delete vr_ComChooseForm2;
  vr_ComChooseForm2 = nullptr;
  // The casts give both windows their common base type, so one loop takes them out of the manager
  // before either is deleted.
  for (Tvr_GrBasic* sea : {static_cast<Tvr_GrBasic*>(vr_FeedStBeast), static_cast<Tvr_GrBasic*>(vr_RewardFeedForm)})
    ui.menus().UnregisterForm(sea);
  delete vr_FeedStBeast;
  vr_FeedStBeast = nullptr;
  delete vr_RewardFeedForm;
  vr_RewardFeedForm = nullptr;
  if (vr_FaceOffForm) {
    ui.menus().UnregisterForm(vr_FaceOffForm);
    delete vr_FaceOffForm;
    vr_FaceOffForm = nullptr;
  }
  vr_OrgManager = nullptr;
  vr_BoatManager = nullptr;
}

void ChoiceGrowthWorld::FillMenu(const std::vector<std::string>& Lines, TAction Action, uint8_t Mode) {
  TMarn_Form& f = *form;
  f.SetBounds(280, 140, 295, 326);
  TMarn_Form* w = form;
  // The handler holds copies of the window pointer and the action, so it still works after
  // FillMenu has returned.
  f.OnChoose = [w, Action](int32_t Index) { Action(*w, Index); };
  for (const std::string& line : Lines) f.AddLine(line);
  f.ShowChoice(Mode);
  ui.Frame();
}

bool ChoiceGrowthWorld::Asking() {
  return ui.menus().FModalForm == confirm;
}

std::string ChoiceGrowthWorld::Asked() {
  return Asking() ? confirm->Prompt : std::string();
}

void ChoiceGrowthWorld::AnswerYes() {
  // Only an open question is answered: a stale one would call its result again.
  if (!Asking()) return;
  confirm->OkClick();
  Settle();
}

void ChoiceGrowthWorld::AnswerNo() {
  if (!Asking()) return;
  confirm->CancelClick();
  Settle();
}

void ChoiceGrowthWorld::Settle() {
  // The dialog's buttons hide it shortly after the press unless the answer
  // asked the next question.
  if (!Asking()) confirm->SetVisible(false);
  ui.Frame();
}

std::vector<std::string> ChoiceGrowthWorld::ListMenus() {
  return TakeShownListMenu();
}

void ChoiceGrowthWorld::EquipWeapon(uint16_t ItemId, uint16_t Value) {
  // Equipment slots count from 1, so slot 6 is index 5.
  world.role.FEquip[5].ItemId = ItemId;
  world.role.FEquip[5].Value = Value;
}

void ChoiceGrowthWorld::JoinOrg(uint16_t Org, int32_t Place, int16_t SeaHqOwner) {
  world.role.SetMyOrgId(Org);
  // An organisation already in the table is reused, so a second call changes the own place instead
  // of adding a duplicate.
  const int32_t slot = orgs.IndexOfOrg(Org) >= 0 ? orgs.IndexOfOrg(Org) : orgs.AddOrg(Org);
  Tvr_Organization& o = *orgs.OrgAt(slot);
  o.FId = Org;
  for (int32_t p = 1; p <= Tvr_Organization::kPlaces; ++p) {
    // Every place is rewritten. Place 3 leaves the own id in FPlaces[2] and 0 elsewhere; Place 0
    // matches no p, so the own man holds no post.
    o.FPlaces[static_cast<size_t>(p - 1)].MemberId = p == Place ? world.role.FMyId : 0;
    o.FPlaces[static_cast<size_t>(p - 1)].Post = Tvr_Organization::PostOfPlace(p);
  }
  ReceiveSiteOwner(9, SeaHqOwner);
}

Item3Record MakeRewardBox(uint16_t Id, const std::vector<std::pair<uint16_t, uint8_t>>& Rewards) {
  std::array<uint8_t, Item3Record::kSize> raw{};
  const std::string name = "box" + std::to_string(Id);
  // The name is stored with its length in the first byte and its characters after it.
  raw[0] = static_cast<uint8_t>(name.size());
  for (size_t i = 0; i < name.size(); ++i) raw[1 + i] = static_cast<uint8_t>(name[i]);
  // The id is stored low byte first: 0x1234 becomes 0x34, 0x12.
  raw[130] = static_cast<uint8_t>(Id & 0xFF);
  raw[131] = static_cast<uint8_t>(Id >> 8);
  raw[467] = 1;
  raw[468] = 4;
  // Rewards beyond 15 are dropped, because the 15 two-byte ids fill bytes 472 to 501 and the
  // counts start at 502. The second reward has its id at 474 and 475 and its count at 503; unused
  // places stay zero.
  for (size_t i = 0; i < Rewards.size() && i < 15; ++i) {
    raw[472 + 2 * i] = static_cast<uint8_t>(Rewards[i].first & 0xFF);
    raw[473 + 2 * i] = static_cast<uint8_t>(Rewards[i].first >> 8);
    raw[502 + i] = Rewards[i].second;
  }
  return Item3Record::FromBytes(raw.data());
}

Item3Record MakeNamedItem(uint16_t Id, const std::string& Name) {
  Item3Record r;
  r.ItemId = Id;
  r.Name.assign(Name);
  return r;
}

}  // namespace vdtest
