#pragma once
// The NPC workbench windows for tests (skill forgetting, offline practice,
// inlay and strengthening): the stall world's surroundings (own character,
// request readback, window manager, prompts, item table with kinds) plus the
// martial-arts database's own small tables. The arts, the suit tables and the
// workbench windows are emptied at the end.
//
//   vdtest::WorkbenchWorld b;
//   b.Learn(0, 1051, 100, "武功", 1);
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "data/kf_manager.h"
#include "support/stall_world.h"

namespace vdtest {

class WorkbenchWorld {
 public:
  WorkbenchWorld();
  ~WorkbenchWorld();
  WorkbenchWorld(const WorkbenchWorld&) = delete;
  WorkbenchWorld& operator=(const WorkbenchWorld&) = delete;

  // Learned-art entry Entry of the own character, with its name and
  // attribute record (teach class, base-art kinds) in the database.
  void Learn(size_t Entry, uint16_t Id, uint16_t Level, const std::string& NameUtf8, uint8_t TeachClass,
             std::array<uint8_t, 3> BaseKinds = {});
  // An item at entry Entry (from 0) of bag Bag (1..5).
  void PutInBag(int32_t Bag, int32_t Entry, uint16_t Id, uint16_t Value = 0);

  StallWorld s;

 private:
  std::vector<TKFAttrRecord> savedAttrs;
};

}  // namespace vdtest
