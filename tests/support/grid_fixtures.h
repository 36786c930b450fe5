#pragma once
// Fixtures of the item grids: the own character's bags (515 entries each) and
// the own child's bags (310 each), a small item table whose kinds choose the
// bag tabs, and a recorder of the drop callbacks in the order they ran.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/marn_grid.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"

namespace vdtest {

struct BagItem {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t durability = 0;
  uint8_t state = 0;
};

// Fills bag k (1..5) of the character with the items in order: used length := their
// number, the filled counts follow.
void FillRoleBag(Tvr_Role& role, int bag, const std::vector<BagItem>& items);
// Writes the items at the given positions of child bag k (1..4).
void PutChildBagItem(TMarn_ChildManager& child, int bag, int position, const BagItem& item);
// Items id0, id0+1, ... in state 0 with value = id and durability 1.
std::vector<BagItem> ItemRun(uint16_t id0, int count);

// Installs an item table holding the given (id, kind) pairs for the scope.
class ScopedItemKinds {
 public:
  explicit ScopedItemKinds(const std::vector<std::pair<uint16_t, uint8_t>>& kinds);
  ~ScopedItemKinds();
};

// Records every drop callback of a grid, in order, answering from a table.
class DropRecorder {
 public:
  void Attach(TMarn_Grid& grid);
  std::vector<std::string> calls;  // "can:<id>:<tab>", "query:<id>:<swap>:<t>:<src>", ...
  bool canDrop = true, dropQuery = true, swapOut = true, slotDrop = true;
};

}  // namespace vdtest
