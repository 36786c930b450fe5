// The furniture arrangement editor of the house interior: the placing rules
// (floor, collisions, stairs, stalls), placing, deleting, moving, the stock
// of pieces, undo and saving.
#include <algorithm>
#include <array>
#include <string>

#include "base/file_log.h"
#include "features/housing/home_handle.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace sivo_editor_detail {

// Takes UTF-8 text and converts it to GBK for the form; without a form the notice is dropped.
void SivoEditorNotice(const char* Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(platform::Utf8ToGbk(Text), 0);
}

bool SivoOnHouseMap() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t group = own ? own->NowMap / 1000 : 0;
  return group == 23 || group == 24;
}

// Gives 0 without an own man. That is even, so callers treat it as an upper floor: no stairs test,
// and stalls are refused.
int32_t SivoOwnMap() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own ? own->NowMap : 0;
}

struct TSivoStairs {
  uint8_t FirstType, LastType;
  int32_t Left, Top, Right, Bottom;  // inclusive cells
};

// House types outside these rows, including the 0 used when there is no home handle, have no
// stairs to keep clear.
constexpr TSivoStairs kSivoStairs[] = {
    {1, 2, 17, 24, 18, 25},
    {7, 8, 22, 18, 23, 19},
    {12, 13, 18, 26, 20, 29},
    {17, 18, 24, 19, 27, 21},
};

// All bounds are inclusive, so sharing one row or column of cells is an overlap: columns 1 to 3
// meet 3 to 5 but not 4 to 6.
bool SivoOverlaps(int32_t L1, int32_t T1, int32_t R1, int32_t B1, int32_t L2, int32_t T2, int32_t R2, int32_t B2) {
  return L1 <= R2 && L2 <= R1 && T1 <= B2 && T2 <= B1;
}

// An object's cell is the right and bottom end of its footprint. With CellX = 10 and Width = 3 it
// covers columns 8, 9 and 10.
bool SivoHolds(const RPlacedObject& O, int32_t X, int32_t Y) {
  return X > O.CellX - O.Width && X <= O.CellX && Y > O.CellY - O.Depth && Y <= O.CellY;
}

}  // namespace sivo_editor_detail

using namespace sivo_editor_detail;

void TSIVO_KDraw::RequestArrangement(int32_t FurnitureNumber) {
  if (!SivoOnHouseMap()) {
    SivoEditorNotice("需在家中才能布置");
    return;
  }
  if (FurnitureNumber < 23 && vr_MsgSender) vr_MsgSender->SendHouseArrange(1);
}

// Steps on from FVariant, not from the current template id, and wraps at the category's end: in
// category 73 with two variants, variant 1 goes back to 0 and template 73. With no category
// selected nothing changes.
void TSIVO_KDraw::NextVariant() {
  for (const RFurnitureCategory& c : FCategories) {
    if (c.FirstId != FCategoryFirst || FCategoryFirst == 0) continue;
    if (c.Variants == 0) return;
    FVariant = static_cast<uint8_t>((FVariant + 1) % c.Variants);
    SelectTemplate(c.FirstId + FVariant);
    return;
  }
}

// More than a test: for a template of kind 2 or 3 it first moves on to the next variant, which
// stays selected even when the placing is then refused. It compares rectangles and does not read
// FBlocks, so it works without a grid rebuild.
bool TSIVO_KDraw::CanPlaceAt(int32_t X, int32_t Y) {
  const int32_t left = X - FTemplate.Width + 1, top = Y - FTemplate.Depth + 1;
  if (FTemplate.Kind == 2 || FTemplate.Kind == 3) {
    NextVariant();
    if (FTemplate.Kind == 2 || FTemplate.Kind == 3) return false;
  }
  if (left < FFloorLeft || X > FFloorRight || top < FFloorTop || Y > FFloorBottom) return false;
  if (CollidesAt(X, Y, FTemplate.Kind)) return false;
  const int32_t map = SivoOwnMap();
  if (map % 2 == 1) {
    const uint8_t type = vr_HomeHandle ? vr_HomeHandle->FHouseType : 0;
    for (const TSivoStairs& s : kSivoStairs)
      if (type >= s.FirstType && type <= s.LastType && SivoOverlaps(left, top, X, Y, s.Left, s.Top, s.Right, s.Bottom))
        return false;
  }
  return true;
}

