// The equipment slots of the inventory window.
#include <array>
#include <string>

#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "world/own/role.h"

namespace equip_image_detail {

// The mouse over an empty position shows its name in this box.
constexpr int32_t kNameBox = 40;

// Positions 1 to 9 map to FEquip 0 to 8. The result is null without a role or outside that range,
// and otherwise points into the role's own data, so a caller that gets a slot also knows vr_Role1
// is set.
const EquipSlot* EquipAt(int32_t Position) {
  if (!vr_Role1 || Position < 1 || Position > 9) return nullptr;
  return &vr_Role1->FEquip[static_cast<size_t>(Position - 1)];
}

}  // namespace equip_image_detail

using namespace equip_image_detail;

std::string Tvr_EquipImage::PositionName(int32_t Position) {
  static const std::array<std::string, 9> kNames = {GBK("头盔"), GBK("颈"),   GBK("衣服"), GBK("披风"), GBK("左手"),
                                                    GBK("右手"), GBK("护腕"), GBK("戒子"), GBK("靴子")};
  return Position >= 1 && Position <= 9 ? kNames[static_cast<size_t>(Position - 1)] : std::string();
}

void Tvr_EquipImage::Draw() {
  const TPoint o = OwnerOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const EquipSlot* slot = EquipAt(Id);
  const uint16_t id = slot ? slot->ItemId : 0;
  // Starts as empty and is corrected below once an item is found; a dragged item still counts as
  // filled although its icon is not drawn here.
  SetEmpty(true);
  if (id != 0) {
    if (Dragging) {
      // Handed over again on each draw while the drag lasts.
      if (MenuHandler) MenuHandler->FDraggedItem = id;
    } else {
      WidgetCanvas().DrawItemIcon(x, y, id, true);
    }
    SetEmpty(false);
  } else if (MenuHandler && MenuHandler->FMouseX >= x && MenuHandler->FMouseX < x + kNameBox &&
             MenuHandler->FMouseY >= y && MenuHandler->FMouseY < y + kNameBox) {
    WidgetCanvas().DrawText(0, x + 2, y + 8, 0, 0xFFFF, 0xF800, 100, 15, PositionName(Id), false);
  }
  Picture = id;
  // Also runs for an empty slot, with id 0; it is skipped only when there is no slot record at
  // all.
  if (slot) TooltipStep(id, slot->Value, slot->Durability, x, y);
}

void Tvr_EquipImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonDown(Shift, X, Y);
  FHover = 0;
  if (!FOwner) return;
  const EquipSlot* slot = EquipAt(Id);
  if (!slot || slot->ItemId == 0) return;
  // Does not end the click: a Ctrl click on one of the two items below links it in chat and then
  // goes on to the summon question.
  if ((Shift & platform::ssCtrl) != 0) InsertChatLink(slot->ItemId, slot->Value, slot->Durability);
  if (slot->ItemId != 23045 && slot->ItemId != 23046) return;
  if (!vr_Role1->CanUseRingItem()) return;
  // The notice appears only when Value is 0 and Durability is not 1; Value 0 with Durability 1
  // still asks to summon.
  if (slot->Value != 0 || slot->Durability == 1) {
    AskSummon(slot->ItemId, slot->Value, slot->Durability);
    if (MenuHandler) MenuHandler->QueueHide(FOwner);
  } else if (vr_NoteForm) {
    vr_NoteForm->ShowNotice(GBK("尚未指定召唤对象"), 0);
  }
}

void Tvr_EquipImage::DblClick() {
  Tvr_Image::DblClick();
  // Passes the position from 1 to 9, not the item id; a right click does the same.
  if (FOwner && vr_Role1) vr_Role1->RequestUnequip(Id);
}

void Tvr_EquipImage::RightButtonDown(TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (FOwner && vr_Role1) vr_Role1->RequestUnequip(Id);
}
