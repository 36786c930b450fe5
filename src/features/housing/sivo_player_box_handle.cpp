/*
 * Keeps the client's copy of what an opened storage piece holds and turns the player's storing and
 * taking into requests. Opening a piece builds the visit, then its window, and then asks for the
 * contents, which FillContents later puts into the slots. Storing and taking change the local
 * slots at once, before the server has answered. The bookcase builds on the cabinet's slots and
 * requests and adds a separate list of manuals from the bag. Each of the two has its own global
 * visit and window, which are created, replaced and closed together.
 */
#include "features/housing/sivo_player_box_handle.h"

#include "app/stage_ctrl.h"
#include "features/economy/jobs/visit_form.h"
#include "features/economy/storage/sivo_player_box_item_form.h"
#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "world/own/role.h"

namespace player_box_detail {

// The cabinet and the bookcase send the same order numbers, and no kind goes with them: the
// furniture number is what names the piece.
constexpr int32_t kAskContents = 6;
constexpr int32_t kStoreOrder = 7;
constexpr int32_t kTakeOrder = 8;
constexpr int32_t kReleaseOrder = 14;

// Read anew for each request and not stored in the visit, so the slot must stay the same from
// opening to release. It is 0 without a stage control.
int32_t FurnitureNo() {
  return vr_StageCtrl ? vr_StageCtrl->FFurnitureSlot : 0;
}

// A visit that a new one replaces: its window goes first, then the visit.
template <class Visit, class Form>
void DropStorageVisit(Visit*& Global, Form*& Window) {
  // Both pointers come in by reference, so the globals themselves are cleared. No release order is
  // sent here; that is done by Close.
  CloseVisitForm(Window);
  delete Global;
  Global = nullptr;
}

}  // namespace player_box_detail

using namespace player_box_detail;

// The ranges are inclusive and leave gaps: 57000 and 57700 are not manuals.
bool SIVO_PlayerBoxHandle::IsManual(uint16_t ItemId) {
  const auto in = [ItemId](uint16_t Low, uint16_t High) { return ItemId >= Low && ItemId <= High; };
  return in(33553, 33557) || in(33624, 33635) || in(56001, 56999) || in(57001, 57699) || in(57701, 57999);
}

// Column 2, row 3 is entry 2 * 8 + 3 = 19. Both indexes are checked separately because a wrong row
// could still give a valid entry: column 0, row 9 would land on column 1, row 1.
StoredItem& SIVO_PlayerBoxHandle::SlotAt(int32_t Column, int32_t Row) {
  vd::CheckIndex(Column, 0, kColumns - 1);
  vd::CheckIndex(Row, 0, kRows - 1);
  return FSlots[static_cast<size_t>(Column * kRows + Row)];
}

const StoredItem& SIVO_PlayerBoxHandle::SlotAt(int32_t Column, int32_t Row) const {
  return const_cast<SIVO_PlayerBoxHandle*>(this)->SlotAt(Column, Row);
}

void SIVO_PlayerBoxHandle::Reset() {
  FSlots.fill(StoredItem{});
  FCount = 0;
}

// The visit must exist before the contents are asked for, since the answer is written into it, and
// the bag ranges are set before the window is shown.
void SIVO_PlayerBoxHandle::Create() {
  DropStorageVisit(vr_PlayerBoxHandle, vr_PlayerBoxItemForm);
  vr_PlayerBoxHandle = new SIVO_PlayerBoxHandle();
  vr_PlayerBoxHandle->Reset();
  vr_PlayerBoxItemForm = new SIVO_PlayerBoxItemForm();
  vr_PlayerBoxItemForm->UpdateBagRanges();
  ShowVisitForm(vr_PlayerBoxItemForm, false);
  if (vr_MsgSender) vr_MsgSender->SendHomeCommand(kAskContents, FurnitureNo());
}

// The release order goes out last, after the window and the visit are gone.
void SIVO_PlayerBoxHandle::Close() {
  CloseVisitForm(vr_PlayerBoxItemForm);
  delete vr_PlayerBoxHandle;
  vr_PlayerBoxHandle = nullptr;
  if (vr_MsgSender) vr_MsgSender->SendCmd157_v4(kReleaseOrder, FurnitureNo());
}

void SIVO_PlayerBoxHandle::FillContents(const std::vector<StoredItem>& Items) {
  // The message holds the whole contents: a second one replaces the first
  // rather than adding its items to the count and leaving stale slots behind.
  // The bookcase's bag manuals are the bag's, not the contents: they stay.
  SIVO_PlayerBoxHandle::Reset();
  // Row by row, five to a row; a 41st item has no slot.
  for (size_t i = 0; i < Items.size() && i < static_cast<size_t>(kSlots); ++i) {
    // Item 7 goes to column 2, row 1. Filling runs across the rows although the array is held by
    // columns, hence the split into remainder and quotient.
    const auto k = static_cast<int32_t>(i);
    SlotAt(k % kColumns, k / kColumns) = StoredItem{Items[i].ItemId, Items[i].Value, Items[i].ItemByte, 0};
    ++FCount;
  }
}

