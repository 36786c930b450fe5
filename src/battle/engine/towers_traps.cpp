// The siege objects that act by themselves (towers shoot, traps fire) while
// this client drives the NPCs, the nearest enemy object of the NPC AI, and
// the items lying on battlefield cells.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "features/housing/keld_kdraw.h"
#include "platform/random.h"

namespace {

using namespace siege_rules;

// Reach in cells, counted as rows plus columns by ChooseTowerTarget.
int32_t TowerReach(int32_t Kind) {
  switch (Kind) {
    case 45023:
    case 45024: return 6;
    case 45025: return 8;
    case 45026:
    case 45027: return 7;
    default: return 10;
  }
}

// Raising N to at least 1 keeps a zero or negative count from turning into an empty or huge
// unsigned range.
int32_t Draw(int32_t N) {
  return static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(std::max(N, 1))));
}

constexpr uint16_t kMarkerItem = 24025, kFlagItemA = 40421, kFlagItemB = 40422, kAreaFlagItem = 40941;

}  // namespace

// One step lets each idle tower try a shot. ShotState 2 marks the shot as under way, and the tower
// is passed over until that state is back at 0.
void TQM_Fight::TowersStep() {
  if (DrivesNpcs == 0 || (BattleKind != 5 && BattleKind != 15)) return;
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) {
    SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    // A destroyed tower no longer shoots.
    if (!IsTowerKind(o.Kind) || o.Present == 0 || o.State == 2 || o.ShotState != 0) continue;
    // More towers make each one shoot less often: 25 towers give Draw(2 + 8), so a tower goes on
    // only when that draw is 0.
    if (Draw(TowerCount / 10 + 8) != 0) continue;
    const int32_t t = ChooseTowerTarget(i);
    LastTowerTarget = t;
    // Without a target ShotState stays 0, so the tower may try again in a later step.
    if (t == -1 || t >= 256) continue;
    const Human& h = MergedTable[static_cast<size_t>(t)];
    // The target's cell is copied, so the shot keeps its aim even if the fighter moves on.
    o.TargetRow = h.Row;
    o.TargetCol = h.Col;
    o.ShotState = 2;
    SendBattleRequest(243, 3, i);
  }
}

// Walks the fighters in table order, preferring nearer ones, but random draws may accept a
// candidate at once or drop it again. After a drop the next fighter within reach is taken whatever
// its distance. The result is -1 when nobody fits or the last candidate was dropped.
int32_t TQM_Fight::ChooseTowerTarget(int32_t I) {
  if (I < 0 || I >= kSiegeObjects) return -1;
  const SiegeObject& o = SiegeObjects[static_cast<size_t>(I)];
  const int32_t reach = TowerReach(o.Kind);
  const int32_t count = std::min<int32_t>(MergedCount, kMergedSize);
  int32_t result = -1;
  for (int32_t k = 0; k < count; ++k) {
    const Human& h = MergedTable[static_cast<size_t>(k)];
    // Measured from the cell one row and one column inside the anchor.
    const int32_t d = std::abs(o.Row - 1 - h.Row) + std::abs(o.Col - 1 - h.Col);
    if (h.Present == 0 || h.Dead != 0 || InBufferZone(h.Row) || h.Camp == o.Camp || d > reach) continue;
    if (result != -1) {
      const Human& r = MergedTable[static_cast<size_t>(result)];
      if (d >= CellDistance(o.Row, o.Col, r.Row, r.Col)) continue;
    }
    result = k;
    if (Draw(3) == 0) return k;
    // Near fighters face more drops. At distance 5, e is 3 and all three draws apply: the
    // candidate stays only if Draw(3) is 2 and the other two are at least 2. At distance 10, e is
    // 7 and only the first draw applies.
    const int32_t e = std::max(3, d - 3);
    if (Draw(e) < 2) result = -1;
    if (e <= 4 && Draw(4) < 2) result = -1;
    if (e <= 6 && Draw(5) < 2) result = -1;
  }
  return result;
}

// Camp is the side that does not set the traps off: a trap of the same camp stays quiet.
void TQM_Fight::TriggerTrapsAt(uint8_t Row, uint8_t Col, uint8_t Camp) {
  if (DrivesNpcs == 0 || !HasSiegeObjects(BattleKind, MapId)) return;
  ForEachSiegeObjectAt(Row, Col, [&](int32_t i) {
    SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    // A fired trap waits for the server's answer before it can fire again.
    if (!IsTrapKind(o.Kind) || o.Camp == Camp || o.State != 0 || o.ShotState != 0) return;
    o.ShotFrame = 0;
    // The drawing counter restarts together with the trap's own frame.
    if (vr_KDraw) vr_KDraw->FFrameCounter = o.ShotFrame;
    o.ShotState = 2;
    SendBattleRequest(241, 3, i);
  });
}

