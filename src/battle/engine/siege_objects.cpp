// The siege objects of the headquarters battles: the headquarters layout's
// walls, gates, towers, traps and buildings copied into the battle, their
// footprints on the grid, their life and the flags the drawing reads.
#include <algorithm>
#include <cstdint>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "data/npc_table.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"

namespace siege_rules {

// Keeps the battle's copy of the headquarters layout: what each object is, which cells it covers,
// what those cells cost to enter and how much life it has left. SetupSiegeObjects fills the
// SiegeObjects array from the working layout, binds buildings to their NPCs and writes the
// footprint costs into the grid. From then on ApplyBuildingLife carries an NPC's life over to its
// object and opens the footprint when it falls. The remaining methods set or read per-object flags
// from the hovered cell and the reach marks, so they need those to be up to date. State 2 means
// fallen throughout.
bool IsBuildingKind(int32_t Kind) {
  return (Kind >= 41391 && Kind <= 41399) || (Kind >= 44003 && Kind <= 44999 && Kind != 44008);
}

bool IsTowerKind(int32_t Kind) {
  return Kind == 45006 || Kind == 45007 || (Kind >= 45023 && Kind <= 45027);
}

bool IsTrapKind(int32_t Kind) {
  return Kind >= 46001 && Kind <= 46999;
}

bool HasSiegeObjects(uint8_t Kind, int32_t MapId) {
  return BattleKindAmong(Kind, {5, 11, 13, 15}) || (Kind == 12 && MapId >= 9601 && MapId <= 9603);
}

// Row and Col name the corner with the highest numbers, and the footprint extends towards lower
// ones. Row 50 with 3 rows covers rows 48 to 50.
bool Covers(const SiegeObject& O, int32_t Row, int32_t Col) {
  return Row >= O.Row - O.Rows + 1 && Row <= O.Row && Col >= O.Col - O.Cols + 1 && Col <= O.Col;
}

void TakeLayoutIdentity(SiegeObject& O, const RPlacedObject& Rec, int32_t Index, uint8_t Camp) {
  O.Present = 1;
  O.Kind = Rec.ItemId;
  O.Template = Rec.TemplateId;
  // Index 3 with template 41 gives 200300041. The sum is made in 64 bits because the constants
  // are, and is narrowed only at the end.
  O.ObjectId = static_cast<int32_t>(kObjectIdBase + Index * kObjectIdStep + O.Template);
  O.NpcDef = NpcRecordIndexOf(O.Kind);
  O.State = Rec.State;
  O.Life = 35;  // the full life of a siege object
  O.Camp = Camp;
}

}  // namespace siege_rules

namespace {

using namespace siege_rules;

// Must stay equal to the full life that TakeLayoutIdentity gives, or a building would change its
// shown life at the first report without being hit.
constexpr int32_t kLifeSteps = 35;

// The tall kinds that can hide what stands behind them.
bool HidesCells(int32_t Kind) {
  return Kind == 45001 || Kind == 45002 || Kind == 45006 || Kind == 45007 || Kind == 45010 || Kind == 45011 ||
         Kind == 45019 || Kind == 45020 || (Kind >= 45023 && Kind <= 45029);
}

// Returns 0 when there is no NPC record, which SetupSiegeObjects turns into a cost of 99.
uint8_t NpcCostByte(int32_t NpcDef) {
  const NpcRecord* rec = SetupNpcRecord(NpcDef);
  return rec ? rec->Bytes47[4] : 0;
}

}  // namespace

// Calls Visit with the index of each object found over the cell. Visit must not start another
// lookup through the drawer, as the hits are read from its shared list during the loop.
void TQM_Fight::ForEachSiegeObjectAt(int32_t Row, int32_t Col, const std::function<void(int32_t)>& Visit) {
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  if (vr_KDraw) {
    // The drawer lists the layout's objects over the cell; their indices
    // are those of the siege objects.
    vr_KDraw->CollectObjectsAt(Row, Col);
    const int32_t hits = std::min(vr_KDraw->FHitCount, TKeld_KDraw::kHitSlots);
    for (int32_t h = 0; h < hits; ++h) {
      const int32_t i = vr_KDraw->FHits[static_cast<size_t>(h)];
      if (i >= 0 && i < count) Visit(i);
    }
    return;
  }
  // Without a drawer the footprints are tested directly, and entries without a template are
  // skipped as unused.
  for (int32_t i = 0; i < count; ++i) {
    const SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    if (o.Template != 0 && Covers(o, Row, Col)) Visit(i);
  }
}

