#pragma once
// The shortcut bar for tests: item use from a bag slot (ItemUseWorld) plus
// the eight shortcut slots of the control bar, the tooltip window and the
// placed-object table; helpers that put a bag entry on a belt slot, fill the
// settings' 50 shortcut pages and right-click a slot.
#include <cstdint>
#include <utility>
#include <vector>

#include "features/professions/item_npc.h"
#include "support/item_use_world.h"
#include "windows/control/short_cut_image.h"
#include "windows/items/item_info_form.h"

namespace vdtest {

class ShortcutWorld : public ItemUseWorld {
 public:
  explicit ShortcutWorld(const std::vector<Item3Record>& Records);
  ~ShortcutWorld();

  // Gives the item and puts its entry on belt slot Slot: the entry's bag and
  // index.
  std::pair<int32_t, int32_t> PutOnBar(int32_t Slot, uint16_t ItemId, uint16_t Value = 0, uint8_t Byte = 1);
  // The bar's slot control Slot (0..7).
  Tvr_ShortCutImage& Slot(int32_t Slot);
  // A right click on the bar's slot.
  void RightClickSlot(int32_t Slot);
  // Writes an item record into slot Slot of page Page of the settings.
  void PutOnPage(int32_t Page, int32_t Slot, uint16_t ItemId);
  // Makes page Page current and loads it into the belt.
  void ShowPage(int32_t Page);

  Tvr_ItemInfoForm tooltip;
  TMarn_ItemNpcManager objects;
};

}  // namespace vdtest
