// The shared primitives every client of a battle computes alike: the shared
// random pick and the per-camp presence footprints of the fighters.
#include <algorithm>
#include <array>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"

namespace {

// Keeps a presence counter per camp for the grid cells, which the movement-cost field reads to
// make cells held by other camps dearer. Marking and unmarking share one routine: it turns a shape
// into cells with amounts, then adds them to the counters or takes them off. An unmark needs the
// same anchor, camp, shape and mode as its mark, or presence stays behind. The shared random pick
// reads a table, so equal inputs give equal results.
struct TFootCell {
  int32_t Row;
  int32_t Col;
  uint16_t Amount;
};

// Another camp's body adds 99 to a cell's movement cost, which alone reaches the value the path
// planner treats as closed; a beside amount of 1 only makes the cell dearer.
constexpr uint16_t kBodyPresence = 99;
constexpr uint16_t kBesidePresence = 1;

bool IsTrainingMap(int32_t MapId) {
  return MapId >= 9601 && MapId <= 9603;
}

// Shape 5 is a body of its own only in the siege kinds and on the training
// maps; elsewhere it counts as one cell.
uint8_t EffectiveShape(uint8_t Shape, uint8_t Kind, int32_t MapId) {
  if (Shape != 5) return Shape;
  const bool siegeKind = Kind == 5 || Kind == 11 || Kind == 13 || Kind == 15;
  // The 0 falls to the default case of FootprintCells: 99 on the anchor and 1 on its four
  // neighbours.
  return siegeKind || IsTrainingMap(MapId) ? 5 : 0;
}

// The footprint's cells relative to the anchor, which is the body's highest
// row and column.
int32_t FootprintCells(uint8_t Shape, int32_t Row, int32_t Col, std::array<TFootCell, 9>& Out) {
  int32_t n = 0;
  // The index is not checked: shape 3 away from the low edges adds 1 + 3 + 2 + 2 + 1 = 9 cells,
  // exactly filling Out.
  auto add = [&](int32_t dr, int32_t dc, uint16_t amount) {
    Out[static_cast<size_t>(n++)] = {Row + dr, Col + dc, amount};
  };
  add(0, 0, kBodyPresence);
  switch (Shape) {
    case 3:
      add(-1, 0, kBodyPresence);
      add(0, -1, kBodyPresence);
      add(-1, -1, kBodyPresence);
      if (Row - 2 >= 0) {
        add(-2, -1, kBodyPresence);
        add(-2, 0, kBodyPresence);
      }
      if (Col - 2 >= 0) {
        add(-1, -2, kBodyPresence);
        add(0, -2, kBodyPresence);
      }
      if (Row - 2 >= 0 && Col - 2 >= 0) add(-2, -2, kBodyPresence);
      break;
    case 4:
      add(-1, 0, kBodyPresence);
      add(0, -1, kBodyPresence);
      add(-1, -1, kBodyPresence);
      break;
    case 5:
      add(-1, 0, kBodyPresence);
      add(0, -1, kBodyPresence);
      add(-1, -1, kBodyPresence);
      if (Row - 2 >= 0) {
        add(-2, -1, kBodyPresence);
        add(-2, 0, kBodyPresence);
      }
      break;
    default:
      add(-1, 0, kBesidePresence);
      add(0, -1, kBesidePresence);
      add(1, 0, kBesidePresence);
      add(0, 1, kBesidePresence);
      break;
  }
  return n;
}

}  // namespace

uint8_t TQM_Fight::SharedRandom(uint8_t Index, uint8_t N) const {
  // The unsigned 64-bit sum cannot overflow, and a negative start value wraps: index 10 with start
  // 250 gives 260 % 256 = 4.
  const size_t k = (static_cast<uint64_t>(Index) + static_cast<uint32_t>(FStartValue)) % 256;
  const uint8_t value = QM ? QM->BattleRandomTable[k][k] : 0;
  return N == 0 ? 0 : static_cast<uint8_t>(value % N);
}

void TQM_Fight::MarkFootprint(uint8_t Mode, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape) {
  MarkFootprintCells(Mode, Row, Col, Camp, Shape, false);
}

void TQM_Fight::UnmarkFootprint(uint8_t Mode, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape) {
  MarkFootprintCells(Mode, Row, Col, Camp, Shape, true);
}

void TQM_Fight::MarkFootprintCells(uint8_t Mode, int32_t Row, int32_t Col, uint8_t Camp, uint8_t Shape, bool Remove) {
  if (Mode > 1 || Camp >= BattleCellRecord::kCamps) return;
  std::array<TFootCell, 9> cells{};
  const int32_t n = FootprintCells(EffectiveShape(Shape, BattleKind, MapId), Row, Col, cells);
  for (int32_t i = 0; i < n; ++i) {
    const TFootCell& c = cells[static_cast<size_t>(i)];
    // Cells off the grid (a neighbour beyond the edge) are skipped.
    if (c.Row < 0 || c.Col < 0 || c.Row > GridMax || c.Col > GridMax || c.Row >= kGridSide || c.Col >= kGridSide)
      continue;
    const BattleGridCell& g = Grid(c.Row, c.Col);
    if (Mode == 0 && g.StartMark != 0) continue;
    BattleCellRecord& rec = CellRecord(c.Row, c.Col);
    uint16_t& counter = rec.CampPresence[Camp];
    uint8_t& marked = FPresenceMarked[CellIndex(c.Row, c.Col)];
    if (Remove) {
      if (g.Usable == 0) continue;
      // Stops at 0 instead of wrapping: 50 less 99 gives 0, not 65487.
      counter = counter > c.Amount ? static_cast<uint16_t>(counter - c.Amount) : 0;
      // Other camps may still stand here, so the flag drops only when all their counters are 0
      // too.
      if (counter == 0 && marked != 0)
        marked = std::any_of(rec.CampPresence.begin(), rec.CampPresence.end(), [](uint16_t v) { return v != 0; });
    } else {
      counter = counter > 65535 - c.Amount ? 65535 : static_cast<uint16_t>(counter + c.Amount);
      if (counter != 0) marked = 1;
    }
  }
}

void TQM_Fight::RaiseTopCamp(uint8_t Camp) {
  // AddPresenceCost sums camps only up to TopCamp, so a camp above it adds no cost until raised
  // here.
  if (Camp > TopCamp) TopCamp = Camp;
}
