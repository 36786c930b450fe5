/*
 * Keeps the remains lying on the map and lets the player pick them up by dragging them onto their
 * own man. QueueVisible puts those in view on the map's draw list, and Draw notes the one under
 * the mouse. A drag runs from BeginDrag through EndDrag to DropOn, which sends the request and
 * marks the remains pending until RemoveBody or PickRefused settles it. The table owns the objects
 * while the cursor holds a bare pointer, so that pointer is cleared before a remains is freed.
 * FCount and FHighWater must follow every change of a slot, because AddBody compares them to
 * detect holes.
 */
#include "world/people/body_manager.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/dx_sur_item_db.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

Tvr_BodyManager* vr_BodyManager = nullptr;

namespace body_manager_detail {

bool RemainsIndoorKind(uint8_t Kind) {
  return Kind == 1 || Kind == 6 || Kind == 8;
}

uint8_t RemainsSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

void RemainsNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace body_manager_detail

using namespace body_manager_detail;

// -- One remains ----------------------------------------------------------------------

void Tvr_Body::Init(int32_t OwnerId, uint16_t Item, uint16_t AtX, uint16_t AtY, uint16_t ItemValue) {
  Owner = OwnerId;
  ItemId = Item;
  X = AtX;
  Y = AtY;
  Value = ItemValue;
  // The owner is looked up only now. If that player is not known at this moment, the general
  // caption stays even when the player appears later.
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(OwnerId) : nullptr;
  if (player)
    Name = player->GetName() + GBK("的遗物");
  else if (OwnerId != 0)
    Name = GBK("某人的遗物");
  else
    Name = GBK("无名遗物");
}

void Tvr_Body::BeginDrag() {
  if (Pending) return;
  Held = 1;
  if (vr_Cursor) {
    vr_Cursor->SetDragging(1);
    vr_Cursor->HeldMapItem = this;
    vr_Cursor->DragIcon = 1;
  }
  if (vr_DXSurItemDB) vr_DXSurItemDB->PutIconOnDragSurface(kPictureItem);
}

void Tvr_Body::EndDrag(const void* Target) {
  Held = 0;
  if (vr_Cursor && vr_Cursor->HeldMapItem == this) {
    vr_Cursor->SetDragging(0);
    vr_Cursor->HeldMapItem = nullptr;
  }
  // Dropping comes last, when the cursor has already let go, so the remains can become pending
  // without still being dragged.
  DropOn(Target);
}

void Tvr_Body::DropOn(const void* Target) {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // Only the own man's address counts as a target. Dropped anywhere else, the remains stay where
  // they were and no request is sent.
  if (!own || Target != own) return;
  if (vr_MsgSender) vr_MsgSender->SendPickUpItem(TGroundEntry{TItemTriple{ItemId, Value, 0}, X, Y});
  if (vr_BodyManager) vr_BodyManager->MarkPending(this);
}

void Tvr_Body::Draw(int32_t CameraX, int32_t CameraY) {
  // With the floating option the map draws the remains after everything
  // else; they are drawn then like any other time.
  if (Held || Pending) return;
  if (!vr_DXSurItemDB) return;
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  // The map position lies 18 pixels right of and below the picture's top left corner.
  const int32_t sx = X - 18 - CameraX, sy = Y - 18 - CameraY;
  // The picture calls answer whether the mouse misses the visible pixels.
  const bool missed = RemainsIndoorKind(RemainsSceneKind())
                          ? vr_DXSurItemDB->DrawGroundPicture(mouseX, mouseY, sx, sy, kPictureItem)
                          : vr_DXSurItemDB->DrawGroundPictureSmall(mouseX, mouseY, sx, sy, kPictureItem);
  if (!missed && MenuHandler) MenuHandler->FHoverObject = this;
}

void Tvr_Body::DrawCaption(int32_t CameraX, int32_t CameraY) {
  if (!vr_Chinese || !BackBuffer.Pixels) return;
  // Centres the caption: a GBK character has two bytes and is 16 pixels wide, so half the width is
  // 4 pixels per byte. A name of 10 bytes starts 40 pixels left of X.
  const int32_t x = X - CameraX - 4 * static_cast<int32_t>(Name.size());
  vr_Chinese->DrawText16(x, Y - CameraY - 8, 0, 0x07E0, 0, 180, 18, Name, BackBuffer, true);
}

// -- The table ----------------------------------------------------------------------------

Tvr_BodyManager::Tvr_BodyManager() = default;
Tvr_BodyManager::~Tvr_BodyManager() {
  if (!vr_Cursor) return;
  for (int32_t s = 0; s < FHighWater; ++s)
    if (FBodies[static_cast<size_t>(s)] && vr_Cursor->HeldMapItem == FBodies[static_cast<size_t>(s)].get())
      vr_Cursor->HeldMapItem = nullptr;
}

Tvr_Body* Tvr_BodyManager::BodyAt(int32_t Slot) const {
  if (Slot < 0 || Slot >= kSlots) return nullptr;
  return FBodies[static_cast<size_t>(Slot)].get();
}

Tvr_Body* Tvr_BodyManager::AddBody(int32_t Owner, uint16_t ItemId, uint16_t X, uint16_t Y, uint16_t Value) {
  int32_t slot = -1;
  // Equal counts mean there is no hole below the high-water mark, so the search can be skipped.
  // With 5 slots reached and 4 in use there is one hole, and the loop finds it.
  if (FHighWater == FCount) {
    if (FHighWater >= kSlots) throw vd::RangeError("remains table full");
    slot = FHighWater++;
  } else {
    for (int32_t s = 0; s < FHighWater && slot < 0; ++s)
      if (!FBodies[static_cast<size_t>(s)]) slot = s;
    if (slot < 0) throw vd::RangeError("remains table full");
  }
  auto body = std::make_unique<Tvr_Body>();
  body->Init(Owner, ItemId, X, Y, Value);
  FBodies[static_cast<size_t>(slot)] = std::move(body);
  ++FCount;
  return FBodies[static_cast<size_t>(slot)].get();
}

void Tvr_BodyManager::RemoveAt(int32_t Slot) {
  if (Slot < 0 || Slot >= FHighWater || !FBodies[static_cast<size_t>(Slot)]) return;
  Tvr_Body* body = FBodies[static_cast<size_t>(Slot)].get();
  if (vr_Cursor && vr_Cursor->Holding && vr_Cursor->HeldMapItem == body) {
    vr_Cursor->SetDragging(0);
    vr_Cursor->HeldMapItem = nullptr;
    RemainsNotice(GBK("物品已被别人捡走"));
  } else if (vr_Cursor && vr_Cursor->HeldMapItem == body) {
    vr_Cursor->HeldMapItem = nullptr;
  }
  FBodies[static_cast<size_t>(Slot)].reset();
  --FCount;
  // Removing the topmost remains also gives up the holes directly below it. With slots 0, 1 and 3
  // in use, removing 3 lowers the mark from 4 to 2, which equals the count again.
  if (Slot + 1 == FHighWater)
    while (FHighWater > 0 && !FBodies[static_cast<size_t>(FHighWater - 1)]) --FHighWater;
}

void Tvr_BodyManager::RemoveBody(uint16_t ItemId, uint16_t Value, uint16_t X, uint16_t Y) {
  int32_t s = FindBody(ItemId, Value, 0, X, Y);
  if (s < 0) s = FindBody(ItemId, Value, 1, X, Y);
  if (s >= 0) RemoveAt(s);
}

int32_t Tvr_BodyManager::FindBody(uint16_t ItemId, uint16_t Value, uint8_t Pending, uint16_t X, uint16_t Y) const {
  for (int32_t s = 0; s < FHighWater; ++s) {
    const Tvr_Body* b = FBodies[static_cast<size_t>(s)].get();
    if (b && b->ItemId == ItemId && b->Value == Value && b->Pending == Pending && b->X == X && b->Y == Y) return s;
  }
  return -1;
}

int32_t Tvr_BodyManager::IndexOfBody(const Tvr_Body* Body) const {
  // Empty slots hold null, so without this test a null Body would match the first hole.
  if (!Body) return -1;
  for (int32_t s = 0; s < FHighWater; ++s)
    if (FBodies[static_cast<size_t>(s)].get() == Body) return s;
  return -1;
}

void Tvr_BodyManager::MarkPending(Tvr_Body* Body) {
  // The address is looked up in the table before Body is read, so a null pointer or one not in the
  // table is left alone.
  if (IndexOfBody(Body) >= 0 && !Body->Pending) Body->Pending = 1;
}

void Tvr_BodyManager::PickRefused(uint16_t ItemId, uint16_t Value) {
  for (int32_t s = 0; s < FHighWater; ++s) {
    Tvr_Body* b = FBodies[static_cast<size_t>(s)].get();
    if (!b || b->ItemId != ItemId || b->Value != Value) continue;
    b->Pending = 0;
    const Tvr_Man* own = Tvr_Role::OwnMan();
    // The message gives no reason, so it is inferred from the owner: one's own remains can only
    // have been too heavy, another's were not allowed.
    RemainsNotice(own && own->FId == b->Owner ? GBK("负重不足无法捡取") : GBK("你无权捡取此遗物"));
    return;
  }
}

void Tvr_BodyManager::Clear() {
  for (int32_t s = 0; s < FHighWater; ++s) {
    Tvr_Body* b = FBodies[static_cast<size_t>(s)].get();
    if (b && vr_Cursor && vr_Cursor->HeldMapItem == b) {
      vr_Cursor->SetDragging(0);
      vr_Cursor->HeldMapItem = nullptr;
    }
    FBodies[static_cast<size_t>(s)].reset();
  }
  FCount = 0;
  FHighWater = 0;
}

void Tvr_BodyManager::QueueVisible(int32_t CX, int32_t CY) {
  if (!vr_MapCtrl) return;
  const bool indoor = RemainsIndoorKind(RemainsSceneKind());
  // The bounds are computed in 64 bits so that a camera near the integer limits cannot overflow.
  // The kinds with the larger picture get wider margins; for the others, a camera at 1000 takes X
  // from 961 up to but not including 1839.
  const int64_t left = int64_t{CX} - (indoor ? 53 : 39), top = int64_t{CY} - (indoor ? 20 : 15);
  const int64_t right = int64_t{CX} + (indoor ? 853 : 839), bottom = int64_t{CY} + (indoor ? 560 : 555);
  for (int32_t s = 0; s < FHighWater; ++s) {
    Tvr_Body* b = FBodies[static_cast<size_t>(s)].get();
    if (!b || b->Pending) continue;
    if (b->X < left || b->X >= right || b->Y < top || b->Y >= bottom) continue;
    vr_MapCtrl->AddToDrawList(b, 0, b->X, b->Y, TDrawClass::Body);
  }
}
