#pragma once
// The repair of advanced gear between two players: the item to repair, the
// items the repair needs and the items given for it.
//
// Placeholder: the three item grids as lists of (item id, value, item byte),
// the repair data taken from the profession table, the count editor's text
// and how often it was shown modally.
// TODO(professions): the window, its grids and editor, and its requests.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"

class Ttolv_HighLevelSkillRepair : public Tvr_Form {
 public:
  struct TRepairItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    bool operator==(const TRepairItem&) const = default;
  };
  Ttolv_HighLevelSkillRepair() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() {
    ++FShows;
    Visible = 1;
  }
  // The grids' appends (tab 1) and removals of the first matching entry.
  static void RemoveFrom(std::vector<TRepairItem>& Grid, const TRepairItem& Item) {
    auto it = std::find(Grid.begin(), Grid.end(), Item);
    if (it != Grid.end()) Grid.erase(it);
  }
  std::vector<TRepairItem> FItemCell;
  std::vector<TRepairItem> FNeededItems;
  std::vector<TRepairItem> FGivenItems;
  // The repair data of the item in the cell: 52 bytes, a 16-bit value and a byte.
  std::array<uint8_t, 52> FRepairData{};
  uint16_t FRepairValue = 0;
  uint8_t FRepairByte = 0;
  std::string FCountText;
  int32_t FShows = 0;
};

// One 55-byte record of the repair table of the advanced professions, by item
// id; false when the item has none. Placeholder: the profession data install
// it; unset, no item has repair data.
// TODO(professions): the repair table of the advanced-profession data.
inline std::function<bool(uint16_t ItemId, std::array<uint8_t, 55>& Record)> vr_RepairRecordOf;

// The repair window; none while no repair is under way.
inline Ttolv_HighLevelSkillRepair* vr_HighLevelSkillRepair = nullptr;
