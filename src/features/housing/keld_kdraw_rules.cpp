// Where the headquarters arrangement may put an object, the placing with its
// limits and stock, and the block bitmap of the headquarters maps: the free
// rectangle of the grounds and inner rooms, the fixed floors, furniture and
// entrances of the eight halls, the footprints of the standing objects and
// the passages of the gates.
#include <span>
#include <string>

#include "battle/engine/qm_fight.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "ui/note_form.h"

namespace keld_rules_detail {

// Cells x X0 .. X1 + Slope x (y - Y0) of every row y in Y0..Y1: the halls'
// sloped rows keep their left edge and move only the right one (Slope 0: a
// rectangle).
struct TCellRows {
  int16_t Y0, Y1, X0, X1;
  int8_t Slope;
};

// clang-format off
constexpr TCellRows kFloor9606[] = {
    {87, 104, 74, 148, 1}, {105, 106, 74, 166, 0}, {107, 118, 74, 165, -1}, {119, 119, 105, 153, 0},
    {120, 120, 107, 152, 0}, {121, 121, 109, 151, 0}, {122, 122, 110, 150, 0}};
constexpr TCellRows kFloor9607[] = {
    {89, 89, 75, 85, 0}, {90, 90, 75, 112, 0}, {91, 92, 75, 124, 0}, {93, 93, 75, 140, 0}, {94, 94, 75, 141, 0},
    {95, 95, 75, 142, 0}, {96, 104, 75, 157, 1}, {105, 106, 75, 166, 0}, {107, 120, 75, 165, -1}};
constexpr TCellRows kFloor9608[] = {
    {88, 88, 86, 94, 0}, {89, 89, 85, 95, 0}, {90, 90, 85, 96, 0}, {91, 91, 85, 97, 0}, {92, 104, 77, 153, 1},
    {105, 106, 77, 166, 0}, {107, 122, 77, 165, -1}, {123, 123, 89, 111, 0}, {124, 124, 91, 110, 0},
    {125, 125, 96, 109, 0}};
constexpr TCellRows kFloor9609[] = {
    {89, 89, 77, 84, 0}, {90, 90, 77, 94, 0}, {91, 91, 77, 98, 0}, {92, 92, 77, 100, 0}, {93, 93, 77, 151, 0},
    {94, 94, 77, 153, 0}, {95, 104, 77, 156, 1}, {105, 106, 77, 166, 0}, {107, 116, 77, 165, -1}};
constexpr TCellRows kFloor9610[] = {
    {89, 89, 74, 83, 0}, {90, 90, 74, 86, 0}, {91, 91, 74, 95, 0}, {92, 92, 74, 128, 0}, {93, 93, 74, 129, 0},
    {94, 94, 74, 133, 0}, {95, 95, 74, 141, 0}, {96, 96, 74, 157, 0}, {97, 98, 74, 158, 0}, {99, 104, 74, 160, 1},
    {105, 106, 74, 166, 0}, {107, 116, 74, 165, -1}};

constexpr TCellRows kFurniture9606[] = {
    {100, 106, 81, 88, 0}, {98, 99, 77, 78, 0}, {106, 107, 77, 78, 0}, {92, 92, 92, 92, 0}, {92, 92, 94, 94, 0},
    {92, 92, 96, 96, 0}};
constexpr TCellRows kFurniture9607[] = {{119, 119, 75, 108, 0}, {120, 120, 75, 132, 0}, {99, 107, 82, 88, 0}};
constexpr TCellRows kFurniture9608[] = {{93, 93, 88, 88, 0}, {93, 93, 119, 119, 0}, {104, 113, 86, 94, 0}};
constexpr TCellRows kFurniture9609[] = {
    {97, 98, 85, 88, 0}, {99, 106, 81, 88, 0}, {107, 109, 86, 88, 0}, {110, 111, 86, 87, 0},
    {115, 115, 105, 109, 0}, {116, 116, 105, 110, 0}};
constexpr TCellRows kFurniture9610[] = {{100, 108, 82, 88, 0}};

constexpr TCellRows kEntrance9606[] = {{99, 101, 68, 73, 0}, {102, 102, 71, 73, 0}};
constexpr TCellRows kEntrance9607[] = {{100, 103, 68, 74, 0}, {104, 104, 71, 74, 0}};
// The steps run down to the right until rows 99 to 102 end at column 76, directly beside the
// floor, which begins at 77; moving either edge alone would leave a blocked gap between entrance
// and hall.
constexpr TCellRows kEntrance9608[] = {
    {94, 94, 64, 64, 0}, {95, 95, 64, 65, 0}, {96, 96, 64, 67, 0}, {97, 97, 65, 70, 0}, {98, 98, 68, 72, 0},
    {99, 99, 69, 76, 0}, {100, 100, 71, 76, 0}, {101, 101, 73, 76, 0}, {102, 102, 75, 76, 0}};
constexpr TCellRows kEntrance9609[] = {{101, 106, 67, 76, 0}};
constexpr TCellRows kEntrance9610[] = {{100, 100, 69, 69, 0}, {101, 103, 69, 73, 0}, {104, 104, 70, 73, 0}};
// The entrance cells blocked again after it is opened.
constexpr TCellRows kEntranceKept9606[] = {{101, 101, 68, 69, 0}};
// Row 103 of the entrance opens 68..74 and this row shuts 68..70 again, so 71..74 stay walkable.
constexpr TCellRows kEntranceKept9607[] = {{103, 103, 68, 70, 0}};
// clang-format on

struct THallCells {
  std::span<const TCellRows> Floor, Furniture, Entrance, EntranceKept;
};

// The cell tables of a hall map; all empty on other maps.
THallCells HallCellsOf(int32_t Map) {
  switch (Map) {
    case 9606:
      return {kFloor9606, kFurniture9606, kEntrance9606, kEntranceKept9606};
    case 9607:
      return {kFloor9607, kFurniture9607, kEntrance9607, kEntranceKept9607};
    case 9608:
    case 9612:
      return {kFloor9608, kFurniture9608, kEntrance9608, {}};
    case 9609:
    case 9613:
      return {kFloor9609, kFurniture9609, kEntrance9609, {}};
    case 9610:
    case 9611:
      return {kFloor9610, kFurniture9610, kEntrance9610, {}};
    default:
      return {};
  }
}

// Cells outside the rows keep their value, so where two tables overlap the one written last wins.
void SetRows(TInteriorBlockGrid& Grid, std::span<const TCellRows> Rows, uint8_t Blocked) {
  for (const TCellRows& r : Rows)
    for (int32_t y = r.Y0; y <= r.Y1; ++y) {
      // The right edge moves by Slope for each row below Y0: in {87, 104, 74, 148, 1} row 87 ends
      // at 148 and row 104 at 148 + 17 = 165.
      const int32_t right = r.X1 + r.Slope * (y - r.Y0);
      for (int32_t x = r.X0; x <= right; ++x) Grid.SetCell(x, y, Blocked);
    }
}

// The cells kept for the guardian altar of the grounds.
constexpr int32_t kAltarLeft = 30, kAltarTop = 62, kAltarRight = 33, kAltarBottom = 65;

// All edges are inclusive, so sharing one cell is enough to meet, while neighbours do not: columns
// 30..33 and 34..36 fail because 34 > 33.
bool RectsMeet(int32_t L1, int32_t T1, int32_t R1, int32_t B1, int32_t L2, int32_t T2, int32_t R2, int32_t B2) {
  return L1 <= R2 && L2 <= R1 && T1 <= B2 && T2 <= B1;
}

bool HoldsAltarGuardian(int32_t T) {
  return T == 95 || T == 97 || T == 161 || T == 162;
}

struct TPlacingLimit {
  uint16_t FirstId;
  // An empty record also has template 0, so LimitReached must skip those before it compares, or a
  // 0 here would count them.
  uint16_t Counted, AlsoCounted;  // 0: none
  int32_t Most;
  const char* Name;
};

constexpr TPlacingLimit kPlacingLimits[] = {
    {1, 1, 0, 50, "石柱"},      {78, 78, 0, 50, "石门"},    {98, 98, 155, 50, "石墙"},
    {99, 99, 156, 80, "木柱"},  {100, 100, 0, 30, "箭塔"},  {101, 101, 0, 20, "火箭塔"},
    {102, 102, 0, 20, "冰箭塔"}, {103, 103, 0, 15, "毒气柱"}, {104, 104, 0, 15, "喷火柱"},
};

}  // namespace keld_rules_detail