// Cells off the grid are skipped one by one, so an object that sticks out over the edge still sets
// the cells it has inside.
void TQM_Fight::SetSiegeFootprintCost(const SiegeObject& O, int32_t Cost) {
  for (int32_t i = 0; i < O.Rows; ++i)
    for (int32_t j = 0; j < O.Cols; ++j) {
      const int32_t r = O.Row - i, c = O.Col - j;
      if (r < 0 || c < 0 || r > GridMax || c > GridMax || r >= kGridSide || c >= kGridSide) continue;
      Grid(r, c).TerrainCost = static_cast<uint8_t>(Cost);
    }
}

void TQM_Fight::SetupSiegeObjects() {
  // The drawer's links are this battle's alone.
  if (vr_KDraw) vr_KDraw->FBattleObjectLinks.clear();
  // The links are cleared before this test, so a battle without siege objects does not keep those
  // of the one before.
  if (!HasSiegeObjects(BattleKind, MapId)) return;
  TowerCount = 0;
  // In these two view modes the objects keep the count, kind, state and life they already hold,
  // and only their place and size come from the layout.
  const bool ownIdentity = ViewMode == 5 || ViewMode == 6;
  if (!ownIdentity) SiegeObjectCount = vr_KBuildingNPC ? vr_KBuildingNPC->Count(TKeld_KBuildingNPC::kWorkSlot) : 0;
  if (SiegeObjectCount < 0 || SiegeObjectCount > TKeld_KBuildingNPC::kSlotSize) {
    WriteErrorLog("battle: siege object count " + std::to_string(SiegeObjectCount) + " kept within the layout");
    SiegeObjectCount = std::clamp(SiegeObjectCount, 0, TKeld_KBuildingNPC::kSlotSize);
  }
  if (!vr_KBuildingNPC) return;
  // Placed object f of the working layout is zone object f.
  if (vr_KDraw) vr_KDraw->FBattleObjectLinks.assign(static_cast<size_t>(SiegeObjectCount), -1);
  const uint8_t ownCamp = PlayerTable[0].Camp;
  const bool upgrades = BattleKind == 5 || BattleKind == 15;
  for (int32_t f = 0; f < SiegeObjectCount; ++f) {
    const RPlacedObject& rec = vr_KBuildingNPC->Record(TKeld_KBuildingNPC::kWorkSlot, f);
    if (rec.TemplateId == 0) continue;
    SiegeObject& o = SiegeObjects[static_cast<size_t>(f)];
    if (vr_KDraw) vr_KDraw->FBattleObjectLinks[static_cast<size_t>(f)] = f;
    if (!ownIdentity) {
      // The identity comes first: LinkBuildingNpc replaces the ObjectId set here, and the height
      // and costs below depend on the kind.
      TakeLayoutIdentity(o, rec, f, 1);
      if (IsBuildingKind(o.Kind)) LinkBuildingNpc(o);
    }
    if (IsTowerKind(o.Kind) && o.State != 2) ++TowerCount;
    o.Row = rec.CellX;
    o.Col = rec.CellY;
    o.Rows = rec.Width;
    o.Cols = rec.Depth;
    if (upgrades && vr_StageCtrl &&
        ((o.Kind == 44005 && vr_StageCtrl->FHqUpgradeBuildings[0] != 0) ||
         (o.Kind == 44007 && vr_StageCtrl->FHqUpgradeBuildings[1] != 0))) {
      // The object grows by one row and column while its low corner stays put. Row 50 with 4 rows
      // covers 47 to 50, and afterwards row 51 with 5 rows covers 47 to 51.
      ++o.Rows;
      ++o.Cols;
      ++o.Row;
      ++o.Col;
    }
    o.Height = SiegeObjectHeight(f);
    // The seed depends only on template and cell. Template 300 at row 50, column 60 gives 470,
    // which becomes 214 after the remainder.
    o.Variant = SharedRandom(static_cast<uint8_t>((o.Template + o.Row + 2 * o.Col) % 256), 3);
    const uint8_t defCost = NpcCostByte(o.NpcDef);
    for (int32_t i = 0; i < o.Rows; ++i)
      for (int32_t j = 0; j < o.Cols; ++j) {
        const int32_t r = o.Row - i, c = o.Col - j;
        if (r < 0 || c < 0 || r > GridMax || c > GridMax || r >= kGridSide || c >= kGridSide) continue;
        // Later rules override earlier ones, so their order is the priority. A fallen object
        // always ends at 1, even where a missing NPC cost has just set 99.
        int32_t cost = defCost;
        if (IsBuildingKind(o.Kind) || (o.Kind >= 45023 && o.Kind <= 45029) || (o.Kind >= 45001 && o.Kind <= 45020))
          cost = 30;
        if (o.Kind == 45010 && InSafeZone(o.Row)) cost = 1;
        // Opens a passage two columns wide for the object's own camp. With Col 60 these are
        // columns 59 and 58, while the other camp finds the full cost there.
        if ((o.Kind == 45019 || o.Kind == 45020) && o.Camp == ownCamp && (j == 1 || j == 2)) cost = 1;
        if (defCost == 0) cost = 99;
        if (o.State == 2) cost = 1;
        Grid(r, c).TerrainCost = static_cast<uint8_t>(cost);
      }
  }
}