// Compares the current template's footprint, ending at (X, Y), with the arrangement buffer only;
// the floor bounds and stairs are left to CanPlaceAt.
bool TSIVO_KDraw::CollidesAt(int32_t X, int32_t Y, uint8_t Kind) const {
  if (!vr_SivoBuildingNpc) return false;
  const int32_t left = X - FTemplate.Width + 1, top = Y - FTemplate.Depth + 1;
  for (const RPlacedObject& o : vr_SivoBuildingNpc->Slot(TSIVO_KBuildingNPC::kEditSlot)) {
    if (o.TemplateId == 0) continue;
    // Rugs lie under furniture: each collides only with its own layer.
    if (Kind == 7 ? o.Layer != 0 : o.Layer == 0) continue;
    if (SivoOverlaps(left, top, X, Y, o.CellX - o.Width + 1, o.CellY - o.Depth + 1, o.CellX, o.CellY)) return true;
  }
  return false;
}

// The order matters: position and free room are checked first, then the stall limit, and only then
// is a piece taken from the stock, so a refusal costs nothing.
void TSIVO_KDraw::TryPlace(int32_t X, int32_t Y) {
  if (X < 0 || X > 299 || Y < 0 || Y > 299 || FTemplateId == 0 || !vr_SivoBuildingNpc) return;
  if (!CanPlaceAt(X, Y)) return;
  // Read after CanPlaceAt, which may have switched to another variant.
  const int32_t t = FTemplateId;
  TSIVO_KBuildingNPC& store = *vr_SivoBuildingNpc;
  // A full arrangement holds no more pieces: nothing is taken or counted.
  bool room = false;
  for (const RPlacedObject& o : store.Slot(TSIVO_KBuildingNPC::kEditSlot)) room = room || o.TemplateId == 0;
  if (!room) return;
  const bool firstFloor = SivoOwnMap() % 2 == 1;
  if (t >= 17 && t <= 20) {
    if (!firstFloor) return SivoEditorNotice("二楼不能布置收购摊");
    if (FPurchaseStalls >= 1) return SivoEditorNotice("一楼收购摊只能布置一个");
    ++FPurchaseStalls;
  } else if (t >= 21 && t <= 24) {
    if (!firstFloor) return SivoEditorNotice("二楼不能布置贩卖摊");
    if (FSellingStalls >= 1) return SivoEditorNotice("一楼贩卖摊只能布置一个");
    ++FSellingStalls;
  }
  // The stall was counted above, before the stock was asked, so an empty stock has to take that
  // count back. Dropping the template makes further calls return at once.
  if (!TakeFromStock(t)) {
    if (t >= 17 && t <= 20) --FPurchaseStalls;
    if (t >= 21 && t <= 24) --FSellingStalls;
    SelectTemplate(0);
    return;
  }
  const int32_t i = store.AddToEditBuffer(static_cast<uint16_t>(t), X, Y, FTemplate.Width, FTemplate.Depth);
  if (i < 0) return;
  // Templates 69 to 74 go to the floor list, the other placeable ones to the standing list.
  const int32_t list = IsBlockingTemplate(t) ? 1 : 0;
  for (int32_t p = 0; p < FTemplate.PartCount; ++p) {
    const RTemplatePart& part = FTemplate.Parts[static_cast<size_t>(p)];
    const int32_t x = X + part.DX, y = Y + part.DY;
    // A part that falls off the grid is not drawn, but the object itself stays in the buffer.
    if (x >= 0 && x <= 299 && y >= 0 && y <= 299) AddPiece(part.PictureId, x, y, i, list);
  }
  if (FOverlay) RebuildEditBlockMap();
}

// Hits are in buffer order and can be several, such as a rug and the chair on it. The search stops
// when FHits is full; unused entries stay -1.
void TSIVO_KDraw::FindObjectsAt(int32_t X, int32_t Y) {
  FHits.fill(-1);
  FHitCount = 0;
  if (!vr_SivoBuildingNpc) return;
  const TSIVO_KBuildingNPC::TLayout& buffer = vr_SivoBuildingNpc->Slot(TSIVO_KBuildingNPC::kEditSlot);
  for (size_t i = 0; i < buffer.size() && FHitCount < static_cast<int32_t>(FHits.size()); ++i)
    if (buffer[i].TemplateId != 0 && SivoHolds(buffer[i], X, Y))
      FHits[static_cast<size_t>(FHitCount++)] = static_cast<int32_t>(i);
}