using namespace keld_rules_detail;

bool TKeld_KDraw::IsHallMap(int32_t Map) {
  return Map >= 9606 && Map <= 9613;
}

// X, Y is the lower right cell of the piece: with width 3 and X = 10 it covers columns 8..10. The
// size comes from FTemplate, so the template must be selected first, while the standing objects
// bring their own sizes from the edit slot.
bool TKeld_KDraw::OverlapsObject(int32_t X, int32_t Y, uint8_t Kind) const {
  if (!vr_KBuildingNPC) return false;
  const int32_t left = X - FTemplate.Width + 1, top = Y - FTemplate.Depth + 1;
  bool altar = false;
  for (const RPlacedObject& o : vr_KBuildingNPC->Slot(TKeld_KBuildingNPC::kEditSlot)) {
    if (o.TemplateId == 0) continue;
    // Noted before the layer test below, because a guardian on a layer that this piece ignores
    // must still reserve the altar cells.
    altar = altar || HoldsAltarGuardian(o.TemplateId);
    // Rugs lie under the standing objects: each meets only its own kind.
    if (Kind == 7 ? o.Layer != 0 : o.Layer == 0) continue;
    if (RectsMeet(left, top, X, Y, o.CellX - o.Width + 1, o.CellY - o.Depth + 1, o.CellX, o.CellY)) return true;
  }
  // Tested only after the loop, since the guardian may stand in any record of the slot. Rugs may
  // lie on the altar cells.
  return Kind != 7 && altar && RectsMeet(left, top, X, Y, kAltarLeft, kAltarTop, kAltarRight, kAltarBottom);
}

