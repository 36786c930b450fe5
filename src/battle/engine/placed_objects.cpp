// Battle kind 8: the placed objects of the battle map (structures with a
// rectangular footprint that fighters attack) and the fixed starts and the
// steering of the boats.
#include <algorithm>
#include <array>
#include <cstdint>

#include "base/file_log.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "platform/random.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_handle.h"

namespace {

// The scene's object list holds pictures for objects 0..200 only.
constexpr int32_t kMostMapObjects = 201;

// Row and Col name the cell with the highest row and column, from which the footprint extends
// towards lower numbers. An empty entry has Cols 0, which PlaceBattleObjects takes as no fixed
// footprint.
struct TFixedFootprint {
  int32_t Row = 0, Col = 0, Cols = 0, Rows = 0;  // Cols 0: none
};

// The footprints of kinds 101..106 on the three battle maps.
TFixedFootprint FixedFootprint(int32_t MapId, int32_t Kind) {
  static constexpr std::array<TFixedFootprint, 6> k990000 = {
      {{33, 31, 3, 2}, {33, 36, 3, 1}, {34, 41, 2, 2}, {23, 31, 3, 1}, {23, 36, 3, 1}, {23, 39, 2, 2}}};
  static constexpr std::array<TFixedFootprint, 6> k990100 = {
      {{}, {}, {}, {25, 29, 3, 1}, {25, 34, 3, 1}, {25, 37, 2, 2}}};
  static constexpr std::array<TFixedFootprint, 6> k990200 = {
      {{44, 44, 3, 2}, {44, 49, 3, 2}, {45, 54, 3, 2}, {54, 44, 3, 1}, {54, 48, 3, 1}, {54, 52, 2, 2}}};
  // The range check has to precede the subtraction, which turns kinds 101 to 106 into indexes 0 to
  // 5.
  if (Kind < 101 || Kind > 106) return {};
  const auto k = static_cast<size_t>(Kind - 101);
  switch (MapId) {
    case 990000: return k990000[k];
    case 990100: return k990100[k];
    case 990200: return k990200[k];
    default: return {};
  }
}

// Counts back from the anchor cell: row 33, column 31 with 3 columns and 2 rows covers rows 32 to
// 33 and columns 29 to 31. With a size of 0 no cell matches.
bool ObjectCovers(const PlacedObject& O, int32_t Row, int32_t Col) {
  return Row >= O.Row - O.Rows + 1 && Row <= O.Row && Col >= O.Col - O.Cols + 1 && Col <= O.Col;
}

uint16_t TemplateOfKind(int32_t Kind) {
  if (Kind == 203 || Kind == 205) return 50022;
  if (Kind == 201) return 50023;
  if (Kind >= 101 && Kind <= 106) return 50024;
  if (Kind == 107) return 50021;
  return 0;
}

}  // namespace

