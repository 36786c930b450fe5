/*
 * Surrounds the command panel with the profession, house and school state its actions read, runs
 * commands through the panel's dispatcher and reads back the log and notices. The constructor
 * installs the three state objects in their globals and fills the character's essence and spirit.
 * Commands may leave windows and helper objects in globals, so the destructor frees those first
 * and only then clears the state globals.
 */
#include "support/cmd_family_world.h"

#include "features/activities/marn_casino_menu.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/marn_use_force.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/auction/vq_sells_select_obj_form.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/events/sivo_inquire_qa.h"
#include "features/family/marn_send_invitation.h"
#include "features/growth/input_edit_form.h"
#include "features/growth/item_exchange.h"
#include "features/growth/sivo_expel_gang.h"
#include "features/growth/sivo_three_turn_role_wugon.h"
#include "features/housing/home_att_form.h"
#include "features/minigames/b_jpg_anim.h"
#include "features/sea/vlt_inquire_depot_form.h"
#include "platform/code_page.h"
#include "ui/marn_text_input_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/control/inpower_form.h"
#include "windows/control/month_card_form.h"
#include "windows/control/select_recharge_form.h"
#include "windows/control/set_back_music_form.h"
#include "windows/social/org_rank_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/tolv_castrate_info.h"
#include "world/people/org_manager.h"

namespace vdtest {

namespace {

// The global is cleared before the delete, so code run by the destructor already finds it null. A
// global that was never filled is fine, since deleting null does nothing.
template <class T>
void FamilyFreeGlobal(T*& global) {
  T* old = global;
  global = nullptr;
  delete old;
}

// Registered windows leave the window manager before they go.
template <class T>
void FamilyFreeForm(T*& global) {
  // The window manager may be absent, in which case there is nothing to unregister from and the
  // window is just freed.
  if (global && MenuHandler) MenuHandler->UnregisterForm(global);
  FamilyFreeGlobal(global);
}

}  // namespace

CmdFamilyWorld::CmdFamilyWorld() {
  vr_HighLevelSkill = &professions;
  vr_HomeHandle = &homes;
  vr_FactionManager = &factions;
  camera->SetMapSize(2000, 2000);
  // Both values start at their maximum, 100 of 100, so a test for a shortage has to lower them
  // itself.
  role.FMaxEssence = 100;
  role.FEssence = 100;
  role.FMaxSpirit = 100;
  role.FSpirit = 100;
}

CmdFamilyWorld::~CmdFamilyWorld() {
  // Objects freed through FamilyFreeGlobal are deleted without a call to the window manager; those
  // freed through FamilyFreeForm are unregistered first.
  FamilyFreeGlobal(vr_CasinoMenu);
  FamilyFreeGlobal(vr_UseForce);
  FamilyFreeForm(vr_ThreeTurnRoleWugon);
  FamilyFreeForm(vr_JPGAnim);
  FamilyFreeGlobal(vr_HomeAttForm);
  FamilyFreeGlobal(vr_ExpelGang);
  FamilyFreeForm(vr_InputEditForm);
  FamilyFreeForm(vr_InquireDepotForm);
  FamilyFreeGlobal(vr_SellsHandle);
  FamilyFreeForm(vr_SellsSelectObjForm);
  FamilyFreeForm(vr_SellsMainForm);
  FamilyFreeForm(vr_SivoInquireQA);
  FamilyFreeGlobal(vr_SendInvitation);
  FamilyFreeGlobal(vr_ItemExchange);
  FamilyFreeForm(vr_MarnTextInputForm);
  FamilyFreeForm(vr_OrgRankForm);
  FamilyFreeForm(vr_InpowerForm);
  FamilyFreeForm(vr_SetBackMusicForm);
  FamilyFreeForm(vr_EditMailForm);
  FamilyFreeForm(vr_DeleteRoleForm);
  FamilyFreeForm(vr_CastrateInfo);
  FamilyFreeForm(vr_MonthCardForm);
  FamilyFreeForm(vr_SelectRechargeForm);
  FamilyFreeForm(vr_PellInlay);
  CloseDrillWugon();
  // This window is held by a static owner instead of a plain global, so resetting that owner frees
  // it and keeps it from reaching the next test.
  Tqe_MercenaryForm::Instance().reset();
  // The state objects are members and outlive this destructor body, so they stay reachable through
  // their globals until the windows are gone.
  vr_FactionManager = nullptr;
  vr_HomeHandle = nullptr;
  vr_HighLevelSkill = nullptr;
}

void CmdFamilyWorld::Run(int32_t commandId) {
  // The throttle counts only this command; the clock stays where it is.
  role.FActionCount = 0;
  panel->DoCommand(commandId);
}

std::vector<std::string> CmdFamilyWorld::LogMessages() const {
  std::vector<std::string> out;
  for (int32_t i = 0; i < noteForm.FMessageCount; ++i) out.push_back(noteForm.Message(i));
  return out;
}

std::string CmdFamilyWorld::LastNotice() const {
  const std::vector<std::string> all = Notices();
  // The empty case is handled apart because back() needs at least one element.
  return all.empty() ? std::string() : all.back();
}

void CmdFamilyWorld::SetOwnPost(int32_t post) {
  // The organisation has to be set first, since the lookup of 77 below relies on finding it.
  SetOwnOrg(77, GBK("本帮"));
  Tvr_Organization& org = *vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(77));
  // All places are emptied first, so a post from an earlier call does not remain.
  org.FPlaces = {};
  // The post number is carried in the entry, not by its position: post 3 puts the own id with 3
  // into place 0. With -1 or 0 all places stay empty, and the own man is a member without a post.
  if (post > 0) org.FPlaces[0] = Tvr_Organization::TPlace{role.FMyId, post};
}

}  // namespace vdtest
