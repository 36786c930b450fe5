// The bag slots of the inventory window, and what all item slots share.
#include "windows/items/item_image.h"

#include <string>

#include "data/item_lists.h"
#include "data/item_table.h"
#include "features/activities/marn_bonus.h"
#include "features/growth/show_map.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/items/item_form.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace item_image_detail {

// Milliseconds, compared strictly: a hover of exactly 400 opens nothing yet.
constexpr uint32_t kTooltipDelayMs = 400;
constexpr uint16_t kSummonItemA = 23045;
constexpr uint16_t kSummonItemB = 23046;
constexpr uint16_t kMazeMapItem = 41004;
constexpr int32_t kOfferCursor = 101;
constexpr int32_t kMostChatLinks = 5;

bool IsSummonItem(uint16_t Id) {
  return Id == kSummonItemA || Id == kSummonItemB;
}

bool InIdRange(uint16_t Id, uint16_t First, uint16_t Last) {
  return Id >= First && Id <= Last;
}

// Items that carry no chat link.
bool LinkRefused(uint16_t Id) {
  // Both ends of each range count, so 15901 and 15906 are refused as well.
  return SpecialItemGroup(Id) == 3 || InIdRange(Id, 15901, 15906) || InIdRange(Id, 37186, 37191) ||
         InIdRange(Id, 37309, 37313);
}

// Items counted one at a time in the item-action prompt.
bool CountsSingly(uint16_t Id) {
  return InIdRange(Id, 11179, 11184) || InIdRange(Id, 12180, 12185) || InIdRange(Id, 13104, 13109) ||
         InIdRange(Id, 14094, 14099) || InIdRange(Id, 15118, 15123) || InIdRange(Id, 15901, 15906) ||
         InIdRange(Id, 18119, 18124);
}

bool CtrlHeld(TShiftState Shift) {
  return (Shift & platform::ssCtrl) != 0;
}

// Without a note form the text is dropped, so callers need no check of their own.
void SlotNotice(const std::string& Text, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

// The hide goes through the menu handler's queue; with no window or no handler the call does
// nothing.
void HideWindow(Tvr_ItemForm* Form) {
  if (Form && MenuHandler) MenuHandler->QueueHide(Form);
}

}  // namespace item_image_detail

using namespace item_image_detail;

// -- What all slots share ---------------------------------------------------------------

void Tvr_ItemSlotBase::MouseEnter() {
  // A repeated enter while the flag is set keeps the first start tick, so the wait for the tooltip
  // does not start over.
  if (!FHover) {
    FHover = 1;
    FHoverStart = vr_NowTime;
  }
  Tvr_Image::MouseEnter();
}

void Tvr_ItemSlotBase::MouseLeave() {
  FHover = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

TPoint Tvr_ItemSlotBase::OwnerOrigin() const {
  return FOwner ? FOwner->GetClientOrigin() : TPoint{0, 0};
}

void Tvr_ItemSlotBase::TooltipStep(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t X, int32_t Y) {
  // Runs from Draw, so the wait is checked once per frame: a hover begun at tick 10000 opens at
  // the first draw from 10401 on. Clearing the flag keeps the next frames from opening the tooltip
  // again.
  if (Empty || !FHover || vr_NowTime - FHoverStart <= kTooltipDelayMs) return;
  FHover = 0;
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(ItemId, Value, Byte, X, Y, -1);
}

void Tvr_ItemSlotBase::InsertChatLink(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_ControlForm || vr_ControlForm->ChatEdit.LinkCount >= kMostChatLinks) return;
  if (LinkRefused(ItemId)) return SlotNotice(GBK("此类物品无法使用此功能"), 0);
  // Six bytes: a zero byte, the id and the value with their low bytes first, then the byte. Id
  // 23045 (0x5A05) is written as 05 5A. The length constructor is needed to get a string that
  // really holds the zero.
  std::string link(1, '\0');
  link += static_cast<char>(ItemId & 0xFF);
  link += static_cast<char>(ItemId >> 8);
  link += static_cast<char>(Value & 0xFF);
  link += static_cast<char>(Value >> 8);
  link += static_cast<char>(Byte);
  vr_ControlForm->ChatEdit.InsertItemLink(link);
}

void Tvr_ItemSlotBase::AskSummon(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  std::string request = {static_cast<char>(0x9B), static_cast<char>(0x35)};
  request += static_cast<char>(ItemId & 0xFF);
  request += static_cast<char>(ItemId >> 8);
  request += static_cast<char>(Value & 0xFF);
  request += static_cast<char>(Value >> 8);
  request += static_cast<char>(Byte);
  if (vr_MsgSender) vr_MsgSender->SendRaw(request);
  SlotNotice(GBK("要求召唤询问讯息已送出"), 2);
}

