// The shortcut slot: its icon, tooltip, drag, the count question of a double
// click and the item use of a right click.
#include "windows/control/short_cut_image.h"

#include <algorithm>
#include <string>

#include "data/item_lists.h"
#include "data/item_table.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "windows/control/short_cut_item_use.h"
#include "windows/items/item_form.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace short_cut_image_detail {

// The result points into the character's live belt, so take it afresh for each use. Null means no
// character or an Id outside 0..kBeltSlots - 1, and the callers treat that like an empty slot.
const BeltSlot* ShownBeltSlot(int32_t Id) {
  if (!vr_Role1 || Id < 0 || Id >= Tvr_Role::kBeltSlots) return nullptr;
  return &vr_Role1->FBelt[static_cast<size_t>(Id)];
}

}  // namespace short_cut_image_detail

using namespace short_cut_image_detail;

// Reads the belt again at each draw, so the slot keeps no copy that could go stale. Empty is set
// first and lifted only for a real item, because the tooltip test relies on it.
void Tvr_ShortCutImage::Draw() {
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const BeltSlot* b = ShownBeltSlot(Id);
  const uint16_t item = b ? b->ItemId : 0;
  const uint16_t value = b ? b->Value : 0;
  const uint8_t byte = b ? b->Durability : 0;
  SetEmpty(true);
  if (item != 0) {
    // While dragged the window manager draws the icon under the mouse.
    if (Dragging) {
      if (MenuHandler) MenuHandler->FDraggedItem = item;
    } else {
      WidgetCanvas().DrawItemIcon(x, y, item, true);
    }
    SetEmpty(false);
  }
  Picture = item;
  // The tooltip still waits at exactly 400 ms and shows from 401. Clearing HoverNoted keeps later
  // draws from opening it again during the same hover.
  if (Empty || !HoverNoted || vr_NowTime - HoverSince <= kTooltipDelayMs) return;
  HoverNoted = 0;
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(item, value, byte, x, y, -1);
}

void Tvr_ShortCutImage::MouseEnter() {
  // A repeated call while the mark is set keeps the first time; restarting it would put the
  // tooltip off.
  if (!HoverNoted) {
    HoverSince = vr_NowTime;
    HoverNoted = 1;
  }
  Tvr_Image::MouseEnter();
}

void Tvr_ShortCutImage::MouseLeave() {
  HoverNoted = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

void Tvr_ShortCutImage::DblClick() {
  const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  if ((map >= 1741 && map <= 1743) || map == 1750 || map == 1751 || map == 6457) return;
  if (vr_SharkRaceMenu && vr_SharkRaceMenu->Blocks()) return;
  const BeltSlot* b = ShownBeltSlot(Id);
  if (!b || b->ItemId == 0 || !vr_Role1) return;
  const uint16_t item = b->ItemId;
  // The answer arrives in a callback that gets only OK and a number, so the item and its count
  // wait in static fields; a later double click replaces both.
  Tvr_ControlForm::FPendingBeltItem = item;
  if (vr_ItemForm) {
    vr_ItemForm->PickedItemId = item;
    vr_ItemForm->PickedValue = b->Value;
    vr_ItemForm->PickedByte = b->Durability;
  }
  // Items that differ by value and byte count only their own kind of entry.
  const int32_t n = SpecialItemGroup(item) == 1 ? vr_Role1->CountBeltStateEntries(item, b->Value, b->Durability)
                                                : vr_Role1->CountBeltStateItems(item);
  Tvr_ControlForm::FPendingBeltCount = n;
  if (!vr_TextInputForm) return;
  const std::string prompt = GBK("请输入要放置「") + ItemRecordOfId(item).Name.str() + GBK("」的物品到装备栏的数量") +
                             "(1.." + std::to_string(n) + ")";
  // No bound in the prompt: the answer lowers a larger count itself.
  vr_TextInputForm->AskNumber(prompt, 0, [](bool OK, int32_t Count) { BeltCountAnswer(OK, Count); });
  if (vr_TextInputForm->Edit && MenuHandler) MenuHandler->SetFocus(vr_TextInputForm->Edit);
}

void BeltCountAnswer(bool OK, int32_t Value) {
  if (!OK || Value <= 0 || !vr_Role1) return;
  // With a pending count of 3, an answer of 5 removes 3 and an answer of 2 removes 2.
  vr_Role1->RemoveShortcutsOfItem(Tvr_ControlForm::FPendingBeltItem,
                                  std::min(Value, Tvr_ControlForm::FPendingBeltCount));
}

void Tvr_ShortCutImage::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::RightButtonDown(Shift, X, Y);
  // Passes the Id, not the item: the use reads the slot itself after its entry checks, and
  // range-checks an Id for which ShownBeltSlot would return null.
  RunShortCutItemUse(Id);
}
