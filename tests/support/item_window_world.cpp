/*
 * Surrounds the inventory window with what a test needs and turns slot numbers into screen points
 * to click. The constructor adds the pictures and installs the globals before it makes the window;
 * OpenWindow then registers and opens it and runs one frame. The point helpers read the window's
 * own slot lists, so their answers follow its current layout. The destructor removes the window
 * while the window manager still lives, then clears the globals.
 */
#include "support/item_window_world.h"

#include <string>

#include "features/activities/marn_bonus.h"
#include "features/events/sivo_show_bmp.h"
#include "platform/range_error.h"
#include "ui/note_form.h"

namespace vdtest {

ItemWindowWorld::ItemWindowWorld(const std::vector<Item3Record>& Records) : ItemRulesWorld(Records) {
  layout2Back = ui.canvas().AddPicture("frm004", 523, 458);
  layout1Back = ui.canvas().AddPicture("Nfrm004", 523, 458);
  // The sort button's strip (normal and pressed frame): it takes clicks.
  ui.canvas().AddPicture("scr009", 24, 12);
  vr_HighLevelSkill = &professions;
  vr_BoatManager = &boats;
  vr_ConfirmForm = &confirm;
  vr_TextInputForm = &textInput;
  vr_ItemInfoForm = &tooltip;
  window = std::make_unique<Tvr_ItemForm>();
  vr_ItemForm = window.get();
  PlaceOwnMan(300, 200, 1000);
}

ItemWindowWorld::~ItemWindowWorld() {
  // The constructor does not make this window or the next one. If either exists at the end, it is
  // unregistered before it is deleted, so that the window manager is not left with a freed form.
  if (vr_MarnBonus) {
    ui.menus().UnregisterForm(vr_MarnBonus);
    delete vr_MarnBonus;
    vr_MarnBonus = nullptr;
  }
  if (vr_SivoShowBmp) {
    ui.menus().UnregisterForm(vr_SivoShowBmp);
    delete vr_SivoShowBmp;
    vr_SivoShowBmp = nullptr;
  }
  ui.menus().UnregisterForm(window.get());
  // Points the global back at the inherited form before the window is destroyed, so that it does
  // not refer to a freed object.
  vr_ItemForm = &itemForm;
  window.reset();
  vr_ItemNpcManager = nullptr;
  vr_ItemInfoForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
  vr_BoatManager = nullptr;
  vr_HighLevelSkill = nullptr;
}

void ItemWindowWorld::OpenWindow() {
  // Registering is skipped when already done, so a test may call OpenWindow again.
  if (!ui.menus().IsRegistered(window.get())) ui.menus().RegisterForm(window.get());
  window->Open();
  ui.Frame();
}

TPoint ItemWindowWorld::BagSlotPoint(int32_t k) const {
  // at() throws for a slot outside the list. The 18 leads from the slot's corner to its centre:
  // Left 10 in a window whose client area starts at X 100 gives 128.
  const Tvr_ItemImage& s = *window->FBagSlots.at(static_cast<size_t>(k));
  const TPoint o = window->GetClientOrigin();
  return TPoint{o.X + s.Left + 18, o.Y + s.Top + 18};
}

TPoint ItemWindowWorld::EquipSlotPoint(int32_t Position) const {
  // The position is matched against each slot's Id, not used as an index into the list; an unknown
  // position ends in a RangeError.
  for (const Tvr_EquipImage* s : window->FEquipSlots)
    if (s->Id == Position) {
      const TPoint o = window->GetClientOrigin();
      return TPoint{o.X + s->Left + 18, o.Y + s->Top + 18};
    }
  throw vd::RangeError("no equipment slot " + std::to_string(Position));
}

TPoint ItemWindowWorld::PouchSlotPoint(int32_t j) const {
  const TMarn_PocketImage& s = *window->FPocketSlots.at(static_cast<size_t>(j));
  const TPoint o = window->GetClientOrigin();
  return TPoint{o.X + s.Left + 18, o.Y + s.Top + 18};
}

void ItemWindowWorld::GiveMany(uint16_t ItemId, int32_t N, uint16_t Value, uint8_t Byte) {
  for (int32_t i = 0; i < N; ++i) Give(ItemId, Value, Byte);
}

BagEntry& ItemWindowWorld::EntryAt(int32_t List, int32_t Index) {
  // Lists count from 1 and entries from 0, so list 1 is FBags[0]. Both lookups throw when out of
  // range.
  return role.FBags.at(static_cast<size_t>(List - 1)).Entries.at(static_cast<size_t>(Index));
}

Item3Record MakeWindowItem(uint16_t Id, uint8_t Kind, uint8_t Weight) {
  Item3Record r = MakeRuleItem(Id, Kind, 0, 0, Weight);
  return r;
}

}  // namespace vdtest