// ItemId must not be 0, as that marks an empty slot. The scan takes the first gap, so a slot freed
// by TakeItem is filled again before later ones. When no slot is free, nothing is sent.
void SIVO_PlayerBoxHandle::StoreItem(uint16_t ItemId, uint16_t Value, uint8_t ItemByte) {
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t col = 0; col < kColumns; ++col) {
      StoredItem& slot = SlotAt(col, row);
      if (slot.ItemId != 0) continue;
      slot = StoredItem{ItemId, Value, ItemByte, 0};
      ++FCount;
      // The bag entry stays as it is: the server's answer moves the item.
      if (vr_MsgSender) vr_MsgSender->SendCmd157_v3(kStoreOrder, FurnitureNo(), ItemId, Value, ItemByte);
      return;
    }
}

void SIVO_PlayerBoxHandle::TakeItem(int32_t Column, int32_t Row) {
  StoredItem& slot = SlotAt(Column, Row);
  if (slot.ItemId == 0) return;
  // The request has to be built before the id is cleared below. Clearing the id alone is enough to
  // empty the slot, since emptiness is judged by ItemId and StoreItem overwrites the rest.
  if (vr_MsgSender) vr_MsgSender->SendCmd157_v3(kTakeOrder, FurnitureNo(), slot.ItemId, slot.Value, slot.ItemByte);
  // The count goes down with the server's confirmation.
  slot.ItemId = 0;
}

// -- The bookcase ---------------------------------------------------------------------------

StoredItem& SIVO_PlayerBookHandle::ManualAt(int32_t Column, int32_t Row) {
  vd::CheckIndex(Column, 0, kManualColumns - 1);
  vd::CheckIndex(Row, 0, kManualRows - 1);
  return FBagManuals[static_cast<size_t>(Column * kManualRows + Row)];
}

void SIVO_PlayerBookHandle::Reset() {
  SIVO_PlayerBoxHandle::Reset();
  FBagManuals.fill(StoredItem{});
}

void SIVO_PlayerBookHandle::AddBagManual(uint16_t ItemId, uint16_t Value, uint8_t State, uint8_t ItemByte) {
  for (int32_t row = 0; row < kManualRows; ++row)
    for (int32_t col = 0; col < kManualColumns; ++col) {
      StoredItem& slot = ManualAt(col, row);
      if (slot.ItemId != 0) continue;
      // StoredItem takes the item byte before the state, the reverse of this method's parameters.
      // FCount stays as it is, because it counts the furniture's contents and not the bag's
      // manuals.
      slot = StoredItem{ItemId, Value, ItemByte, State};
      return;
    }
}

void SIVO_PlayerBookHandle::Create() {
  DropStorageVisit(vr_PlayerBookHandle, vr_PlayerBookItemForm);
  auto* visit = new SIVO_PlayerBookHandle();
  vr_PlayerBookHandle = visit;
  visit->Reset();
  if (vr_Role1) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
    // The used length is capped by the size of the entry array. Manuals found after the sixth are
    // passed over by AddBagManual.
    for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
      const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
      if (e.ItemId != 0 && IsManual(e.ItemId)) visit->AddBagManual(e.ItemId, e.Value, e.State, e.Durability);
    }
  }
  vr_PlayerBookItemForm = new SIVO_PlayerBookItemForm();
  ShowVisitForm(vr_PlayerBookItemForm, false);
  if (vr_MsgSender) vr_MsgSender->SendHomeCommand(kAskContents, FurnitureNo());
}

// Close is static and not virtual, so the bookcase has to be closed through this class; the base
// version would act on the cabinet's visit.
void SIVO_PlayerBookHandle::Close() {
  CloseVisitForm(vr_PlayerBookItemForm);
  delete vr_PlayerBookHandle;
  vr_PlayerBookHandle = nullptr;
  if (vr_MsgSender) vr_MsgSender->SendCmd157_v4(kReleaseOrder, FurnitureNo());
}

// -- Opening --------------------------------------------------------------------------------

void OpenStorageFurniture(int32_t Kind) {
  // The two ranges of kinds do not overlap, so at most one visit is created. The furniture slot
  // must already be set, because Create sends it with its request.
  if (SIVO_PlayerBoxHandle::IsCabinetKind(Kind)) SIVO_PlayerBoxHandle::Create();
  if (SIVO_PlayerBoxHandle::IsBookcaseKind(Kind)) SIVO_PlayerBookHandle::Create();
}
