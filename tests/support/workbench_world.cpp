/*
 * Gives window tests learned skills and bag entries, and cleans up the shared tables afterwards.
 * The constructor saves the skill attribute table and empties it; Learn then fills the role, the
 * name table and the attribute table under one skill id. The destructor closes the windows first,
 * then restores the saved table and clears the others.
 */
#include "support/workbench_world.h"

#include <algorithm>

#include "features/economy/forgetting/del_skill_form.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/economy/practice/pell_logout_study.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "windows/control/delete_role_form.h"

namespace vdtest {

namespace {

template <class T>
void DropWindow(Tvr_MenuHandler& Menus, T*& Global) {
  if (!Global) return;
  T* form = Global;
  // The form gives up its modal state and its registration before it is deleted, so the window
  // manager keeps no pointer to it.
  Menus.SetModal(false, form);
  Menus.UnregisterForm(form);
  delete form;
  Global = nullptr;
}

}  // namespace

WorkbenchWorld::WorkbenchWorld() : savedAttrs(KFAttrTable) {
  KFAttrTable.clear();
}

WorkbenchWorld::~WorkbenchWorld() {
  Tvr_MenuHandler& menus = s.ui.menus();
  // Queued window work is done first, while the forms it may concern still exist.
  menus.ProcessQueues();
  DropWindow(menus, vr_PickSkillPtForm);
  DropWindow(menus, vr_DelSkillForm);
  DropWindow(menus, vr_DeleteRoleForm);
  DropWindow(menus, vr_PellLogoutStudy);
  DropWindow(menus, vr_PellInlay);
  KFAttrTable = savedAttrs;
  s.w.kf.FSkillNames.clear();
  SuitStoneTable.clear();
  SuitStoneCount = 0;
  ItemInlayRecords.clear();
  SuitSetCount = 0;
}

void WorkbenchWorld::Learn(size_t Entry, uint16_t Id, uint16_t Level, const std::string& NameUtf8, uint8_t TeachClass,
                           std::array<uint8_t, 3> BaseKinds) {
  LearnedSkillEntry& e = s.w.role.FSkills[Entry];
  e.SkillId = Id;
  e.Level = Level;
  e.Proficiency = 7;
  // The count only grows: entry 4 in an empty role makes it 5, and a later entry 1 leaves it at 5.
  s.w.role.FSkillCount = static_cast<uint8_t>(std::max<size_t>(s.w.role.FSkillCount, Entry + 1));
  TKFNameRecord name;
  name.SkillId = Id;
  // Tests write names in UTF-8, but the name table holds GBK.
  name.Name.assign(platform::Utf8ToGbk(NameUtf8));
  s.w.kf.FSkillNames.push_back(name);
  TKFAttrRecord attr;
  attr.SkillId = Id;
  attr.TeachClass = TeachClass;
  attr.Categories = BaseKinds;
  KFAttrTable.push_back(attr);
}

void WorkbenchWorld::PutInBag(int32_t Bag, int32_t Entry, uint16_t Id, uint16_t Value) {
  // Bags count from 1 and entries from 0: bag 2, entry 3 is FBags[1].Entries[3] and makes
  // UsedLength at least 4. FilledCount rises with each call, so fill an entry only once.
  Tvr_Role::TBag& b = s.w.role.FBags[static_cast<size_t>(Bag - 1)];
  BagEntry& e = b.Entries[static_cast<size_t>(Entry)];
  e.ItemId = Id;
  e.Value = Value;
  e.Written = 1;
  b.UsedLength = std::max(b.UsedLength, Entry + 1);
  ++b.FilledCount;
}

}  // namespace vdtest