// FindObjectsAt leaves no hits when there is no store, so the store is used here only when it
// exists. Callers rely on the same: an index of 0 or more means the store is there. Without the
// work form every object counts as removable.
int32_t TSIVO_KDraw::FirstRemovableAt(int32_t X, int32_t Y, const char* Refusal) {
  FindObjectsAt(X, Y);
  for (int32_t h = 0; h < FHitCount; ++h) {
    const int32_t i = FHits[static_cast<size_t>(h)];
    const RPlacedObject& o = vr_SivoBuildingNpc->Record(TSIVO_KBuildingNPC::kEditSlot, i);
    if (!vr_HomeWorkForm || vr_HomeWorkForm->CanRemove(o.TemplateId, o.CellX, o.CellY)) return i;
    SivoEditorNotice(Refusal);
  }
  return -1;
}

void TSIVO_KDraw::DeleteAt(int32_t X, int32_t Y) {
  const int32_t i = FirstRemovableAt(X, Y, "此家俱内尚有物品,不能删除");
  if (i < 0) return;
  vr_SivoBuildingNpc->RemoveFromEditBuffer(i);
  vr_SivoBuildingNpc->ShowEditBuffer();
  if (FOverlay) RebuildEditBlockMap();
}

void TSIVO_KDraw::PickUpAt(int32_t X, int32_t Y) {
  const int32_t i = FirstRemovableAt(X, Y, "此家俱内尚有物品,不能编辑");
  if (i < 0) return;
  if (vr_HomeWorkForm) vr_HomeWorkForm->FMode = 3;
  // Read before the removal, since the record is given up by the next call.
  const int32_t t = vr_SivoBuildingNpc->Record(TSIVO_KBuildingNPC::kEditSlot, i).TemplateId;
  vr_SivoBuildingNpc->RemoveFromEditBuffer(i);
  vr_SivoBuildingNpc->ShowEditBuffer();
  SelectTemplate(t);
  if (FOverlay) RebuildEditBlockMap();
}

// All variants of a category share one count: T = 18 has base 17 and lowers the count of category
// 17. An id outside 1 to 77 has base 0, matches nothing and fails.
bool TSIVO_KDraw::TakeFromStock(int32_t T) {
  const uint16_t base = CategoryBaseOf(T);
  for (RFurnitureCategory& c : FCategories) {
    if (base == 0 || c.FirstId != base) continue;
    if (c.Owned == 0) return false;
    --c.Owned;
    if (vr_HomeWorkForm) vr_HomeWorkForm->RefreshList();
    return true;
  }
  if (vr_HomeWorkForm) vr_HomeWorkForm->RefreshList();
  return false;
}

// Expects a category's first id, not a template id: 17 adds a piece, 18 adds none. Off the house
// maps only the list is refreshed.
void TSIVO_KDraw::ReturnToStock(int32_t FirstId) {
  if (SivoOnHouseMap())
    for (RFurnitureCategory& c : FCategories)
      if (FirstId != 0 && c.FirstId == FirstId) ++c.Owned;
  if (vr_HomeWorkForm) vr_HomeWorkForm->RefreshList();
}

// The index returned by the layout ties the drawing pieces to their object, so the object must be
// added first.
void TSIVO_KDraw::PlaceIntoLayout(int32_t X, int32_t Y) {
  if (!vr_SivoBuildingNpc) return;
  const uint8_t layer = IsBlockingTemplate(FTemplateId) ? 1 : 0;
  const int32_t i = vr_SivoBuildingNpc->AddToLayout(FTemplateId, X, Y, FTemplate.Width, FTemplate.Depth, layer);
  // A full layout holds no more objects, and so no more pieces.
  if (i >= 0) AddTemplatePieces(X, Y, i);
}

