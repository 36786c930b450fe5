/*
 * Keeps the ground items in a slot table and carries each through its life: placed, drawn,
 * dragged, picked up and removed. An item's Kind is its state, and the server-driven methods find
 * items by comparing their fields, Kind included, because no item has an id of its own. Dropping a
 * dragged item on the own man sends the pick-up request and turns the item from lying to picked
 * up; ItemGone, ItemTaken, RemovePending or KeepPending later settles it. The cursor holds a plain
 * pointer to the dragged item, so each removal goes through FreeSlot, which ends that drag first.
 * Methods that free slots call ShrinkTop afterwards to keep the scans short.
 */
#include "world/people/gd_item_manager.h"

#include "data/item_table.h"
#include "features/professions/item_npc.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/dx_sur_item_db.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/pell_gush_item_mrg.h"
#include "world/scene/scene_ctrl.h"

Tvr_GdItemManager* vr_GdItemManager = nullptr;

namespace gd_item_detail {

constexpr uint16_t kPackItem = 40943;
constexpr uint16_t kDisguiseItem = 40941;  // every item looks like it on map 6461
constexpr uint16_t kDisguiseMap = 6461;
constexpr uint8_t kStallVisitSub = 47;

// Two equal items on the same spot cannot be told apart here, so searches return the one in the
// lowest slot. Owner is not compared. Y comes before X, and as both have the same type a swapped
// call still compiles.
bool Same(const Tvr_GroundItem& I, uint16_t ItemId, int16_t Value, uint8_t Kind, uint8_t Durability, uint16_t Y,
          uint16_t X) {
  return I.ItemId == ItemId && I.Value == Value && I.Kind == Kind && I.Durability == Durability && I.Y == Y && I.X == X;
}

bool OwnManOnDisguiseMap() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->NowMap == kDisguiseMap;
}

uint8_t GroundSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

// These kinds use the small ground picture and the wider view margin.
bool IsIndoorKind(uint8_t Kind) {
  return Kind == 1 || Kind == 6 || Kind == 8;
}

// Ends the cursor's drag when it holds Item; true when it did.
bool EndDragOf(const void* Item) {
  // Only a drag of this very item is ended; a cursor holding something else is left alone. The
  // null test keeps an empty cursor from matching a null Item.
  if (!vr_Cursor || vr_Cursor->HeldMapItem != Item || Item == nullptr) return false;
  vr_Cursor->SetDragging(0);
  vr_Cursor->HeldMapItem = nullptr;
  return true;
}

// While Ctrl is held every ground item shows its name with its picture (and
// the name makes it the hover object); otherwise only the hovered item's name
// is drawn, by the scene's name pass.
bool ItemNamesOnBar() {
  return vr_ControlForm && vr_ControlForm->FCtrlHeld != 0;
}

}  // namespace gd_item_detail

using namespace gd_item_detail;

// -- One item --------------------------------------------------------------------

void Tvr_GroundItem::BeginDrag() {
  // Stall goods carry their number in Kind: kind 23 is good 3 of the stall. They are never
  // dragged.
  if (Kind > kStallBase) {
    if (vr_GdItemManager) vr_GdItemManager->VisitStall(Owner, Kind - kStallBase);
    return;
  }
  // Items waiting for a server answer, picked up or dropped, cannot be dragged.
  if (Kind != kLying) return;
  Dragged = 1;
  if (vr_Cursor) {
    vr_Cursor->SetDragging(1);
    vr_Cursor->HeldMapItem = this;
    vr_Cursor->DragIcon = 1;
  }
  if (vr_DXSurItemDB) vr_DXSurItemDB->PutIconOnDragSurface(OwnManOnDisguiseMap() ? kDisguiseItem : ItemId);
}

void Tvr_GroundItem::EndDrag(const void* Target) {
  Dragged = 0;
  // The cursor lets go before the drop is handled, so the drag is over even when the drop is
  // refused.
  EndDragOf(this);
  DropOnTarget(Target);
}

