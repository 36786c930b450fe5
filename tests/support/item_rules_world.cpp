/*
 * Puts the objects that item rules reach into their globals and offers short cuts to open a
 * battle, fill bags and read results. The globals point at members, and the destructor nulls them
 * before those members go.
 */
#include "support/item_rules_world.h"

#include "battle/engine/siege_map.h"
#include "support/battle_state_builder.h"
#include "world/own/role.h"

namespace vdtest {

ItemRulesWorld::ItemRulesWorld(const std::vector<Item3Record>& Records) : items(Records) {
  vr_GameSet = &gameSet;
  vr_GdItemManager = &ground;
  vr_BodyManager = &bodies;
  vr_Cursor = &cursor;
  vr_ItemForm = &itemForm;
  vr_CommandForm = &commandPanel;
  QMFight = nullptr;
}

ItemRulesWorld::~ItemRulesWorld() {
  QMFight = nullptr;
  vr_CommandForm = nullptr;
  vr_ItemForm = nullptr;
  vr_Cursor = nullptr;
  vr_BodyManager = nullptr;
  vr_GdItemManager = nullptr;
  vr_GameSet = nullptr;
}

// The battle state is a member, so closing only hides it; reopening shows the same object with its
// old contents.
void ItemRulesWorld::SetBattle(bool Open) {
  QMFight = Open ? &fight : nullptr;
}

// The battle is opened before its set-up, so code that looks at QMFight during the set-up finds
// it.
void ItemRulesWorld::EnterBattle(uint8_t Kind, int32_t Map) {
  SetBattle(true);
  SetUpBattleFromEntry(fight, Kind, Map);
  if (Kind == 4 || Kind == 9) ReadSiegeMapNumber(fight);
}

// The index is worked out before adding: the first entry with item id 0, or the used length if
// there is no gap. With three used entries and the second one empty it is 1; with no gap it is 3.
std::pair<int32_t, int32_t> ItemRulesWorld::Give(uint16_t ItemId, uint16_t Value, uint8_t Durability, uint8_t State) {
  const int32_t bag = Tvr_Role::BagOfItem(ItemId);
  const Tvr_Role::TBag& b = role.FBags[static_cast<size_t>(bag - 1)];
  int32_t index = 0;
  while (index < b.UsedLength && b.Entries[static_cast<size_t>(index)].ItemId != 0) ++index;
  role.AddBagItem(ItemId, Value, Durability, State);
  return {bag, index};
}

std::vector<std::string> ItemRulesWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  noteForm.FNotices.clear();
  return out;
}

// Counts entries, not their quantities, over the full array of each bag rather than just its used
// length.
int32_t ItemRulesWorld::EntriesIn(uint16_t ItemId, uint8_t State) const {
  int32_t n = 0;
  for (const Tvr_Role::TBag& b : role.FBags)
    for (const BagEntry& e : b.Entries) n += e.ItemId == ItemId && entry_state::Of(e.State) == State ? 1 : 0;
  return n;
}

Item3Record MakeRuleItem(uint16_t Id, uint8_t Kind, uint8_t Slot, uint8_t DropClass, uint8_t Weight) {
  Item3Record r = MakeKindItem(Id, Kind, Weight);
  r.ItemId = Id;
  r.EquipSlotKind = Slot;
  r.TradeClass = DropClass;
  return r;
}

}  // namespace vdtest
