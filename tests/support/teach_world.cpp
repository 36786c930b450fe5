/*
 * Stocks the global attribute and item tables, the own role and the stage with just the data a
 * teaching or storage test asks for. The constructor saves and empties the attribute table, Art
 * appends to it, and the destructor puts the saved copy back after removing the windows. SelfMade
 * and Item each keep a growing list and hand the whole of it over on every call, so earlier
 * entries stay in force.
 */
#include "support/teach_world.h"

#include <algorithm>

#include "data/item_table.h"
#include "features/economy/bank/bank_handle.h"
#include "features/professions/jewel_box.h"
#include "features/professions/learn_restriction.h"
#include "features/professions/save_stuff_form.h"
#include "features/professions/sivo_save_stuff_form.h"
#include "features/professions/sivo_weap_power_add.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "features/professions/wu_gon_train.h"
#include "support/kf_writers.h"

namespace vdtest {

namespace {
// The form is unregistered while it still exists and only then deleted, so the menu handler is
// never passed a dead object. A null global is skipped.
template <class T>
void Drop(Tvr_MenuHandler& menus, T*& Global) {
  if (!Global) return;
  menus.UnregisterForm(Global);
  delete Global;
  Global = nullptr;
}
}  // namespace

// The copy is taken in the initialiser list, before the body clears the table; otherwise there
// would be nothing to restore.
TeachWorld::TeachWorld() : savedAttrs_(KFAttrTable) {
  KFAttrTable.clear();
  // Slot 0 of the attribute table is never an art of the tests.
  KFAttrTable.push_back(TKFAttrRecord{});
  // The own man and player record: the sect lives there.
  PlaceOwn(500, 100, 100);
}

TeachWorld::~TeachWorld() {
  Drop(menus, vr_WuGonTrain);
  Drop(menus, vr_WuGonTrainInfo);
  Drop(menus, vr_LearnRestriction);
  Drop(menus, vr_ApplyStrongBox);
  Drop(menus, vr_SaveStuffForm);
  Drop(menus, vr_SivoSaveStuffForm);
  Drop(menus, vr_JewelBox);
  Drop(menus, vr_WeapPowerAdd);
  // This name is static and outlives the window deleted above, so it needs its own reset.
  Ttolv_ApplyStrongBox::PendingTakeName.clear();
  // A bank visit opened for the storage quotes goes with its windows.
  if (vr_BankHandle) EndBankVisit();
  vr_StorageFee = vr_StorageLimit = 0;
  StorePickByLeft = 0;
  KFAttrTable = savedAttrs_;
}

void TeachWorld::Art(uint16_t id, const std::string& name, float power, uint8_t teachClass, uint8_t relatedRow) {
  NameSkill(id, name);
  TKFAttrRecord a;
  a.SkillId = id;
  a.PowerOffset = power;  // factor 0: the same power at every level
  a.TeachClass = teachClass;
  a.Categories = {relatedRow, 0, 0};
  KFAttrTable.push_back(a);
}

void TeachWorld::SelfMade(uint16_t id, const std::string& name, uint8_t power, uint8_t relatedRow) {
  customs_.push_back(MakeCustomSkill(id, relatedRow, name));
  kf.SetCustomSkills(customs_, static_cast<int32_t>(customs_.size()));
  // Takes the first slot that is free (id 0) or already holds this id, so a repeated call for the
  // same art replaces its power. When other arts fill all the slots, no power is stored.
  for (Rtolv_SelfMadePower& p : kf.FTeachTable.SelfMadePowers)
    if (p.SkillId == 0 || p.SkillId == id) {
      p = {id, power};
      break;
    }
}

void TeachWorld::Item(uint16_t id, const std::string& name, uint8_t tradeClass, uint8_t weight) {
  items_.push_back({id, name, tradeClass, weight});
  std::vector<std::pair<uint16_t, uint8_t>> kinds;
  for (const TItem& i : items_) kinds.push_back({i.id, 0});
  UseItems(kinds);
  // Names, classes and weights are written after UseItems, for all items so far and not just the
  // new one, since the call above was given only ids and a zero.
  for (const TItem& i : items_) {
    Item3Record& r = ItemTable[ItemIdMap[i.id]];
    r.Name.assign(i.name);
    r.TradeClass = i.tradeClass;
    r.Weight = i.weight;
  }
}

void TeachWorld::Announce(size_t entry, uint16_t value, uint16_t item) {
  // Entries count from 1, and at() throws for 0 or a number past the table. Words are stored low
  // byte first: value 0x1234 gives r[0] = 0x34 and r[1] = 0x12.
  auto& r = stage.AncientWeaponTable.at(entry - 1);
  r = {};
  r[0] = static_cast<uint8_t>(value);
  r[1] = static_cast<uint8_t>(value >> 8);
  r[6] = static_cast<uint8_t>(item);
  r[7] = static_cast<uint8_t>(item >> 8);
}

void TeachWorld::Basic(int32_t row, uint16_t level) {
  role.FBasicSkills[static_cast<size_t>(row)].Level = level;
}

void TeachWorld::Learned(uint16_t id, uint16_t level) {
  // The count doubles as the index of the next free slot, so it is raised only after the entry is
  // filled.
  const size_t n = role.FSkillCount;
  role.FSkills[n].SkillId = id;
  role.FSkills[n].Level = level;
  ++role.FSkillCount;
}

void TeachWorld::Sect(uint16_t id) {
  role.SetMyFactionId(id);
}

void TeachWorld::PutBag(int32_t bag, int32_t index, uint16_t item, uint16_t value, uint8_t byte, int32_t count) {
  Tvr_Role::TBag& b = role.FBags[static_cast<size_t>(bag - 1)];
  for (int32_t i = 0; i < count; ++i) {
    b.Entries[static_cast<size_t>(index + i)] = BagEntry{item, value, byte, 1, 0, 0};
    ++b.FilledCount;
  }
  // The used length is the end of the furthest entry and never shrinks here: index 3 with count 2
  // makes it at least 5.
  b.UsedLength = std::max(b.UsedLength, index + count);
}

std::vector<std::string> TeachWorld::RequestsOf(uint8_t code) {
  std::vector<std::string> out;
  for (const std::string& r : Requests())
    if (!r.empty() && static_cast<uint8_t>(r[0]) == code) out.push_back(r);
  return out;
}

}  // namespace vdtest
