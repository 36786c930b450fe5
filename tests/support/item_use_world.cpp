/*
 * Extends the item rules world with what using an item needs: a window manager, confirmation, text
 * prompt, choice window and effect tables. Tests click a bag slot through RightClick or LeftClick
 * and then read the outcome from the hide queue or the confirmation's text. Windows created by
 * item use live in globals, and the destructor frees them while the window manager is still
 * installed.
 */
#include "support/item_use_world.h"

#include <type_traits>

#include "features/activities/events/marn_laba.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/practice/pell_logout_study.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/family/marn_item_form.h"
#include "features/growth/card_system.h"
#include "features/growth/sivo_drill_wugon.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/professions/stone_maker.h"
#include "features/activities/marn_bonus.h"
#include "features/activities/marn_treasure.h"
#include "features/economy/pages/pell_normal_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/family/marn_npc_talk.h"
#include "features/growth/sivo_god_angel.h"
#include "features/growth/sivo_read_beatify_card.h"
#include "features/growth/sivo_repair_box.h"
#include "features/professions/tolv_explain_form.h"
#include "features/professions/tolv_vi_bank.h"
#include "features/professions/tolv_vi_body_guard.h"
#include "features/professions/tolv_vi_express.h"
#include "windows/social/b_devil_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/social/qe_air_light_form.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/tolv_cut_bb_info_form.h"
#include "world/own/role.h"

namespace vdtest {

// The base constructor has already installed the item window, cursor and the rest, so only the
// additions are set here. The confirmation is hidden explicitly, so each test starts with no
// question showing.
ItemUseWorld::ItemUseWorld(const std::vector<Item3Record>& Records) : ItemRulesWorld(Records) {
  MenuHandler = &menus;
  vr_ConfirmForm = &confirm;
  vr_TextInputForm = &textInput;
  vr_MarnForm = &choice;
  vr_HighLevelSkill = &high;
  vr_EffectTBManager = &effectTable;
  vr_EffectManager = &effects;
  confirm.Visible = 0;
}

namespace {

// Some of these globals are not Tvr_GrBasic controls. With "if constexpr" the UnregisterForm call
// is not compiled for them, where a plain "if" would fail to build. The type must be complete
// here, which is why every window's header is included.
template <typename T>
void FreeItemUseWindow(T*& Global) {
  if constexpr (std::is_base_of_v<Tvr_GrBasic, T>)
    if (Global && MenuHandler) MenuHandler->UnregisterForm(Global);
  delete Global;
  Global = nullptr;
}

}  // namespace

// The order matters: queues first, then the windows, then the globals. The base destructor runs
// after this and clears its own globals.
ItemUseWorld::~ItemUseWorld() {
  // A closed appearance change waits in the free queue; nothing else queued
  // is looked at any more.
  menus.FHideQueue.clear();
  menus.FShowQueue.clear();
  // Runs with the hide and show queues already empty, and before any window below is deleted, so
  // it doesn't touch a freed one.
  menus.ProcessQueues();
  // The windows that item use creates on first use.
  FreeItemUseWindow(vr_ComChooseForm1);
  FreeItemUseWindow(vr_ComChooseForm2);
  FreeItemUseWindow(vr_DrillWugon);
  FreeItemUseWindow(vr_SivoDrillWugon);
  FreeItemUseWindow(vr_CardSystem);
  FreeItemUseWindow(vr_SivoOkCancelForm);
  FreeItemUseWindow(vr_DevilForm);
  FreeItemUseWindow(vr_StoneMaker);
  FreeItemUseWindow(vr_PellLogoutStudy);
  FreeItemUseWindow(vr_MarnLaba);
  FreeItemUseWindow(vr_MarnItemForm);
  // The windows of the window and list items (registered with the window
  // manager of this world, which goes with it).
  FreeItemUseWindow(vr_GodAngel);
  FreeItemUseWindow(vr_ReadBeatifyCard);
  FreeItemUseWindow(vr_RepairBox);
  FreeItemUseWindow(vr_KStallInOutItemForm);
  FreeItemUseWindow(vr_PellNormalForm);
  FreeItemUseWindow(vr_StallInOutItemForm);
  FreeItemUseWindow(vr_GiveFlowerForm);
  FreeItemUseWindow(vr_AirLightForm);
  FreeItemUseWindow(vr_CutBBInfoForm);
  FreeItemUseWindow(vr_VIBank);
  FreeItemUseWindow(vr_VIBodyGuard);
  FreeItemUseWindow(vr_VIExpress);
  FreeItemUseWindow(vr_ExplainForm);
  FreeItemUseWindow(vr_MarnTreasure);
  FreeItemUseWindow(vr_MarnBonus);
  FreeItemUseWindow(vr_MarnNpcTalk);
  FreeItemUseWindow(vr_FaceOffForm);
  // From here on the globals point at members of this world, so they are nulled and not deleted.
  vr_EffectManager = nullptr;
  vr_EffectTBManager = nullptr;
  vr_HighLevelSkill = nullptr;
  vr_MarnForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
  // Cleared last, because FreeItemUseWindow needs it to unregister each window.
  MenuHandler = nullptr;
}

// Scrolls the tab so that the entry's row is the top one, then presses the slot in its column.
// With five columns, for example, index 13 would give top row 2 and slot 3. Tabs count from 1, and
// the handler is called directly, without mouse coordinates.
void ItemUseWorld::RightClick(int32_t Tab, int32_t Index) {
  itemForm.SelectedTab = Tab;
  itemForm.TopRow[static_cast<size_t>(Tab - 1)] = Index / Tvr_ItemForm::kColumns;
  Tvr_ItemImage* slot = itemForm.FBagSlots[static_cast<size_t>(Index % Tvr_ItemForm::kColumns)];
  slot->RightButtonDown(0, 0, 0);
}

// Scrolls and picks the slot as RightClick does, but sends the left button.
void ItemUseWorld::LeftClick(int32_t Tab, int32_t Index) {
  itemForm.SelectedTab = Tab;
  itemForm.TopRow[static_cast<size_t>(Tab - 1)] = Index / Tvr_ItemForm::kColumns;
  Tvr_ItemImage* slot = itemForm.FBagSlots[static_cast<size_t>(Index % Tvr_ItemForm::kColumns)];
  slot->LeftButtonDown(0, 0, 0);
}

// Tells whether the item window was asked to hide. It empties the whole queue, so requests for
// other windows are dropped too and a second call returns false until a new request comes.
bool ItemUseWorld::HideQueued() {
  bool queued = false;
  for (Tvr_GrBasic* f : menus.FHideQueue) queued = queued || f == &itemForm;
  menus.FHideQueue.clear();
  return queued;
}

// Reading clears the text, so an empty result means no question was asked since the last call.
std::string ItemUseWorld::Question() {
  std::string p = confirm.Prompt;
  confirm.Prompt.clear();
  return p;
}

// Position goes in as the equipment slot, while drop class and weight keep their default of 0. Art
// is stored in ItemValue, and id 7 gets the name "item7".
Item3Record MakeUseItem(uint16_t Id, uint8_t Kind, uint8_t UseClass, int32_t UseValue, uint16_t Art, uint8_t Position) {
  Item3Record r = MakeRuleItem(Id, Kind, Position);
  r.Name.assign("item" + std::to_string(Id));
  r.UseClass = UseClass;
  r.UseValue = UseValue;
  r.ItemValue = Art;
  return r;
}

}  // namespace vdtest