void Tvr_GroundItem::DropOnTarget(const void* Target) {
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (!own || Target != own || !vr_Role1) return;
  if (ItemId == kPackItem && vr_ItemForm) vr_ItemForm->ArrangeEquipSlots(1);
  // The load is recomputed before the test. The stored copy is capped to 16 bits, while the
  // comparison below uses the uncapped value in 64 bits, so a large sum cannot wrap and pass.
  const int32_t carried = vr_Role1->CarriedWeight();
  vr_Role1->FLoad = static_cast<uint16_t>(carried < 0 ? 0 : (carried > 65535 ? 65535 : carried));
  if (int64_t{vr_Role1->MaxLoad()} < int64_t{carried} + ItemRecordOfId(ItemId).Weight) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("负重不足"), 0);
    return;
  }
  if (vr_MsgSender)
    vr_MsgSender->SendPickUpItem(TGroundEntry{TItemTriple{ItemId, static_cast<uint16_t>(Value), Durability}, X, Y});
  // The item stays in the table as picked up, so that the server's answer can still find it.
  if (vr_GdItemManager) vr_GdItemManager->MarkPickedUp(this);
}

void Tvr_GroundItem::Draw(int32_t CameraX, int32_t CameraY) {
  // The item under the mouse is the hover, and the camera draws it once more
  // on top of the frame, so that nothing in front hides what is pointed at.
  const auto hovered = [this] {
    if (MenuHandler) MenuHandler->FHoverObject = this;
    if (vr_MapCtrl) vr_MapCtrl->FPendingItem = this;
  };
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  const bool disguised = OwnManOnDisguiseMap();
  // A dragged item follows the mouse and returns before the hover tests, so it does not become the
  // hover object itself and hide the target beneath it.
  if (Dragged) {
    if (vr_DXSurItemDB) vr_DXSurItemDB->DrawIcon(mouseX - 18, mouseY - 18, ItemId, Value, true);
    return;
  }
  const int32_t sx = X - CameraX - 18, sy = Y - CameraY - 18;
  // The picture calls answer whether the mouse misses the visible pixels.
  bool missed = true;
  if (vr_DXSurItemDB) {
    if (disguised)
      missed = vr_DXSurItemDB->DrawGroundPictureSmall(mouseX, mouseY, sx, sy, kDisguiseItem);
    else if (IsIndoorKind(GroundSceneKind()))
      missed = vr_DXSurItemDB->DrawGroundPictureSmall(mouseX, mouseY, sx, sy, ItemId);
    else
      missed = vr_DXSurItemDB->DrawGroundPicture(mouseX, mouseY, sx, sy, ItemId);
  }
  if (!missed) hovered();
  if (!ItemNamesOnBar() || disguised) return;
  const std::string name = ItemRecordOfId(ItemId).Name.str();
  const int32_t nx = X - CameraX - 12, ny = Y - CameraY - 8;
  if (vr_Chinese && BackBuffer.Pixels)
    vr_Chinese->DrawText16(nx, ny, 1, 0xFFFF, 0xF800, 800, 16, name, BackBuffer, true);
  // The width counts 8 pixels per byte: a name of two Chinese characters is 4 GBK bytes, 32 pixels
  // wide. Pointing at the name hovers the item just as its picture does.
  const int32_t w = static_cast<int32_t>(name.size()) * 8;
  if (mouseX >= nx && mouseX < nx + w && mouseY >= ny && mouseY < ny + 15) hovered();
}

void Tvr_GroundItem::DrawName(int32_t CameraX, int32_t CameraY) {
  if (ItemNamesOnBar()) return;
  const std::string name = ItemRecordOfId(ItemId).Name.str();
  // Half of 8 pixels per byte centres the name on the item: a 4-byte name starts 16 pixels to the
  // left of X.
  const int32_t x = X - CameraX - 4 * static_cast<int32_t>(name.size());
  const int32_t y = Y - CameraY - 8;
  // Kinds from 21 up, the stall goods, get their own text colour.
  if (vr_Chinese && BackBuffer.Pixels)
    vr_Chinese->DrawText16(x, y, 0, Kind < 21 ? 0x07E0 : 0xF800, 0, 800, 16, name, BackBuffer, true);
}

// -- The table --------------------------------------------------------------------

Tvr_GdItemManager::Tvr_GdItemManager() = default;
Tvr_GdItemManager::~Tvr_GdItemManager() {
  // The cursor may outlive the table, so it must not keep a pointer to an item about to be
  // destroyed.
  for (int32_t s = 0; s < FTop; ++s) EndDragOf(FItems[static_cast<size_t>(s)].get());
}