// Binds the object to the first NPC that fits and stops there. Kinds 41391 to 41399 accept any NPC
// type, so they take the first table entry. If nothing fits, object and NPCs stay unchanged.
void TQM_Fight::LinkBuildingNpc(SiegeObject& O) {
  const int32_t npcs = std::min<int32_t>(NpcCount, kTableSize);
  const bool anyType = O.Kind >= 41391 && O.Kind <= 41399;
  for (int32_t j = 0; j < npcs; ++j) {
    Human& n = NpcTable[static_cast<size_t>(j)];
    if (!anyType && !(n.TypeId >= 44003 && n.TypeId <= 44999 && n.TypeId != 44008)) continue;
    const int64_t id =
        siege_rules::kObjectIdBase + static_cast<int64_t>(BuildingObjectIndex) * siege_rules::kObjectIdStep + O.Template;
    // The id has to fit in 32 bits. Index 19474 still fits with a template up to 83647, while
    // 19475 is already too large with template 0.
    if (BuildingObjectIndex < 0 || id > INT32_MAX) {
      WriteErrorLog("battle: building object index " + std::to_string(BuildingObjectIndex) + " gives no object id");
      return;
    }
    BuildingNpcType = static_cast<uint16_t>(n.TypeId);
    O.ObjectId = static_cast<int32_t>(id);
    n.OwnerId = O.ObjectId;
    // ApplyBuildingLife finds the object again through this index.
    n.OwnerIndex = BuildingObjectIndex;
    return;
  }
}

// The height counts the diagonal steps UpdateSeeThroughObjects looks behind the object. Unlisted
// kinds and indices out of range give 4.
uint8_t TQM_Fight::SiegeObjectHeight(int32_t I) const {
  if (I < 0 || I >= kSiegeObjects) return 4;
  switch (SiegeObjects[static_cast<size_t>(I)].Kind) {
    case 45001: return 6;
    case 45002: return 4;
    case 45006: return 8;
    case 45007: return 9;
    case 45010: return 7;
    case 45019: return 10;
    case 45020: return 14;
    case 45023: return 14;
    case 45024: return 13;
    case 45025:
    case 45026:
    case 45027: return 19;
    case 45028: return 9;
    case 45029: return 6;
    default: return 4;
  }
}