void TSIVO_KDraw::SwapBackup() {
  if (!vr_SivoBuildingNpc) return;
  TSIVO_KBuildingNPC& store = *vr_SivoBuildingNpc;
  // The pieces the exchange takes out of the arrangement go back to the
  // stock and the ones it brings back are taken from it again, the stall
  // counters with them: an undone placing can be placed again, and an
  // undone delete is not owned twice.
  std::array<int32_t, kCategoryCount> pieces{};
  int32_t purchaseStalls = 0, sellingStalls = 0;
  auto count = [&](int32_t Slot, int32_t Sign) {
    for (const RPlacedObject& o : store.Slot(Slot)) {
      const int32_t t = o.TemplateId;
      if (t == 0) continue;
      const int32_t i = CategoryIndexOfFirst(CategoryBaseOf(t));
      if (i >= 0) pieces[static_cast<size_t>(i)] += Sign;
      if (t >= 17 && t <= 20) purchaseStalls += Sign;
      if (t >= 21 && t <= 24) sellingStalls += Sign;
    }
  };
  // Must run before the exchange. The result is edit minus undo: three chairs now and two in the
  // copy give +1, one chair back to the stock.
  count(TSIVO_KBuildingNPC::kEditSlot, 1);
  count(TSIVO_KBuildingNPC::kUndoSlot, -1);
  for (size_t i = 0; i < kCategoryCount; ++i) {
    const int32_t owned = FCategories[i].Owned + pieces[i];
    FCategories[i].Owned = static_cast<uint16_t>(std::clamp(owned, 0, 65535));
  }
  // Subtracting also covers an undone delete: a stall found only in the copy counts -1, so the
  // counter goes up by one.
  FPurchaseStalls = std::max(0, FPurchaseStalls - purchaseStalls);
  FSellingStalls = std::max(0, FSellingStalls - sellingStalls);
  store.SwapEditAndBackup();
  store.ShowEditBuffer();
  if (vr_HomeWorkForm) vr_HomeWorkForm->RefreshList();
  if (FOverlay) RebuildEditBlockMap();
}

// The buffer goes out as three bytes per object in buffer order, so template 18 at (20, 26)
// becomes 18, 20, 26. Empty records are left out, and an empty arrangement is still sent, with no
// data.
void TSIVO_KDraw::SaveArrangement() {
  RebuildEditBlockMap();
  std::string data;
  if (vr_SivoBuildingNpc)
    for (const RPlacedObject& o : vr_SivoBuildingNpc->Slot(TSIVO_KBuildingNPC::kEditSlot)) {
      if (o.TemplateId == 0) continue;
      data.push_back(static_cast<char>(o.TemplateId & 0xFF));
      data.push_back(static_cast<char>(o.CellX & 0xFF));
      data.push_back(static_cast<char>(o.CellY & 0xFF));
    }
  if (FPurchaseStalls >= 1) --FPurchaseStalls;
  if (FSellingStalls >= 1) --FSellingStalls;
  if (vr_MsgSender) vr_MsgSender->SendCmd157(2, data);
}

void TSIVO_KDraw::ArrangePress() {
  if (!FArranging) return;
  // Copied before the press changes anything, so one undo takes back whatever this press goes on
  // to do. Each new press overwrites the copy, which leaves a single step of undo.
  if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->BackupEditLayout();
  FPress.Press();
}

// Does not ask for FArranging, so a button let go after arranging has ended is still released.
void TSIVO_KDraw::ArrangeRelease() {
  FPress.Release();
}

void TSIVO_KDraw::ArrangeRightPress() {
  if (FArranging) NextVariant();
}

// The press handlers only record the button; the work happens here, at the cell under the mouse at
// update time. Without the work form the mode is 0, placing.
void TSIVO_KDraw::UpdateArrangement() {
  if (!FPress.Held) return;
  int32_t x = 0, y = 0;
  MouseCell(x, y);
  switch (vr_HomeWorkForm ? vr_HomeWorkForm->FMode : 0) {
    case 0:
      TryPlace(x, y);
      break;
    case 1:
      DeleteAt(x, y);
      break;
    case 2:
      PickUpAt(x, y);
      break;
    case 3:
      // PickUpAt switches to this mode while the button is still down, so the put-down is tied to
      // a press's first action. The template is dropped afterwards whether or not the placing
      // succeeded.
      if (FPress.FirstPress) {
        TryPlace(x, y);
        SelectTemplate(0);
      }
      break;
    default:
      break;
  }
  // Comes after the switch because mode 3 still has to read FirstPress.
  FPress.Acted();
}