// -- Bag slot -----------------------------------------------------------------------------

void Tvr_ItemImage::Draw() {
  const TPoint o = OwnerOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const TBagSlotEntry e = GetShownEntry();
  // A dragged slot hands its id to the menu handler and returns before the icon, the empty flag
  // and the tooltip are touched.
  if (Dragging) {
    if (MenuHandler) MenuHandler->FDraggedItem = e.ItemId;
    return;
  }
  // Empty until proven otherwise: the flag is cleared again just for a usable entry, and
  // TooltipStep below reads it, so this must come first.
  SetEmpty(true);
  Picture = 0;
  // The index is checked against the bag size before IsBagEntryUsable gets it.
  if (e.ItemId != 0 && e.Index >= 0 && e.Index < Tvr_Role::kBagEntries && vr_Role1 &&
      vr_Role1->IsBagEntryUsable(e.List, e.Index)) {
    WidgetCanvas().DrawItemIcon(x, y, e.ItemId, true);
    SetEmpty(false);
    Picture = e.ItemId;
  }
  FLastDrawnId = e.ItemId;
  TooltipStep(e.ItemId, e.Value, e.Byte, x, y);
}

void Tvr_ItemImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonDown(Shift, X, Y);
  // A press disarms the hover, so no tooltip opens over a click or a drag.
  FHover = 0;
  if (!FOwner) return;
  const TBagSlotEntry e = GetShownEntry();
  if (vr_Cursor) vr_Cursor->BeltSlot = 255;
  if (e.ItemId != 0 && CtrlHeld(Shift)) InsertChatLink(e.ItemId, e.Value, e.Byte);
  if (IsSummonItem(e.ItemId)) {
    if (vr_Role1 && vr_Role1->CanUseRingItem()) {
      // Value 0 with byte 200 marks an item without a target yet. Any other pair already names one
      // and the request goes out at once; otherwise the player picks a target with the cursor.
      if (e.Value != 0 || e.Byte != 200) {
        AskSummon(e.ItemId, e.Value, e.Byte);
      } else if (vr_Cursor) {
        vr_Cursor->LoadSlotFile(kOfferCursor, "cursor\\cur24_02.ani");
        vr_Cursor->SetKind(kOfferCursor);
        vr_Cursor->ItemId = e.ItemId;
        // The callback captures nothing and looks up the command form when it runs, so it does not
        // depend on this slot.
        vr_Cursor->StartTargetPick([](int32_t Button, uint32_t ShiftState) {
          if (vr_CommandForm) vr_CommandForm->OfferItemTarget(Button, ShiftState);
        });
        SlotNotice(GBK("请选择要赠与的对象"), 2);
      }
    }
    HideWindow(FOwner);
  }
  if (e.ItemId == kMazeMapItem) {
    ShowMazeMap();
    HideWindow(FOwner);
  }
}

void Tvr_ItemImage::DblClick() {
  Tvr_Image::DblClick();
  if (Empty || !FOwner || !vr_Role1) return;
  Tvr_ItemForm& form = *FOwner;
  const TBagSlotEntry e = GetShownEntry();
  form.PickedValue = e.Value;
  form.PickedByte = e.Byte;
  if (e.ItemId == 0) return;
  if (!vr_ControlForm || !vr_ControlForm->Visible) return;
  const Tvr_Role& role = *vr_Role1;
  // No prompt opens while the character is on a cart or a ship.
  if (role.FGetOnCartID != 0 || role.FShip != 0) return;
  form.PickedItemId = e.ItemId;
  const int32_t group = SpecialItemGroup(e.ItemId);
  // Groups 1 and 2 are counted by id, value and byte together, the others by id alone.
  form.PickedCount =
      group == 1 || group == 2 ? role.CountItemExact(e.ItemId, e.Value, e.Byte) : role.CountFreeItemEntries(e.ItemId);
  form.PickedList = static_cast<uint8_t>(e.List);
  // Must follow the count above, which it replaces.
  if (CountsSingly(e.ItemId)) form.PickedCount = 1;
  // The separator splits the name from the range; a count of 3 gives "(1..3)".
  const std::string text =
      ItemRecordOfId(e.ItemId).Name.str() + "#@#" + "(1.." + std::to_string(form.PickedCount) + ")";
  // A prompt that is already there is kept, not replaced by a second one.
  if (vr_MarnBonus) return;
  vr_MarnBonus = new TMarn_Bonus();
  if (MenuHandler) MenuHandler->RegisterForm(vr_MarnBonus);
  vr_MarnBonus->ShowMode(4, text);
}
