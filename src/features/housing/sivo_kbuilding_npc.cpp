/*
 * Stores the furniture of the house rooms in fixed layout slots and keeps the drawer in step with
 * them. A record's index is the object's identity: it is handed to the drawer with the pieces,
 * numbers the click target, and goes to the server plus one. TemplateId 0 marks an empty record,
 * and a separate count per slot has to follow every change. Some methods work on the slot of the
 * own man's map and others on FCurrentSlot, so the two must agree for them to mean the same room.
 * Edits gather in kEditSlot until ApplyArrangement copies them into the current slot.
 */
#include "features/housing/sivo_kbuilding_npc.h"

#include <functional>
#include <string>
#include <utility>

#include "base/file_log.h"
#include "features/economy/trade/player_trade_handle.h"
#include "features/housing/home_handle.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/tolv_game_board_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace sivo_store_detail {

// Rugs, templates 69 to 74, lie flat: the arrangement buffer gives them layer 0, and they take no
// clicks.
bool IsRugTemplate(int32_t T) {
  return T >= 69 && T <= 74;
}

// The own character holds the house's rights: the owner of a house not let,
// or its tenant.
bool SivoOwnIsOccupant() {
  return vr_HomeHandle && vr_HomeHandle->OwnHoldsHouse();
}

// The fields not set here keep their defaults, so a new object has State 0. Cells are cut to 16
// bits.
RPlacedObject NewPlacedObject(uint16_t T, int32_t X, int32_t Y, uint8_t Layer, int32_t Width, int32_t Depth) {
  RPlacedObject o;
  o.TemplateId = T;
  o.CellX = static_cast<uint16_t>(X);
  o.CellY = static_cast<uint16_t>(Y);
  o.Layer = Layer;
  o.Width = Width;
  o.Depth = Depth;
  return o;
}

}  // namespace sivo_store_detail

using namespace sivo_store_detail;

TSIVO_KBuildingNPC::TSIVO_KBuildingNPC() {
  for (size_t i = 0; i < FModules.size(); ++i) FModules[i].FNumber = static_cast<uint16_t>(i);
}

// Map 23007 gives slot 14 and 24007 gives 15. Map 23000 gives slot 0, the same as a map that is no
// house, which is why callers test for s != 0 before they also update the working copy.
int32_t TSIVO_KBuildingNPC::SlotOfMap(int32_t Map) {
  const int32_t group = Map / 1000;
  if (group != 23 && group != 24) return 0;
  const int32_t slot = Map % 100 * 2 + (group == 24 ? 1 : 0);
  // The limit of 120 keeps room layouts clear of kEditSlot and kUndoSlot. Map 23060 would give 120
  // and is refused with -1.
  return slot < static_cast<int32_t>(kMaxPlacements) ? slot : -1;
}

int32_t TSIVO_KBuildingNPC::MapSlot() const {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t map = own ? own->NowMap : 0;
  const int32_t slot = SlotOfMap(map);
  if (slot < 0) WriteErrorLog("house map " + std::to_string(map) + " has no layout slot");
  return slot;
}

RPlacedObject& TSIVO_KBuildingNPC::Record(int32_t S, int32_t I) {
  vd::CheckIndex(S, 0, kSlotCount - 1);
  vd::CheckIndex(I, 0, static_cast<int64_t>(kMaxPlacements) - 1);
  return FSlots[static_cast<size_t>(S)][static_cast<size_t>(I)];
}

const RPlacedObject& TSIVO_KBuildingNPC::Record(int32_t S, int32_t I) const {
  // The const overload borrows the other one for its range checks; nothing is modified through the
  // cast.
  return const_cast<TSIVO_KBuildingNPC*>(this)->Record(S, I);
}

TSIVO_KBuildingNPC::TLayout& TSIVO_KBuildingNPC::Slot(int32_t S) {
  vd::CheckIndex(S, 0, kSlotCount - 1);
  return FSlots[static_cast<size_t>(S)];
}

const TSIVO_KBuildingNPC::TLayout& TSIVO_KBuildingNPC::Slot(int32_t S) const {
  return const_cast<TSIVO_KBuildingNPC*>(this)->Slot(S);
}

int32_t& TSIVO_KBuildingNPC::Count(int32_t S) {
  vd::CheckIndex(S, 0, kSlotCount - 1);
  return FCounts[static_cast<size_t>(S)];
}