Tvr_GroundItem* Tvr_GdItemManager::ItemAt(int32_t Slot) const {
  if (Slot < 0 || Slot >= kSlots) return nullptr;
  return FItems[static_cast<size_t>(Slot)].get();
}

// Fills a slot and returns a pointer the table still owns; it is valid until that slot is freed.
// Equal items are not merged, so each call adds one more.
Tvr_GroundItem* Tvr_GdItemManager::Place(uint16_t ItemId, int16_t Value, uint8_t Kind, uint8_t Durability, uint16_t Y,
                                         uint16_t X) {
  int32_t slot = -1;
  // Equal counts mean there is no hole below the top. With FTop 5 and FCount 4 one slot is empty,
  // so it is searched for and reused and FTop stays 5.
  if (FCount == FTop) {
    if (FTop >= kSlots) return nullptr;
    slot = FTop++;
  } else {
    for (int32_t s = 0; s < FTop && slot < 0; ++s)
      if (!FItems[static_cast<size_t>(s)]) slot = s;
    if (slot < 0) return nullptr;
  }
  auto item = std::make_unique<Tvr_GroundItem>();
  item->ItemId = ItemId;
  item->Value = Value;
  item->Durability = Durability;
  item->X = X;
  item->Y = Y;
  item->Kind = Kind;
  FItems[static_cast<size_t>(slot)] = std::move(item);
  ++FCount;
  return FItems[static_cast<size_t>(slot)].get();
}

Tvr_GroundItem* Tvr_GdItemManager::AddItem(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X) {
  return Place(ItemId, Value, Tvr_GroundItem::kLying, Durability, Y, X);
}

Tvr_GroundItem* Tvr_GdItemManager::AddOwnedItem(uint16_t ItemId, int16_t Value, uint8_t Kind, int32_t Owner,
                                                uint8_t Durability, uint16_t Y, uint16_t X) {
  // For an owner of -1 the Kind passed in is ignored and Owner keeps its default of 0.
  Tvr_GroundItem* item = Place(ItemId, Value, Owner == -1 ? Tvr_GroundItem::kOwnDrop : Kind, Durability, Y, X);
  if (item && Owner != -1) item->Owner = Owner;
  return item;
}

Tvr_GroundItem* Tvr_GdItemManager::AddDroppedItem(int32_t ManId, uint16_t ItemId, uint8_t Durability, uint16_t Y,
                                                  uint16_t X, int16_t Value) {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // The own drop is already in the table, so its state is changed instead of adding a second copy.
  // If no pending drop matches in every field, the item is added like anyone else's.
  if (own && own->FId == ManId) {
    const int32_t s = FindItem(ItemId, Value, Tvr_GroundItem::kOwnDrop, Durability, Y, X);
    if (s >= 0) {
      Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
      item->Kind = Tvr_GroundItem::kLying;
      return item;
    }
  }
  return AddItem(ItemId, Value, Durability, Y, X);
}

// Slot must be within the array; an empty slot is left as it is, so FCount drops once per item.
// The top is not lowered here: callers loop up to FTop and shrink it when they are done.
void Tvr_GdItemManager::FreeSlot(int32_t Slot) {
  std::unique_ptr<Tvr_GroundItem>& p = FItems[static_cast<size_t>(Slot)];
  if (!p) return;
  EndDragOf(p.get());
  p.reset();
  --FCount;
}

// Restores the rule that the slot below the top is occupied. With FTop 5 and slots 3 and 4 empty
// it becomes 3; an empty table ends at 0.
void Tvr_GdItemManager::ShrinkTop() {
  while (FTop > 0 && !FItems[static_cast<size_t>(FTop - 1)]) --FTop;
}

void Tvr_GdItemManager::ClearForList() {
  // The goods of the stalls open on this map stay while their stalls do.
  const bool keepStalls = vr_ItemNpcManager != nullptr;
  for (int32_t s = 0; s < FTop; ++s) {
    Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
    if (!item) continue;
    if (keepStalls && item->Kind > Tvr_GroundItem::kStallBase) continue;
    // The role's item states are ended before the slot is freed, because the calls read the item's
    // fields.
    if (vr_Role1) {
      const uint16_t value = static_cast<uint16_t>(item->Value);
      if (item->Kind == Tvr_GroundItem::kPickedUp)
        vr_Role1->EndItemState3(item->ItemId, value, item->Durability, false);
      if (item->Kind == Tvr_GroundItem::kOwnDrop)
        vr_Role1->EndItemState19(item->ItemId, value, item->Durability, false);
    }
    FreeSlot(s);
  }
  ShrinkTop();
}