// Below map 9606 only the rectangle FPlace and the other objects decide; from there on each
// covered cell must also be unblocked. On the halls the right edge has a limit of its own besides.
bool TKeld_KDraw::CanPlaceAt(int32_t X, int32_t Y) {
  const int32_t map = TKeld_KBuildingNPC::HqMap();
  const int32_t left = X - FTemplate.Width + 1, top = Y - FTemplate.Depth + 1;
  const uint8_t kind = FTemplate.Kind;
  if (map < 9606) {
    // The grounds: towers' kinds never, the rest inside the placement rectangle.
    if (kind == 2 || kind == 3) return false;
    if (left < FPlace[0] || top < FPlace[1] || X > FPlace[2] || Y > FPlace[3]) return false;
    return !OverlapsObject(X, Y, kind);
  }
  if (IsHallMap(map) && X > HallLimitOf(map)) return false;
  bool free = true;
  for (int32_t x = left; x <= X && free; ++x)
    for (int32_t y = top; y <= Y && free; ++y) free = !IsCellBlocked(x, y);
  return free && !OverlapsObject(X, Y, kind);
}

// The first row whose FirstId is the current category decides; a category without a row has no
// limit. For category 98, 30 objects of template 98 and 20 of 155 make 50, which is no longer
// below 50, so the notice appears and the result is true.
bool TKeld_KDraw::LimitReached() const {
  if (!vr_KBuildingNPC) return false;
  for (const TPlacingLimit& limit : kPlacingLimits) {
    if (limit.FirstId != FCategoryFirst) continue;
    int32_t count = 0;
    for (const RPlacedObject& o : vr_KBuildingNPC->Slot(TKeld_KBuildingNPC::kEditSlot))
      if (o.TemplateId != 0 && (o.TemplateId == limit.Counted || o.TemplateId == limit.AlsoCounted)) ++count;
    if (count < limit.Most) return false;
    if (vr_NoteForm) vr_NoteForm->ShowNotice(platform::Utf8ToGbk(std::string(limit.Name) + "布置数量已达上限"), 0);
    return true;
  }
  return false;
}