// Tells whether a click target of unknown type is one of this class's modules. Obj may point to
// anything, so it is not read, just compared with the bounds of the array.
TSIVO_NPCModule* TSIVO_KBuildingNPC::AsModule(const void* Obj) {
  if (!Obj) return nullptr;
  const auto* p = static_cast<const TSIVO_NPCModule*>(Obj);
  // An address inside the targets' array is one of them.
  const std::less<const void*> before;
  if (before(Obj, FModules.data()) || !before(Obj, FModules.data() + FModules.size())) return nullptr;
  return &FModules[static_cast<size_t>(p - FModules.data())];
}

// ObjectSlot counts from 1, so 1 reads record 0. An empty record gives 0.
int32_t TSIVO_KBuildingNPC::TemplateAt(int32_t ObjectSlot) const {
  vd::CheckIndex(ObjectSlot, 1, static_cast<int64_t>(kMaxPlacements));
  return Record(FCurrentSlot, ObjectSlot - 1).TemplateId;
}

// Returns the index of the record filled, which may be 0, or -1 when the map has no slot or the
// slot is full.
int32_t TSIVO_KBuildingNPC::AddToLayout(uint16_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth,
                                        uint8_t Layer) {
  const int32_t s = MapSlot();
  if (s < 0) return -1;
  TLayout& slot = FSlots[static_cast<size_t>(s)];
  for (size_t i = 0; i < slot.size(); ++i) {
    if (slot[i].TemplateId != 0) continue;
    const RPlacedObject o = NewPlacedObject(T, X, Y, Layer, Width, Depth);
    slot[i] = o;
    ++FCounts[static_cast<size_t>(s)];
    // The working copy gets the object at the same index, so an index means the same object in
    // both. When the map's slot is 0 itself, this would count the object twice.
    if (s != 0) {
      FSlots[0][i] = o;
      ++FCounts[0];
    }
    return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TSIVO_KBuildingNPC::AddToEditBuffer(uint16_t T, int32_t X, int32_t Y, int32_t Width, int32_t Depth) {
  TLayout& slot = FSlots[kEditSlot];
  for (size_t i = 0; i < slot.size(); ++i) {
    if (slot[i].TemplateId != 0) continue;
    slot[i] = NewPlacedObject(T, X, Y, IsRugTemplate(T) ? 0 : 1, Width, Depth);
    ++FCounts[kEditSlot];
    return static_cast<int32_t>(i);
  }
  return -1;
}

// Undoes what placing the piece used up: the stall count for templates 17..20 or 21..24, and the
// piece taken from its category's stock.
void TSIVO_KBuildingNPC::RemoveFromEditBuffer(int32_t I) {
  RPlacedObject& o = Record(kEditSlot, I);
  // The template is read first because the record is emptied further down.
  const int32_t t = o.TemplateId;
  if (TSIVO_KDraw* draw = vr_SivoKDraw) {
    if (t >= 17 && t <= 20) --draw->FPurchaseStalls;
    if (t >= 21 && t <= 24) --draw->FSellingStalls;
    draw->ReturnToStock(TSIVO_KDraw::CategoryBaseOf(t));
  }
  if (t != 0) {
    // Clearing the template is enough to free the record; the other fields stay until it is filled
    // again.
    o.TemplateId = 0;
    --FCounts[kEditSlot];
  }
}

void TSIVO_KBuildingNPC::PlaceTemplate(int32_t T, int32_t X, int32_t Y) {
  TSIVO_KDraw* draw = vr_SivoKDraw;
  if (!draw) return;
  // The drawer places whichever template is selected. The selection is changed when it differs and
  // is not put back afterwards.
  if (T != draw->FTemplateId) draw->SelectTemplate(T);
  draw->PlaceIntoLayout(X, Y);
}

void TSIVO_KBuildingNPC::PlaceInEditBuffer(int32_t T, int32_t X, int32_t Y) {
  TSIVO_KDraw* draw = vr_SivoKDraw;
  if (!draw) return;
  if (T != draw->FTemplateId) draw->SelectTemplate(T);
  // TryPlace applies the placing rules, so the piece can be refused; this method does not report
  // it.
  draw->TryPlace(X, Y);
}

namespace sivo_store_detail {

// The drawer's lists rebuilt from the objects of Slot (none for no slot),
// the walk grid left all free; the number of objects.
int32_t ShowSlotPieces(const TSIVO_KBuildingNPC::TLayout* Slot) {
  TSIVO_KDraw* draw = vr_SivoKDraw;
  if (draw) {
    // Lists and grid are emptied even when Slot is null, so a refused map shows no furniture from
    // the room before.
    draw->ClearLists();
    draw->FBlocks.SetAllCells(false);
  }
  int32_t count = 0;
  if (!Slot) return count;
  for (size_t i = 0; i < Slot->size(); ++i) {
    const RPlacedObject& o = (*Slot)[i];
    if (o.TemplateId == 0) continue;
    if (draw) {
      if (o.TemplateId != draw->FTemplateId) draw->SelectTemplate(o.TemplateId);
      // The record index goes along with the pieces, so that the drawer can tell which object each
      // belongs to.
      draw->AddTemplatePieces(o.CellX, o.CellY, static_cast<int32_t>(i));
    }
    ++count;
  }
  return count;
}

}  // namespace sivo_store_detail

void TSIVO_KBuildingNPC::LoadMapLayout() {
  const int32_t s = MapSlot();
  const int32_t count = ShowSlotPieces(s >= 0 ? &FSlots[static_cast<size_t>(s)] : nullptr);
  // A refused map has no count to store, and by now the drawer has already been emptied.
  if (s < 0) return;
  // The working copy counts as the room's own.
  FCounts[static_cast<size_t>(s)] = count;
  if (s != 0) FCounts[0] = count;
  // ShowSlotPieces left every cell free, so the blocked cells are worked out again once the pieces
  // are listed.
  if (vr_SivoKDraw) vr_SivoKDraw->RebuildBlockMap();
}

void TSIVO_KBuildingNPC::ShowEditBuffer() {
  FCounts[kEditSlot] = ShowSlotPieces(&FSlots[kEditSlot]);
  if (vr_SivoKDraw) vr_SivoKDraw->RebuildEditBlockMap();
}

// Empties both the map's slot and the working copy. For a refused map (-1) just slot 0 is cleared;
// when the map's slot is 0, the second pass repeats the first harmlessly.
void TSIVO_KBuildingNPC::ClearMapLayout() {
  if (TSIVO_KDraw* draw = vr_SivoKDraw) {
    draw->ClearLists();
    draw->FBlocks.SetAllCells(false);
  }
  const int32_t s = MapSlot();
  for (int32_t slot : {s, 0}) {
    if (slot < 0) continue;
    for (RPlacedObject& o : FSlots[static_cast<size_t>(slot)]) o.TemplateId = 0;
    FCounts[static_cast<size_t>(slot)] = 0;
  }
}

void TSIVO_KBuildingNPC::SyncMapCount() {
  const int32_t s = MapSlot();
  if (s >= 0) FCounts[static_cast<size_t>(s)] = FCounts[0];
}

// Call it again after the current slot changes, because the flags are not updated by the methods
// that add or remove objects. Empty records and rugs are not clickable.
void TSIVO_KBuildingNPC::UpdateModuleFlags() {
  const TLayout& slot = Slot(FCurrentSlot);
  for (size_t i = 0; i < slot.size(); ++i) {
    const int32_t t = slot[i].TemplateId;
    FModules[i].FNumber = static_cast<uint16_t>(i);
    FModules[i].FClickable = t != 0 && !IsRugTemplate(t) ? 1 : 0;
  }
}

// Objects in records 0, 3 and 7 become entries 0, 1 and 2; the record indexes are not kept. The
// list is as long as a layout, so it cannot overflow.
void TSIVO_KBuildingNPC::SnapshotLayout() {
  FRestoreCount = 0;
  for (const RPlacedObject& o : Slot(FCurrentSlot))
    if (o.TemplateId != 0) FRestore[static_cast<size_t>(FRestoreCount++)] = TPlacement{o.TemplateId, o.CellX, o.CellY};
}

// Objects keep their index, gaps included, and the count is taken afresh from the records copied.
void TSIVO_KBuildingNPC::ApplyArrangement() {
  TLayout& slot = Slot(FCurrentSlot);
  int32_t& count = Count(FCurrentSlot);
  slot.fill(RPlacedObject{});
  count = 0;
  const TLayout& buffer = FSlots[kEditSlot];
  for (size_t i = 0; i < buffer.size(); ++i) {
    if (buffer[i].TemplateId == 0) continue;
    // The whole record, so that the room's grid holds until the server sends
    // the room's layout again.
    slot[i] = buffer[i];
    ++count;
  }
}

// Replaces the drawer's owned counts with the number of pieces in the current slot. Each template
// from 1 to 77 is counted under the category whose first id is its base.
void TSIVO_KBuildingNPC::RecountCategories() {
  TSIVO_KDraw* draw = vr_SivoKDraw;
  if (!draw) return;
  for (RFurnitureCategory& c : draw->FCategories) c.Owned = 0;
  for (const RPlacedObject& o : Slot(FCurrentSlot)) {
    if (o.TemplateId < 1 || o.TemplateId > 77) continue;
    const uint16_t base = TSIVO_KDraw::CategoryBaseOf(o.TemplateId);
    for (RFurnitureCategory& c : draw->FCategories)
      if (c.FirstId == base) ++c.Owned;
  }
}

// Places the objects one at a time instead of copying the slot, so stock and placing rules apply.
// A refused piece is left out, and later ones can then land at a lower index than in the room.
void TSIVO_KBuildingNPC::CopyLayoutToBuffer() {
  FSlots[kEditSlot].fill(RPlacedObject{});
  FCounts[kEditSlot] = 0;
  const int32_t s = MapSlot();
  if (s >= 0)
    for (const RPlacedObject& o : FSlots[static_cast<size_t>(s)])
      if (o.TemplateId != 0 && o.CellX < 256 && o.CellY < 256) PlaceInEditBuffer(o.TemplateId, o.CellX, o.CellY);
  ShowEditBuffer();
}

void TSIVO_KBuildingNPC::BackupEditLayout() {
  FSlots[kUndoSlot] = FSlots[kEditSlot];
  FCounts[kUndoSlot] = FCounts[kEditSlot];
}

// A second swap brings back the first state, so undo also works as redo. The drawer's lists are
// not touched here; ShowEditBuffer rebuilds them.
void TSIVO_KBuildingNPC::SwapEditAndBackup() {
  std::swap(FSlots[kEditSlot], FSlots[kUndoSlot]);
  std::swap(FCounts[kEditSlot], FCounts[kUndoSlot]);
}

// What a click does depends on the template's range and, for some, on whether the own character is
// the occupant. An empty record or a template from 33 to 76 does nothing.
void TSIVO_KBuildingNPC::UseObject(const TSIVO_NPCModule& Target) {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t ownId = own ? own->FId : 0;
  if (ownId >= 71 && ownId <= 400) return;
  if (vr_PlayerTradeHandle && ownId > 1900) return;
  // The number is checked here because Record would throw for one outside the layout.
  if (Target.FNumber >= kMaxPlacements || !vr_MsgSender) return;
  const int32_t t = Record(FCurrentSlot, Target.FNumber).TemplateId;
  const bool occupant = SivoOwnIsOccupant();
  Tvr_MsgSender& send = *vr_MsgSender;
  if (t >= 1 && t <= 16) {
    // The command counts objects from 1, so record 0 is sent as 1.
    send.SendHomeCommand(5, Target.FNumber + 1);
  } else if (t >= 17 && t <= 20) {
    send.SendCmd158_16();
  } else if (t >= 21 && t <= 24) {
    send.SendCmd158_20();
    if (occupant && vr_HomeHandle) vr_HomeHandle->FInputMode = 5;
  } else if (t >= 25 && t <= 32) {
    // A visitor's click is sent at once, while the occupant is first asked whether to rest.
    if (!occupant) {
      send.SendCmd158_34();
    } else if (vr_ConfirmForm) {
      vr_ConfirmForm->Confirm(0, platform::Utf8ToGbk("是否要休息？"), [](bool OK, int32_t) {
        // The sender is looked up again, as it may be gone by the time the question is answered.
        if (OK && vr_MsgSender) vr_MsgSender->SendCmd158_35();
      });
    }
  } else if (t == 77) {
    if (!occupant) {
      send.SendCmd158_33();
      return;
    }
    OpenGameBoard();
  }
}

void TSIVO_KBuildingNPC::ObjectMenu(const TSIVO_NPCModule& Target) {
  // The menu opens for the occupant alone. A number below 120 fits the uint8_t passed on.
  if (SivoOwnIsOccupant() && vr_HomeHandle && Target.FNumber < kMaxPlacements)
    vr_HomeHandle->ClickFurniture(static_cast<uint8_t>(Target.FNumber));
}