void Tvr_GdItemManager::ItemGone(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X) {
  // A lying item is tried before a picked-up one, so if both match, the pending pick-up stays.
  // Only when neither exists are the thrown items searched.
  int32_t s = FindItem(ItemId, Value, Tvr_GroundItem::kLying, Durability, Y, X);
  if (s >= 0) return RemoveAt(s);
  s = FindItem(ItemId, Value, Tvr_GroundItem::kPickedUp, Durability, Y, X);
  if (s >= 0) {
    if (vr_Role1) vr_Role1->EndItemState3(ItemId, static_cast<uint16_t>(Value), Durability, false);
    return RemoveAt(s);
  }
  if (ThrownItems) ThrownItems->RemoveMatching(ItemId, static_cast<uint16_t>(Value), X, Y, Durability);
}

// Works like ItemGone but without the search of the thrown items; an unknown item changes nothing.
// Value comes last in this parameter list.
void Tvr_GdItemManager::ItemTaken(uint16_t ItemId, uint8_t Durability, uint16_t Y, uint16_t X, int16_t Value) {
  int32_t s = FindItem(ItemId, Value, Tvr_GroundItem::kLying, Durability, Y, X);
  if (s >= 0) return RemoveAt(s);
  s = FindItem(ItemId, Value, Tvr_GroundItem::kPickedUp, Durability, Y, X);
  if (s < 0) return;
  if (vr_Role1) vr_Role1->EndItemState3(ItemId, static_cast<uint16_t>(Value), Durability, false);
  RemoveAt(s);
}

// Removes the pending item without touching the role's item states, unlike ItemTaken.
void Tvr_GdItemManager::RemovePending(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X) {
  const int32_t s = FindItem(ItemId, Value, Tvr_GroundItem::kPickedUp, Durability, Y, X);
  if (s >= 0) RemoveAt(s);
}

void Tvr_GdItemManager::KeepPending(uint16_t ItemId, int16_t Value, uint8_t Durability, uint16_t Y, uint16_t X) {
  const int32_t s = FindItem(ItemId, Value, Tvr_GroundItem::kPickedUp, Durability, Y, X);
  // The item becomes visible and can be dragged again, in the same slot.
  if (s >= 0) FItems[static_cast<size_t>(s)]->Kind = Tvr_GroundItem::kLying;
}

// Matches without a position, so of several equal drops only the one in the lowest slot goes.
void Tvr_GdItemManager::RemoveOwnDrop(uint16_t ItemId, int16_t Value, uint8_t Durability) {
  for (int32_t s = 0; s < FTop; ++s) {
    const Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
    if (!item || item->Kind != Tvr_GroundItem::kOwnDrop || item->ItemId != ItemId || item->Value != Value ||
        item->Durability != Durability)
      continue;
    FreeSlot(s);
    ShrinkTop();
    return;
  }
}

void Tvr_GdItemManager::RemoveStallGoods() {
  for (int32_t s = 0; s < FTop; ++s) {
    const Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
    if (item && item->Kind > Tvr_GroundItem::kStallBase) FreeSlot(s);
  }
  ShrinkTop();
}

// With an Index, one stall good goes through RemoveAt, which can show the notice; the sweep over
// all of an owner's items frees them silently.
void Tvr_GdItemManager::RemoveByOwner(int32_t Owner, int32_t Index) {
  if (Index != -1) {
    const int32_t s = FindStallItem(Owner, Index);
    if (s >= 0) RemoveAt(s);
    return;
  }
  for (int32_t s = 0; s < FTop; ++s) {
    const Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
    if (item && item->Owner == Owner) FreeSlot(s);
  }
  ShrinkTop();
}