// Reads the scene's elements and fills the table under the same indexes, so entry i stays tied to
// scene element i and its picture. Elements with a kind outside 100 to 299 are passed over,
// leaving gaps that other methods skip through Present.
void TQM_Fight::PlaceBattleObjects() {
  if (BattleKind != 8 || !QM) return;
  int32_t x = 0, y = 0, kind = 0, count = 0;
  // The first call is made for the count. The loop below reuses that variable as an output, so its
  // bound has to come from PlacedObjectCount.
  QM->SceneElementInfo(0, x, y, kind, count);
  const int32_t limit = std::min(kMostMapObjects, TVQ_SceneHandle::kLayerSlots);
  if (count > limit) {
    WriteErrorLog("battle: the map has " + std::to_string(count) + " objects; the first " + std::to_string(limit) +
                  " are placed");
    count = limit;
  }
  PlacedObjectCount = std::max(count, 0);
  for (int32_t i = 0; i < PlacedObjectCount; ++i) {
    QM->SceneElementInfo(i, x, y, kind, count);
    if (kind < 100 || kind > 299) continue;
    PlacedObject& o = PlacedObjects[static_cast<size_t>(i)];
    o.Present = 1;
    int32_t w = 0, h = 0;
    // Without a scene handle the picture size stays 0, and the offsets then come from the
    // constants alone.
    if (vr_SceneHandle) {
      const TElmHandle& e = vr_SceneHandle->Element(3, i);
      w = e.FrameWidth;
      h = e.FrameHeight;
    }
    // The offsets lead from the picture's corner to the point that decides the cell. A kind 201
    // picture of 100 by 80 uses (50, 57), while a kind such as 101 uses (44, 65).
    o.OffsetX = kind == 201 ? w / 2 : kind == 107 ? w / 2 - 10 : (w - 12) / 2;
    o.OffsetY = kind == 201 ? h - 23 : kind == 205 ? h - 35 : kind == 107 ? h - 43 : h - 15;
    int32_t row = 0, col = 0;
    TQM::ScreenToCell(row, col, x + ViewX + o.OffsetX, y + ViewY + o.OffsetY, ViewX, ViewY, AreaExtentX, AreaExtentY);
    o.Row = row;
    o.Col = col;
    o.Kind = kind;
    o.Template = TemplateOfKind(kind);
    // The index term keeps objects that share a template apart.
    o.ObjectId = static_cast<int32_t>(o.Template + i * siege_rules::kObjectIdStep + siege_rules::kObjectIdBase);
    o.NpcDef = NpcRecordIndexOf(o.Template);
    if (kind >= 200) {
      SetObjectFootprint(i, o.Row, o.Col, 1, 1);
    } else if (kind == 107 && (MapId == 990000 || MapId == 990100 || MapId == 990200)) {
      // On this map the computed row merely picks one of two fixed places. Row 25 becomes anchor
      // row 20, covering rows 18 to 20 and columns 31 to 32.
      if (MapId == 990000)
        SetObjectFootprint(i, row < 27 ? 20 : 40, 32, 2, 3);
      else
        SetObjectFootprint(i, row, col, 2, 3);
    } else {
      const TFixedFootprint fp = FixedFootprint(MapId, kind);
      // A fixed footprint replaces the cell worked out from the picture. Where there is none, that
      // cell stays and no terrain is marked.
      if (fp.Cols != 0) SetObjectFootprint(i, fp.Row, fp.Col, fp.Cols, fp.Rows);
    }
  }
}

// Stores the anchor and size that ObjectCovers reads, then gives the covered cells terrain cost
// 99. An object in state 2 keeps its footprint data but does not mark the terrain.
void TQM_Fight::SetObjectFootprint(int32_t Index, int32_t Row, int32_t Col, int32_t Cols, int32_t Rows) {
  if (Index < 0 || Index >= kPlacedObjects) return;
  PlacedObject& o = PlacedObjects[static_cast<size_t>(Index)];
  o.Row = Row;
  o.Col = Col;
  o.Cols = Cols;
  o.Rows = Rows;
  if (o.State == 2) return;
  for (int32_t r = Row - Rows + 1; r <= Row; ++r)
    for (int32_t c = Col - Cols + 1; c <= Col; ++c)
      if (r >= 0 && c >= 0 && r < kGridSide && c < kGridSide) Grid(r, c).TerrainCost = 99;
}

// Searches from the highest index down, so of overlapping objects the later one wins. Objects in
// state 2 are still found while they are present.
int32_t TQM_Fight::ObjectAtCell(int32_t Row, int32_t Col) const {
  if (BattleKind != 8) return -1;
  for (int32_t i = std::clamp(PlacedObjectCount, 0, kPlacedObjects) - 1; i >= 0; --i) {
    const PlacedObject& o = PlacedObjects[static_cast<size_t>(i)];
    if (o.Present != 0 && ObjectCovers(o, Row, Col)) return i;
  }
  return -1;
}

// Sets or clears the flag on every object in the count, so a cell shared by two footprints marks
// both, unlike ObjectAtCell, which picks one.
void TQM_Fight::MarkHoveredObjects() {
  if (BattleKind != 8) return;
  const int32_t count = std::clamp(PlacedObjectCount, 0, kPlacedObjects);
  for (int32_t i = 0; i < count; ++i) {
    PlacedObject& o = PlacedObjects[static_cast<size_t>(i)];
    o.UnderCursor = ObjectCovers(o, HoverRow, HoverCol) ? 1 : 0;
  }
}

