/*
 * Sets up item data for grid tests: bag contents, the global item table and recorded drop
 * callbacks. FillRoleBag keeps the character's counters in step with the entries, while
 * PutChildBagItem writes just the one entry.
 */
#include "support/grid_fixtures.h"

#include "data/item_table.h"

namespace vdtest {

void FillRoleBag(Tvr_Role& role, int bag, const std::vector<BagItem>& items) {
  auto& b = role.FBags.at(bag - 1);
  // The old count has to leave the total before the bag is reset, or refilling a bag would count
  // its earlier items again.
  role.FTotalFilled -= b.FilledCount;
  b = Tvr_Role::TBag{};
  for (size_t i = 0; i < items.size() && i < b.Entries.size(); ++i) {
    BagEntry& e = b.Entries[i];
    e.ItemId = items[i].id;
    e.Value = items[i].value;
    e.Durability = items[i].durability;
    e.Written = 1;
    e.State = items[i].state;
    // Id 0 makes a hole: ids 7, 0, 9 give a filled count of 2 but a used length of 3.
    b.FilledCount += e.ItemId != 0 ? 1 : 0;
  }
  b.UsedLength = static_cast<int32_t>(std::min(items.size(), b.Entries.size()));
  role.FTotalFilled += b.FilledCount;
}

void PutChildBagItem(TMarn_ChildManager& child, int bag, int position, const BagItem& item) {
  child.FBags.at(bag - 1).at(position) = {item.id, item.value, item.durability, item.state};
}

std::vector<BagItem> ItemRun(uint16_t id0, int count) {
  std::vector<BagItem> out;
  for (int i = 0; i < count; ++i) out.push_back({static_cast<uint16_t>(id0 + i), static_cast<uint16_t>(id0 + i), 1, 0});
  return out;
}

ScopedItemKinds::ScopedItemKinds(const std::vector<std::pair<uint16_t, uint8_t>>& kinds) {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  uint16_t slot = 0;
  for (const auto& [id, kind] : kinds) {
    // Slot 0 stays empty; the first pair goes into slot 1.
    ++slot;
    ItemTable[slot].ItemId = id;
    ItemTable[slot].Kind = kind;
    ItemTable[slot].Name.assign("item" + std::to_string(id));
  }
  ItemTopSlot = slot;
  BuildItemIdMap();
}

// Leaves an empty table and does not bring back an earlier one, so scopes must not be nested.
ScopedItemKinds::~ScopedItemKinds() {
  ItemTable.assign(kItemTableSlots, Item3Record{});
  ItemTopSlot = 0;
  BuildItemIdMap();
}

// The callbacks hold this recorder's address, so it must outlive their use by the grid. They read
// the answer flags when called, so a test can change them between drops.
void DropRecorder::Attach(TMarn_Grid& grid) {
  auto s = [](auto v) { return std::to_string(v); };
  grid.OnCanDrop = [this, s](uint16_t id, int32_t tab) {
    calls.push_back("can:" + s(id) + ":" + s(tab));
    return canDrop;
  };
  grid.OnSwapOutQuery = [this, s](uint16_t id, uint16_t, uint8_t, uint8_t swap, int32_t t, const std::string& name) {
    calls.push_back("swapout:" + s(id) + ":" + s(+swap) + ":" + s(t) + ":" + name);
    return swapOut;
  };
  grid.OnDropQuery = [this, s](uint16_t id, uint16_t, uint8_t, uint8_t swap, int32_t t, const std::string& name) {
    calls.push_back("query:" + s(id) + ":" + s(+swap) + ":" + s(t) + ":" + name);
    return dropQuery;
  };
  grid.OnSlotDrop = [this, s](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t d, const std::string& name) {
    calls.push_back("slot:" + s(id) + ":" + s(d) + ":" + name);
    return slotDrop;
  };
}

}  // namespace vdtest