void Tvr_GdItemManager::RemoveAt(int32_t Slot) {
  if (Slot < 0 || Slot >= FTop || !FItems[static_cast<size_t>(Slot)]) return;
  // The notice appears only if the player was dragging this item. The drag ends here, so FreeSlot
  // finds nothing left to end.
  if (EndDragOf(FItems[static_cast<size_t>(Slot)].get()) && vr_NoteForm)
    vr_NoteForm->ShowNotice(GBK("物品已被别人捡走"), 0);
  FreeSlot(Slot);
  ShrinkTop();
}

void Tvr_GdItemManager::MarkPickedUp(Tvr_GroundItem* Item) {
  // SlotOf compares addresses only, so a pointer that is not in the table is turned away before
  // its Kind is read. The Kind test keeps a second call from adding the pick-up to the role twice.
  if (!Item || SlotOf(Item) < 0 || Item->Kind != Tvr_GroundItem::kLying) return;
  Item->Kind = Tvr_GroundItem::kPickedUp;
  if (vr_Role1) vr_Role1->AddPendingPickUp(Item->ItemId, static_cast<uint16_t>(Item->Value), Item->Durability);
}

void Tvr_GdItemManager::VisitStall(int32_t Owner, int32_t GoodNumber) {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // The own stall is not visited; neither the role's fields nor the server hear of it.
  if (own && own->FId == Owner) return;
  if (vr_Role1) {
    vr_Role1->FVisitedStallOwner = Owner;
    vr_Role1->FVisitedStallGood = static_cast<uint8_t>(GoodNumber);
  }
  if (!vr_MsgSender) return;
  std::string text;
  const uint32_t id = static_cast<uint32_t>(Owner);
  // The owner id goes out low byte first, followed by one byte for the good: owner 0x00012345 and
  // good 3 give 45 23 01 00 03.
  for (int shift = 0; shift < 32; shift += 8) text.push_back(static_cast<char>((id >> shift) & 0xFF));
  text.push_back(static_cast<char>(GoodNumber));
  vr_MsgSender->SendStallCommand(kStallVisitSub, text);
}

int32_t Tvr_GdItemManager::FindItem(uint16_t ItemId, int16_t Value, uint8_t Kind, uint8_t Durability, uint16_t Y,
                                    uint16_t X) const {
  for (int32_t s = 0; s < FTop; ++s) {
    const Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
    if (item && Same(*item, ItemId, Value, Kind, Durability, Y, X)) return s;
  }
  return -1;
}

int32_t Tvr_GdItemManager::FindStallItem(int32_t Owner, int32_t GoodNumber) const {
  for (int32_t s = 0; s < FTop; ++s) {
    const Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
    // Inverse of the split in BeginDrag: good 3 is looked up as kind 23.
    if (item && item->Owner == Owner && item->Kind == GoodNumber + Tvr_GroundItem::kStallBase) return s;
  }
  return -1;
}

int32_t Tvr_GdItemManager::SlotOf(const Tvr_GroundItem* Item) const {
  if (!Item) return -1;
  for (int32_t s = 0; s < FTop; ++s)
    if (FItems[static_cast<size_t>(s)].get() == Item) return s;
  return -1;
}

void Tvr_GdItemManager::AddVisibleToDrawList(int32_t VX, int32_t VY) {
  const uint8_t kind = GroundSceneKind();
  int32_t margin = 0;
  if (kind == 0)
    margin = 14;
  else if (IsIndoorKind(kind))
    margin = 18;
  else
    return;
  if (!vr_MapCtrl) return;
  // The sums are made in 64 bits so that a camera value near the int32_t limits cannot overflow.
  // With VX 1000 and margin 14, items with X from 986 to 1813 are queued.
  const int64_t left = int64_t{VX} - margin, top = int64_t{VY} - margin;
  const int64_t right = int64_t{VX} + 800 + margin, bottom = int64_t{VY} + 540 + margin;
  for (int32_t s = 0; s < FTop; ++s) {
    Tvr_GroundItem* item = FItems[static_cast<size_t>(s)].get();
    // A picked-up item is not drawn while its answer is pending, though it still holds its slot.
    if (!item || item->Kind == Tvr_GroundItem::kPickedUp) continue;
    if (item->X < left || item->X >= right || item->Y < top || item->Y >= bottom) continue;
    vr_MapCtrl->AddToDrawList(item, 0, item->X, item->Y, TDrawClass::GroundItem);
  }
}
