// The control bar's shortcut pages: turning the 50 pages behind the slot row
// and the drop of a dragged shortcut.
#include <utility>

#include "data/item_table.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/professions/item_npc.h"
#include "windows/control/control_form.h"
#include "windows/control/short_cut_image.h"
#include "windows/control/shortcut_pages.h"
#include "windows/items/item_image.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"

void Tvr_ControlForm::SaveShortcutPage() {
  if (vr_Role1) shortcut_pages::SaveCurrent(*vr_Role1);
}

void Tvr_ControlForm::LoadShortcutPage() {
  if (vr_Role1) shortcut_pages::LoadCurrent(*vr_Role1);
}

void Tvr_ControlForm::NextShortcutPage() {
  if (vr_Role1) shortcut_pages::Next(*vr_Role1);
}

void Tvr_ControlForm::PrevShortcutPage() {
  if (vr_Role1) shortcut_pages::Prev(*vr_Role1);
}

void Tvr_ControlForm::FirstShortcutPage() {
  if (vr_Role1) shortcut_pages::First(*vr_Role1);
}

void Tvr_ControlForm::LastShortcutPage() {
  if (vr_Role1) shortcut_pages::Last(*vr_Role1);
}

// Mode 1 searches upward from page 1 and Mode 2 downward from kLastPage, stopping at the first
// page that holds an item. Another mode, or no page with an item, gives 1, so a result of 1 does
// not prove that page 1 holds something.
int32_t Tvr_ControlForm::FindShortcutPage(int32_t Mode) {
  if (Mode != 1 && Mode != 2) return 1;
  for (int32_t n = 0; n < shortcut_pages::kLastPage; ++n) {
    const int32_t page = Mode == 2 ? shortcut_pages::kLastPage - n : 1 + n;
    if (shortcut_pages::PageHoldsItem(page)) return page;
  }
  return 1;
}

// Sorts the drop by its target: another slot swaps, a campfire takes food, and no target or an
// item picture removes the shortcut. Another kind of target leaves the slot as it was.
void Tvr_ControlForm::ShortcutDropped(Tvr_GrBasic* Slot, void* Target) {
  if (vr_SharkRaceMenu && vr_SharkRaceMenu->Blocks()) return;
  auto* slot = dynamic_cast<Tvr_ShortCutImage*>(Slot);
  if (!slot || !vr_Role1) return;
  Tvr_GrBasic* target = Tvr_GrBasic::FromObject(Target);
  if (auto* other = dynamic_cast<Tvr_ShortCutImage*>(target)) {
    if (other == slot) return;
    // The role's belt and the two slot pictures are separate state, so both are swapped to keep
    // the bar in step with the belt.
    vr_Role1->SwapBeltSlots(slot->Id, other->Id);
    std::swap(slot->Empty, other->Empty);
    std::swap(slot->Picture, other->Picture);
    return;
  }
  if (TMarn_ItemNpc* object = (Target && vr_ItemNpcManager) ? vr_ItemNpcManager->FindObject(Target) : nullptr) {
    if (object->FKind != TMarn_ItemNpc::kCampfire) return;
    slot->SetEmpty(true);
    // Keeps the Id inside FBelt before it is used as an index.
    if (slot->Id < 0 || slot->Id >= Tvr_Role::kBeltSlots) return;
    const BeltSlot belt = vr_Role1->FBelt[static_cast<size_t>(slot->Id)];
    // Only food goes on the grill; another item stays on the bar and shows
    // again on the next frame.
    if (!IsItemKindOfList4(ItemRecordOfId(belt.ItemId).Kind)) return;
    vr_ItemNpcManager->SendGrillItem(object->FId, belt.ItemId, belt.Value, belt.Durability);
    vr_Role1->ClearBeltSlot(slot->Id);
    return;
  }
  // The null test must come after the campfire branch, which handles a Target that is an item
  // object.
  if (!Target || dynamic_cast<Tvr_ItemImage*>(target)) {
    slot->SetEmpty(true);
    vr_Role1->ClearBeltSlot(slot->Id);
  }
}