void TKeld_KDraw::PlaceAtCell(int32_t X, int32_t Y) {
  if (X < 0 || X >= kCells || Y < 0 || Y >= kCells || FTemplateId == 0 || !vr_KBuildingNPC) return;
  // LimitReached shows a notice, so it comes second: a click on an unsuitable cell stays silent.
  if (!CanPlaceAt(X, Y) || LimitReached()) return;
  const uint16_t first = FCategoryFirst;
  // The piece is charged before it is added, so each later failure has to give it back. Without
  // stock the template is deselected, and further clicks end at the FTemplateId test above.
  if (!vr_ZoneWorkForm || !vr_ZoneWorkForm->TakeStock(first)) {
    SelectTemplate(0);
    return;
  }
  TKeld_KBuildingNPC& store = *vr_KBuildingNPC;
  // Success is judged by the change of this count, so it must be read before AddEditObject.
  const int32_t before = store.Count(TKeld_KBuildingNPC::kEditSlot);
  const int32_t i = store.AddEditObject(FTemplateId, X, Y, FTemplate.Width, FTemplate.Depth, CurrentLayer());
  if (store.Count(TKeld_KBuildingNPC::kEditSlot) == before) {
    // A full arrangement took nothing: the piece goes back to the stock.
    vr_ZoneWorkForm->ReturnStock(first);
    return;
  }
  const int32_t figures[3][2] = {{X, Y + 1}, {X, Y + 1}, {X, Y + 1}};
  AddPlacedPieces(X, Y, i, true, figures);
  // With the overlay off the bitmap is left alone; overlap with the new piece is still found,
  // because OverlapsObject reads the edit slot and not the bitmap.
  if (FOverlay) RebuildEditBlockMap();
}

// The furniture lies inside the floor rows, so it must be blocked second. On 9606 row 100 opens
// 74..161 and then loses 81..88 again; the other order would make the furniture walkable.
void TKeld_KDraw::OpenRoomFloor() {
  const THallCells cells = HallCellsOf(TKeld_KBuildingNPC::HqMap());
  SetRows(FBlocks, cells.Floor, 0);
  SetRows(FBlocks, cells.Furniture, 1);
}

void TKeld_KDraw::OpenRoomEntrance() {
  const THallCells cells = HallCellsOf(TKeld_KBuildingNPC::HqMap());
  SetRows(FBlocks, cells.Entrance, 0);
  SetRows(FBlocks, cells.EntranceKept, 1);
}

// Blocks the footprints of the objects on layer 1 only, so rugs on layer 0 stay walkable. It adds
// to the bitmap and clears nothing but gate passages, so the ground must be opened before it runs.
void TKeld_KDraw::BlockStandingObjects(int32_t Slot) {
  if (!vr_KBuildingNPC || Slot < 0) return;
  for (const RPlacedObject& o : vr_KBuildingNPC->Slot(Slot)) {
    if (o.TemplateId == 0 || o.Layer != 1) continue;
    for (int32_t x = o.CellX - o.Width + 1; x <= o.CellX; ++x)
      for (int32_t y = o.CellY - o.Depth + 1; y <= o.CellY; ++y) SetCell(x, y, 1);
    // A gate leaves its passage walkable: one cell for the wooden gate, four for the stone one.
    const int32_t passage = o.TemplateId == 76 ? 1 : o.TemplateId == 78 ? 4 : 0;
    // The passage lies two rows above the object's cell row and runs left from its column:
    // template 78 at (50, 60) frees columns 47..50 of row 58. It has to follow the footprint loop,
    // which would shut it again.
    for (int32_t k = 0; k < passage; ++k) SetCell(o.CellX - k, o.CellY - 2, 0);
  }
}

// Starts from a fully blocked grid, opens the ground and blocks the objects last, so that an
// object on opened cells still counts. While QMFight is set the entrance stays shut.
void TKeld_KDraw::RebuildBlockMap() {
  FBlocks.SetAllCells(true);
  if (!IsHallMap(TKeld_KBuildingNPC::HqMap())) FBlocks.FreeRect(FFree[0], FFree[1], FFree[2], FFree[3]);
  OpenRoomFloor();
  if (!QMFight) OpenRoomEntrance();
  BlockStandingObjects(TKeld_KBuildingNPC::HqLayoutSlot());
}

// Fills the same FBlocks from the objects being arranged instead of the stored layout, so the
// bitmap shows whichever rebuild ran last. The entrance is not opened here, which keeps pieces out
// of it, and on 9603 and 9604 the altar cells are blocked even without a guardian.
void TKeld_KDraw::RebuildEditBlockMap() {
  FBlocks.SetAllCells(true);
  const int32_t map = TKeld_KBuildingNPC::HqMap();
  if (!IsHallMap(map)) {
    FBlocks.FreeRect(FFree[0], FFree[1], FFree[2], FFree[3]);
    if (map == 9603 || map == 9604)
      for (int32_t x = kAltarLeft; x <= kAltarRight; ++x)
        for (int32_t y = kAltarTop; y <= kAltarBottom; ++y) SetCell(x, y, 1);
  }
  OpenRoomFloor();
  BlockStandingObjects(TKeld_KBuildingNPC::kEditSlot);
}