// Works on one cell per call and adds marks without removing earlier ones. They are cleared as
// soon as the command mode is not 2, 3 or 27 or the own fighter has an action pending.
void TQM_Fight::MarkAttackableObject(int32_t Row, int32_t Col) {
  if (BattleKind != 8) return;
  const uint8_t mode = Command.CommandMode;
  const Human& own = PlayerTable[0];
  if ((mode != 2 && mode != 3 && mode != 27) || own.PendingAction != 0) {
    const int32_t count = std::clamp(PlacedObjectCount, 0, kPlacedObjects);
    for (int32_t i = 0; i < count; ++i) PlacedObjects[static_cast<size_t>(i)].Attackable = 0;
    return;
  }
  if (CellRecord(Row, Col).ReachMark2 == 0) return;
  const int32_t i = ObjectAtCell(Row, Col);
  if (i >= 0 && PlacedObjects[static_cast<size_t>(i)].Camp != own.Camp) PlacedObjects[static_cast<size_t>(i)].Attackable = 1;
}

// This only sets marks, so ClearObjectAreaMarks has to run before another area is marked or the
// old objects stay in it.
void TQM_Fight::MarkObjectInArea(int32_t Row, int32_t Col) {
  if (BattleKind != 8 || CellRecord(Row, Col).ReachMark3 == 0) return;
  const int32_t i = ObjectAtCell(Row, Col);
  if (i >= 0 && PlacedObjects[static_cast<size_t>(i)].Camp != PlayerTable[0].Camp)
    PlacedObjects[static_cast<size_t>(i)].InArea = 1;
}

void TQM_Fight::ClearObjectAreaMarks() {
  if (BattleKind != 8) return;
  const int32_t count = std::clamp(PlacedObjectCount, 0, kPlacedObjects);
  for (int32_t i = 0; i < count; ++i) PlacedObjects[static_cast<size_t>(i)].InArea = 0;
}

// Starts from the sight range and keeps the closest enemy object. Because equal distances are
// accepted, an object exactly at the limit counts and the later of two equals wins. If nothing is
// found, Distance comes back as the sight range.
int32_t TQM_Fight::NearestObjectTarget(int32_t NpcIndex, int32_t& Distance) {
  if (BattleKind != 8 || NpcIndex < 0 || NpcIndex >= kTableSize) return -1;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  int32_t best = n.Profile.SightRange();
  int32_t found = -1;
  const int32_t count = std::clamp(PlacedObjectCount, 0, kPlacedObjects);
  for (int32_t i = 0; i < count; ++i) {
    const PlacedObject& o = PlacedObjects[static_cast<size_t>(i)];
    if (o.Present == 0 || o.State == 2 || o.Camp == n.Camp) continue;
    const int32_t d = CellDistance(n.Row, n.Col, o.Row, o.Col);
    Distance = d;
    if (d <= best) {
      best = d;
      found = i;
    }
  }
  Distance = best;
  const bool objectTarget = n.TargetIndex >= 0 && n.TargetIndex < kPlacedObjects && n.TargetKind == 4;
  if (objectTarget) {
    const PlacedObject& t = PlacedObjects[static_cast<size_t>(n.TargetIndex)];
    // The old target is kept with 8 chances in 9.
    if (found == -1 && t.Present != 0 && t.State != 2 && vd::Rng().Next(9) > 0) found = n.TargetIndex;
    // A target in state 2 is forgotten, and this call returns -1 even if another object was found;
    // a later call can pick that one.
    if (t.State == 2) {
      n.TargetIndex = -1;
      found = -1;
    }
  }
  // For an old target that was kept, best is still the sight range, so it survives this test only
  // if the chase range is at least as long.
  if (n.Profile.TakesTargets() == 0 || n.Profile.ChaseRange() < best) found = -1;
  // The kind is stored here but the index is only returned, so setting TargetIndex is left to the
  // caller.
  if (found != -1) n.TargetKind = 4;
  return found;
}

