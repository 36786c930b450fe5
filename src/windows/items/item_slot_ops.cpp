// Small operations of the inventory and the message log: the entry a bag
// slot shows, the double-clicked item and its shortcut check, the bag
// button of the multi-item bag, the tooltip of an item link and the item
// links at the front of a chat line.
#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "windows/items/item_info_form.h"
#include "windows/items/item_use_rules.h"
#include "windows/list_window.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace item_slot_ops_detail {

constexpr size_t kSlotOpsLinkBytes = 5;

bool SlotOpsRoleHolds(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

uint16_t LinkWordAt(const std::string& Text, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(Text[At]) | static_cast<uint8_t>(Text[At + 1]) << 8);
}

}  // namespace item_slot_ops_detail

using namespace item_slot_ops_detail;

// -- Bag slots ------------------------------------------------------------------------------

TBagSlotEntry Tvr_ItemImage::GetShownEntry() const {
  TBagSlotEntry e;
  if (!FOwner) return e;
  e.List = FOwner->SelectedTab;
  e.Index = FOwner->EntryIndexOf(Id);
  if (!vr_Role1 || e.List < 1 || e.List > Tvr_ItemForm::kTabs || e.Index < 0 || e.Index >= Tvr_Role::kBagEntries)
    return e;
  const BagEntry& b = vr_Role1->FBags[static_cast<size_t>(e.List - 1)].Entries[static_cast<size_t>(e.Index)];
  e.ItemId = b.ItemId;
  e.Value = b.Value;
  e.Byte = b.Durability;
  e.State = entry_state::Of(b.State);
  return e;
}

uint16_t Tvr_ItemForm::SlotDblClick(int32_t SlotId) {
  if (SlotId < 0 || SlotId >= kBagSlots) return 0;
  return FBagSlots[static_cast<size_t>(SlotId)]->GetShownEntry().ItemId;
}

bool Tvr_ItemForm::LastItemFitsShortcut() const {
  return CanPutOnShortcutBar(PickedItemId);
}

// -- Bag button ------------------------------------------------------------------------------

void Tvr_ItemForm::SetVisible(bool Value) {
  Tvr_Form::SetVisible(Value);
  // Shown again at every opening only while the bag is held.
  FBagButton->SetVisible(false);
  if (SlotOpsRoleHolds(kBagButtonItem)) FBagButton->SetVisible(true);
}

void Tvr_ItemForm::BagButtonClick() {
  if (!SlotOpsRoleHolds(kBagButtonItem)) return;
  if (vr_SceneCtrl && (vr_SceneCtrl->FMapId == 1744 || vr_SceneCtrl->FMapId == 1755)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("特殊场景不能使用此物品"), 0);
    return;
  }
  FillListWindow(kClientListCode, kHundredPocketBag, std::string());
  if (MenuHandler) MenuHandler->QueueHide(this);
}

void Tvr_ItemForm::DrawBagButtonHint() {
  const std::string text = GBK("百纳袋");
  const TPoint o = GetClientOrigin();
  const int32_t x = o.X + FBagButton->Left;
  const int32_t y = o.Y + FBagButton->Top + 38;
  const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
  WidgetCanvas().FillRect(TRect{x, y, x + w, y + 19}, 0xFFE0);
  WidgetCanvas().DrawText(0, x, y, 0, 2113, 0, w, 19, text, true);
}

// -- Item links ------------------------------------------------------------------------------

void Tvr_ItemInfoForm::ShowItemLink(const TNoteItemLink& Link, int32_t X, int32_t Y, int32_t Price) {
  ShowItem(Link.ItemId, Link.Value, Link.Durability, X, Y, Price);
}

void Tvr_NoteForm::ReadItemLinks(std::string& Text) {
  if (Text.empty()) throw vd::RangeError("chat text without its link count");
  const size_t count = static_cast<uint8_t>(Text[0]);
  // Other players write these: a count beyond the table or links beyond the
  // text end the line before anything is kept.
  if (count > static_cast<size_t>(kMaxRegisteredLinks)) throw vd::RangeError("more than five item links");
  const size_t wanted = count * kSlotOpsLinkBytes;
  if (Text.size() - 1 < wanted)
    throw vd::RangeError("command string size too small: " + std::to_string(wanted) + " " +
                         std::to_string(Text.size() - 1));
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 1 + i * kSlotOpsLinkBytes;
    FRegLinks[i] = TNoteItemLink{LinkWordAt(Text, at), LinkWordAt(Text, at + 2), static_cast<uint8_t>(Text[at + 4])};
  }
  FRegLinkCount = static_cast<int32_t>(count);
  Text.erase(0, 1 + wanted);
}