void TQM_Fight::ApplyBuildingLife(int32_t NpcIndex, int32_t Life) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return;
  const Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  if (!IsBuildingKind(n.TypeId)) return;
  // A building NPC bound to no object in use has no life to show.
  if (n.OwnerIndex < 0 || n.OwnerIndex >= std::min(SiegeObjectCount, kSiegeObjects)) return;
  SiegeObject& o = SiegeObjects[static_cast<size_t>(n.OwnerIndex)];
  // At least 1, so that a maximum below 35 does not lead to a division by zero. A maximum of 3500
  // gives steps of 100, and a life of 1750 then shows as 17.
  const int32_t step = std::max(1, n.MaxLife / kLifeSteps);
  o.Life = Life / step;
  // A living building never shows 0, because 0 is what makes it fall below. With steps of 100, a
  // life of 50 would otherwise round down to it.
  if (o.Life == 0 && Life > 0) o.Life = 1;
  // Full life always shows as 35, also when the maximum is too small to divide: 20 of 20 would
  // show as 20.
  if (n.MaxLife == Life) o.Life = kLifeSteps;
  if (o.Life > 0) return;
  o.State = 2;
  SiegeOver = 1;
  SetSiegeFootprintCost(o, 1);
  if (vr_KBuildingNPC) vr_KBuildingNPC->SetObjectState(n.OwnerIndex, 2);
  FightersChanged = 1;
  EndCheckOnArrival = 1;
}

// Switches this NPC type to AI mode 7 at a fifth of its life or less, so at 200 of 1000. The test
// for mode 7 keeps later calls from setting the profile again.
void TQM_Fight::EnrageAtLowLife(int32_t NpcIndex) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  if (n.TypeId != 60393 || n.Life > n.MaxLife / 5 || n.AiMode == 7) return;
  n.AiMode = 7;
  SetNpcAiProfile(NpcIndex);
  // Copied after SetNpcAiProfile, so that the fighter gets what that call leaves in the table.
  n.Profile = NpcProfiles[static_cast<size_t>(NpcIndex)];
}

// Each building moves the marker to its own cell, and objects from there up to 5 rows and columns
// further on are highlighted. The marker lives in QM between calls, so objects listed before the
// building can be caught on the next call.
void TQM_Fight::HighlightBuildingGroupStep() {
  if ((BattleKind != 5 && BattleKind != 15) || !QM) return;
  TQM& qm = *QM;
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count && SiegeOver == 0; ++i) {
    SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    if (o.Template == 0) continue;
    if (IsBuildingKind(o.Kind) && o.Row != 0 && o.Col != 0) {
      qm.MarkerCol = o.Col;
      qm.MarkerRow = o.Row;
      // Held at 2, the value that sets MarkerDone below.
      qm.MarkerSightings = static_cast<uint8_t>(std::min(qm.MarkerSightings + 1, 2));
    }
    const int32_t dc = o.Col - qm.MarkerCol, dr = o.Row - qm.MarkerRow;
    if (qm.MarkerCol != 0 && qm.MarkerRow != 0 && dc >= 0 && dc <= 5 && dr >= 0 && dr <= 5) o.GroupHighlight = 1;
  }
  if (qm.MarkerSightings == 2) qm.MarkerDone = 1;
}

void TQM_Fight::UpdateSeeThroughObjects() {
  if (!HasSiegeObjects(BattleKind, MapId)) return;
  const Human& own = PlayerTable[0];
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) {
    SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    o.SeeThrough = 0;
    if (o.Template == 0 || !HidesCells(o.Kind)) continue;
    // Steps diagonally towards lower rows and columns, one cell for each unit of height. An object
    // at row 50, column 60 with height 4 tests the cells from 50, 60 to 46, 56.
    for (int32_t k = 0; k <= o.Height; ++k) {
      const int32_t r = o.Row - k, c = o.Col - k;
      bool hit = own.Row >= r - o.Rows && own.Row <= r && own.Col >= c - o.Cols && own.Col <= c;
      // The bounds come first because the diagonal can leave the grid, where there is no cell
      // record to read.
      if (!hit && r >= 0 && c >= 0 && r < kGridSide && c < kGridSide) {
        const BattleCellRecord& rec = CellRecord(r, c);
        hit = rec.ReachMark1 != 0 || rec.CellItem != 0 ||
              (EnemyOnAttackMark != 0 && (rec.ReachMark2 != 0 || rec.ReachMark3 != 0));
      }
      if (hit) {
        o.SeeThrough = 1;
        break;
      }
    }
  }
}

