#include "support/item_use_world.h"

#include "features/activities/events/marn_laba.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/keld_com_choose_form1.h"
#include "features/economy/keld_com_choose_form2.h"
#include "features/economy/pell_logout_study.h"
#include "features/family/marn_item_form.h"
#include "features/growth/card_system.h"
#include "features/growth/sivo_drill_wugon.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/professions/stone_maker.h"
#include "windows/b_devil_form.h"
#include "world/own/role.h"

namespace vdtest {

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

template <typename T>
void FreeItemUseWindow(T*& Global) {
  delete Global;
  Global = nullptr;
}

}  // namespace

ItemUseWorld::~ItemUseWorld() {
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
  vr_EffectManager = nullptr;
  vr_EffectTBManager = nullptr;
  vr_HighLevelSkill = nullptr;
  vr_MarnForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
  MenuHandler = nullptr;
}

void ItemUseWorld::RightClick(int32_t Tab, int32_t Index) {
  itemForm.SelectedTab = Tab;
  itemForm.TopRow[static_cast<size_t>(Tab - 1)] = Index / Tvr_ItemForm::kColumns;
  Tvr_ItemImage* slot = itemForm.FBagSlots[static_cast<size_t>(Index % Tvr_ItemForm::kColumns)];
  slot->RightButtonDown(0, 0, 0);
}

bool ItemUseWorld::HideQueued() {
  bool queued = false;
  for (Tvr_GrBasic* f : menus.FHideQueue) queued = queued || f == &itemForm;
  menus.FHideQueue.clear();
  return queued;
}

std::string ItemUseWorld::Question() {
  std::string p = confirm.Prompt;
  confirm.Prompt.clear();
  return p;
}

Item3Record MakeUseItem(uint16_t Id, uint8_t Kind, uint8_t UseClass, int32_t UseValue, uint16_t Art, uint8_t Position) {
  Item3Record r = MakeRuleItem(Id, Kind, Position);
  r.Name.assign("item" + std::to_string(Id));
  r.UseClass = UseClass;
  r.UseValue = UseValue;
  r.ItemValue = Art;
  return r;
}

}  // namespace vdtest
