/*
 * Joins the bag, the belt and the shortcut pages for tests of the shortcut bar. PutOnBar goes
 * through a bag entry, while PutOnPage writes a page record directly and ShowPage brings that page
 * onto the belt.
 */
#include "support/shortcut_world.h"

#include "platform/range_error.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/role.h"

namespace vdtest {

ShortcutWorld::ShortcutWorld(const std::vector<Item3Record>& Records) : ItemUseWorld(Records) {
  vr_ItemInfoForm = &tooltip;
  vr_ItemNpcManager = &objects;
}

ShortcutWorld::~ShortcutWorld() {
  vr_ItemNpcManager = nullptr;
  vr_ItemInfoForm = nullptr;
}

std::pair<int32_t, int32_t> ShortcutWorld::PutOnBar(int32_t SlotNo, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  const auto [bag, index] = Give(ItemId, Value, Byte);
  role.PutOnBeltSlot(SlotNo, bag, index);
  return {bag, index};
}

// The index is checked before the cast, as the bar has just the slots 0 to 7.
Tvr_ShortCutImage& ShortcutWorld::Slot(int32_t SlotNo) {
  vd::CheckIndex(SlotNo, 0, 7);
  return *static_cast<Tvr_ShortCutImage*>(controlBar.FShortcutSlots[static_cast<size_t>(SlotNo)]);
}

void ShortcutWorld::RightClickSlot(int32_t SlotNo) {
  Slot(SlotNo).RightButtonDown(0, 0, 0);
}

void ShortcutWorld::PutOnPage(int32_t Page, int32_t SlotNo, uint16_t ItemId) {
  BeltSlot s;
  s.ItemId = ItemId;
  s.KindFlag = 1;
  s.Page = static_cast<uint8_t>(Page);
  shortcut_pages::Write(Page, SlotNo, s);
}

// The page must be made current first, because LoadCurrent takes no page number.
void ShortcutWorld::ShowPage(int32_t Page) {
  shortcut_pages::SetCurrent(Page);
  shortcut_pages::LoadCurrent(role);
}

}  // namespace vdtest
