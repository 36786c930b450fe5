/*
 * Points a further set of game globals at members of the test world and takes them down again at
 * the end. The setters then place the own man in an organisation or a group by writing to those
 * same members. On teardown, windows that triggers left in globals are freed first, while the
 * window manager still exists, and the pointers are cleared before the members behind them die.
 */
#include "support/trigger_family_world.h"

#include "features/activities/events/marn_laba.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/events/sivo_famous_buy_item.h"
#include "features/events/sivo_famous_sel_npc.h"
#include "features/professions/movin_gjiguan.h"
#include "features/professions/moving_arrow.h"
#include "features/transport/marn_cart_schedule.h"
#include "features/transport/marn_cart_ticket.h"
#include "support/own_value_messages.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/scene/weather_manager.h"

namespace vdtest {

namespace {

// A window a trigger made into its global: unregistered and freed.
template <class T>
void FreeFeatureWindow(Tvr_MenuHandler& menus, T*& global) {
  if (!global) return;
  // The window leaves the manager before it is deleted, so the manager is not left holding a freed
  // pointer.
  menus.UnregisterForm(global);
  delete global;
  global = nullptr;
}

}  // namespace

TriggerFamilyWorld::TriggerFamilyWorld() {
  vr_GroupManager = &groups;
  // QM gets its earlier value back at the end, while the other globals set here simply become
  // null.
  savedQm_ = QM;
  QM = &qm;
  vr_OrgManager = &orgs;
  vr_HighLevelSkill = &skills;
  vr_MapCtrl = &camera;
  vr_HomeHandle = &homes;
  vr_CommandForm = &commandPanel;
  vr_TextInputForm = &prompt;
  choice = new TMarn_Form();
  ui.menus().RegisterForm(choice);
  vr_MarnForm = choice;
}

TriggerFamilyWorld::~TriggerFamilyWorld() {
  Tvr_MenuHandler& menus = ui.menus();
  FreeFeatureWindow(menus, vr_MarnLaba);
  FreeFeatureWindow(menus, vr_PellSelBallForm);
  FreeFeatureWindow(menus, vr_EminentFightSelectNpc);
  FreeFeatureWindow(menus, vr_SivoFamousBuyItem);
  FreeFeatureWindow(menus, vr_SivoFamousSelNpc);
  FreeFeatureWindow(menus, vr_MarnCartSchedule);
  FreeFeatureWindow(menus, vr_MarnCartTicket);
  FreeFeatureWindow(menus, vr_FactionRaceForm);
  vr_MovingArrow.reset();
  vr_MovinGjiguan.reset();
  Tqe_MercenaryForm::Instance().reset();
  vr_MarnForm = nullptr;
  menus.UnregisterForm(choice);
  delete choice;
  vr_TextInputForm = nullptr;
  vr_CommandForm = nullptr;
  vr_HomeHandle = nullptr;
  vr_MapCtrl = nullptr;
  vr_HighLevelSkill = nullptr;
  vr_OrgManager = nullptr;
  QM = savedQm_;
  // ownMan belongs to a base class and outlives ownGroup_, so its raw group pointer is dropped
  // before that group is freed.
  ownMan.FGroup = nullptr;
  groups.FOwnGroup = nullptr;
  vr_GroupManager = nullptr;
  MapWeather = nullptr;
}

void TriggerFamilyWorld::SetOwnOrg(uint16_t org) {
  ownPlayer.FOrgId = org;
  role.SetMyOrgId(org);
}

void TriggerFamilyWorld::SetHqOwner(int32_t n, int16_t org) {
  ReceiveSiteOwner(n, org);
}

void TriggerFamilyWorld::MakeOwnLeader(uint16_t org) {
  SetOwnOrg(org);
  role.FMyId = ownMan.FId;
  Tvr_Organization* o = orgs.OrgAt(orgs.AddOrg(org));
  // Index 0 is place 1. It carries the same id as role.FMyId, so both records name the same man.
  o->FPlaces[0].MemberId = ownMan.FId;
  o->FPlaces[0].Post = 1;
}

void TriggerFamilyWorld::JoinOwnGroup() {
  ownGroup_ = std::make_unique<Tvr_Group>(ownMan.FId, "own");
  groups.FOwnGroup = ownGroup_.get();
}

}  // namespace vdtest