// Besides returning an object index or -1, this updates the NPC's target fields. Distance ends as
// the distance of the nearest object found, or as the sight range when none was; a bad NpcIndex
// leaves it untouched.
int32_t TQM_Fight::NearestEnemyObject(int32_t NpcIndex, int32_t& Distance) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return -1;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  int32_t best = n.Profile.SightRange();
  int32_t result = -1;
  const int32_t count = std::clamp(SiegeObjectCount, 0, kSiegeObjects);
  for (int32_t i = 0; i < count; ++i) {
    const SiegeObject& o = SiegeObjects[static_cast<size_t>(i)];
    if (o.Present == 0 || o.State == 2 || InSafeZone(o.Row) || o.Camp == n.Camp || IsTrapKind(o.Kind)) continue;
    const int32_t d = CellDistance(n.Row, n.Col, o.Row, o.Col);
    Distance = d;
    // Since best starts at the sight range, farther objects cannot win. On equal distance the
    // later object replaces the earlier one.
    if (d <= best) {
      best = d;
      result = i;
    }
  }
  Distance = best;
  const bool objectTarget = n.TargetKind == 3 && n.TargetIndex >= 0 && n.TargetIndex < kSiegeObjects;
  if (objectTarget) {
    const SiegeObject& t = SiegeObjects[static_cast<size_t>(n.TargetIndex)];
    // With nothing in sight the NPC holds on to its current object, as long as that is present and
    // not destroyed.
    if (result == -1 && t.Present != 0 && t.State != 2) result = n.TargetIndex;
    if (t.State == 2) {
      result = -1;
      n.TargetIndex = -1;
    }
  }
  // The chase range can be shorter than the sight range: with sight 12 and chase 8, an object at
  // distance 10 is found but refused.
  if (n.Profile.TakesTargets() == 0 || n.Profile.ChaseRange() < best) result = -1;
  if (result != -1) n.TargetKind = 3;
  return result;
}

// Reads the item from the cell, so the cell must already hold it when this is called.
void TQM_Fight::NoteCellItemPlaced(uint8_t Row, uint8_t Col) {
  if (Row >= kGridSide || Col >= kGridSide) return;
  const uint16_t item = CellRecord(Row, Col).CellItem;
  if (BattleKind == 5 && siege_rules::IsTallyItem(item)) {
    ItemCellRow = Row;
    ItemCellCol = Col;
    UpdateSeeThroughObjects();
  } else if (BattleKind == 7 && item == kMarkerItem) {
    ItemCellRow = Row;
    ItemCellCol = Col;
  } else if (BattleKind == 11 || BattleKind == 13) {
    if (item == kFlagItemA) {
      FlagACellRow = Row;
      FlagACellCol = Col;
    } else if (item == kFlagItemB) {
      FlagBCellRow = Row;
      FlagBCellCol = Col;
    }
    UpdateSeeThroughObjects();
  }
}

void TQM_Fight::NoteCellItemRemoved(uint8_t Row, uint8_t Col) {
  if (Row >= kGridSide || Col >= kGridSide) return;
  // Taken by reference because setting it to 0 below empties the cell itself. The cell must still
  // hold the item on entry, or no branch recognises it.
  uint16_t& item = CellRecord(Row, Col).CellItem;
  if (BattleKind == 5 && siege_rules::IsTallyItem(item)) {
    ItemCellRow = 0;
    ItemCellCol = 0;
    item = 0;
    UpdateSeeThroughObjects();
  } else if (BattleKind == 7 && item == kMarkerItem) {
    ItemCellRow = Row;
    ItemCellCol = Col;
  } else if (BattleKind == 11 || BattleKind == 13) {
    if (item == kFlagItemA || item == kFlagItemB) item = 0;
    UpdateSeeThroughObjects();
  }
}

bool TQM_Fight::IsFlagItemInArea(int32_t Row, int32_t Col) const {
  const bool flagKind =
      BattleKind == 11 || BattleKind == 13 || BattleKind == 15 || (BattleKind == 12 && MapId >= 9601 && MapId <= 9603);
  // The bounds are checked before the cell record is read, so coordinates off the grid simply
  // answer false.
  if (!flagKind || Row < 0 || Col < 0 || Row >= kGridSide || Col >= kGridSide) return false;
  const BattleCellRecord& rec = CellRecord(Row, Col);
  return rec.ReachMark3 != 0 && rec.CellItem == kAreaFlagItem;
}