void TQM_Fight::PlaceBoat(int32_t NpcIndex) {
  if (BattleKind != 8 || NpcIndex < 0 || NpcIndex >= kTableSize) return;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  const int32_t t = n.TypeId;
  // Sets the move destination to the starting cell as well, so that the boat has nowhere to go
  // yet. Without SetCol the current column is left unchanged.
  const auto place = [&](int32_t Row, int32_t Col, bool SetCol) {
    n.Row = n.MoveDestRow = static_cast<uint8_t>(Row);
    n.MoveDestCol = static_cast<uint8_t>(Col);
    if (SetCol) n.Col = static_cast<uint8_t>(Col);
  };
  const bool edgeIndex = NpcIndex == 3 || NpcIndex == 5 || NpcIndex == 8;
  if (MapId == 990200) {
    if (t == 50001 || t == 50003) return place(68, NpcIndex + 49, true);
    if (t != 50002 || NpcIndex > 8) return;
    if (NpcIndex == 0) return place(35, 37, true);
    if (NpcIndex == 1) return place(68, 52, true);
    if (edgeIndex) return place(35, NpcIndex + 40, true);
    // Type 50002 boats with index 2, 4, 6 or 7 come here; index 4 starts at row 68, column 53.
    return place(68, NpcIndex + 49, true);
  }
  if (MapId == 990300) {
    // Index 205 gives column 255, the highest a byte holds. From 206 on the boat keeps its present
    // column.
    if (t == 50001 || t == 50003) return place(53, NpcIndex + 50, NpcIndex < 206);
    if (t != 50002 || NpcIndex > 8) return;
    if (NpcIndex == 0) return place(27, 34, true);
    if (NpcIndex == 1) return place(53, 48, true);
    if (edgeIndex) return place(27, NpcIndex + 34, true);
    return place(53, NpcIndex + 46, true);
  }
}

// Row and Col are changed in place. A boat without a usable target gets its row set but leaves Col
// as the caller passed it.
void TQM_Fight::BoatMoveTarget(int32_t NpcIndex, uint8_t& Row, uint8_t& Col) {
  if (BattleKind != 8 || NpcIndex < 0 || NpcIndex >= kTableSize) return;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  if (n.TypeId < 50001 || n.TypeId > 50005) return;
  // Boats move along their own row.
  Row = n.Row;
  n.MoveDestRow = n.Row;
  if (n.TargetIndex == -1) return;
  int32_t targetCol = 0;
  bool fighter = false;
  // The target kind decides the table: 1 and 2 index the merged fighters, 4 the placed objects.
  // Each index is checked against its own table's size.
  if ((n.TargetKind == 1 || n.TargetKind == 2) && n.TargetIndex >= 0 && n.TargetIndex < kMergedSize) {
    targetCol = MergedTable[static_cast<size_t>(n.TargetIndex)].Col;
    fighter = true;
  } else if (n.TargetKind == 4 && n.TargetIndex >= 0 && n.TargetIndex < kPlacedObjects) {
    targetCol = PlacedObjects[static_cast<size_t>(n.TargetIndex)].Col;
  } else {
    return;
  }
  int32_t col = Col;
  if (n.TypeId == 50001) {
    col = targetCol + 8;
  } else if (n.TypeId == 50003) {
    col = targetCol + 3;
  } else if (n.TypeId == 50002) {
    // From row 38 on the boat stays 8 columns above its target. Below row 37 it does so for
    // objects but goes 8 below a fighter: with a target at column 20, that is 28 or 12. A fighter
    // at column 7 or less leaves the column unchanged, as the result would be negative.
    if (n.Row >= 38)
      col = targetCol + 8;
    else if (n.Row < 37 && !fighter)
      col = targetCol + 8;
    else if (n.Row < 37 && targetCol > 7)
      col = targetCol - 8;
  }
  // Clamped before the narrowing: a target at column 250 plus 8 gives 255, where a bare cast of
  // 258 would wrap to 2.
  Col = static_cast<uint8_t>(std::clamp(col, 0, 255));
  n.MoveDestCol = Col;
}