void TQM_Fight::FlagObjectsUnderCursor() {
  if (!HasSiegeObjects(BattleKind, MapId)) return;
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) {
    SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    o.UnderCursor = o.Template != 0 && Covers(o, HoverRow, HoverCol) ? 1 : 0;
  }
}

// While the player aims, flags are only added, for enemy objects outside the safe zone. Any other
// command, or a pending action, clears them for all objects whatever the cell.
void TQM_Fight::FlagAttackableObjects(int32_t Row, int32_t Col) {
  const uint8_t mode = Command.CommandMode;
  const Human& own = PlayerTable[0];
  if ((mode == 2 || mode == 3 || mode == 27) && own.PendingAction == 0) {
    if (CellRecord(Row, Col).ReachMark2 == 0) return;
    ForEachSiegeObjectAt(Row, Col, [&](int32_t i) {
      SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
      if (o.Camp != own.Camp && !InSafeZone(o.Row)) o.Attackable = 1;
    });
    return;
  }
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) SiegeObjects[static_cast<size_t>(i)].Attackable = 0;
}

// Needs the area mark of this cell to be written already. It only sets flags; ClearAreaObjectFlags
// removes them before the next pass.
void TQM_Fight::FlagAreaObjects(int32_t Row, int32_t Col) {
  if ((BattleKind != 5 && BattleKind != 15) || CellRecord(Row, Col).ReachMark3 == 0) return;
  const uint8_t ownCamp = PlayerTable[0].Camp;
  ForEachSiegeObjectAt(Row, Col, [&](int32_t i) {
    SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    if (o.Camp != ownCamp && !InSafeZone(o.Row)) o.InArea = 1;
  });
}

void TQM_Fight::ClearAreaObjectFlags() {
  if (BattleKind != 5 && BattleKind != 15) return;
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) SiegeObjects[static_cast<size_t>(i)].InArea = 0;
}

// True only on the object's corner cell, and only if that cell can be entered; a cost of 99 counts
// as blocked.
bool TQM_Fight::IsObjectAnchorAt(int32_t I, int32_t Row, int32_t Col) const {
  if (I < 0 || I >= kSiegeObjects || Row < 0 || Col < 0 || Row >= kGridSide || Col >= kGridSide) return false;
  const SiegeObject& o = SiegeObjects[static_cast<size_t>(I)];
  const BattleGridCell& g = Grid(Row, Col);
  return o.Row == Row && o.Col == Col && g.Usable != 0 && g.TerrainCost <= 98;
}

// Fallen objects and traps do not count.
bool TQM_Fight::HasOwnCampObjectAt(int32_t Row, int32_t Col, uint8_t Camp) const {
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) {
    const SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    if (o.Template != 0 && Covers(o, Row, Col) && o.State != 2 && o.Camp == Camp && !IsTrapKind(o.Kind))
      return true;
  }
  return false;
}

bool TQM_Fight::SiegeObjectInArea(int32_t Obj) const {
  return Obj >= 0 && Obj < kSiegeObjects && SiegeObjects[static_cast<size_t>(Obj)].InArea != 0;
}

// Aims at the object's corner cell whichever of its cells was given, so each part of a large
// object leads to the same target. The first match in index order wins, and without one the action
// cell stays as it was.
bool TQM_Fight::AimAtObjectAt(int32_t Row, int32_t Col) {
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) {
    const SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    if (o.Present == 0 || o.Template == 0 || !Covers(o, Row, Col)) continue;
    Human& own = PlayerTable[0];
    own.ActionRow = static_cast<uint8_t>(o.Row);
    own.ActionCol = static_cast<uint8_t>(o.Col);
    return true;
  }
  return false;
}
