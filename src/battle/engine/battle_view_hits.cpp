// The battle view's geometric questions: the command-bar button and the
// sub-list row under the mouse, cells and points on the screen, and the
// per-fighter flags (under the cursor, inside the area mark) that the marks
// and the selected cell decide.
#include <cstdint>
#include <cstdlib>

#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/qm_fight.h"

namespace {

// Buttons dragged off the bar or never laid out sit at or beyond this.
constexpr int64_t kHitUnplacedButton = 2147483624;
// Half the side of a square button, used to measure the mouse from the button's centre.
constexpr int32_t kHitButtonHalf = 24;
constexpr int32_t kHitStripEntry = 26;
constexpr int32_t kHitStripWidth = 302;
constexpr int32_t kHitStripHeight = 26;
constexpr int32_t kHitRowHeight = 20;
constexpr int32_t kHitRowInset = 15;
constexpr int32_t kHitRowRight = 150;

bool HitBuildingType(int32_t Type) {
  return (Type >= 44003 && Type <= 44999 && Type != 44008) || (Type >= 41391 && Type <= 41399);
}

}  // namespace

bool TQM_Fight::ButtonUnderMouse(int32_t Entry) const {
  if (Entry < 0 || Entry >= kCommandEntries) return false;
  const TableStructure& e = CommandBar[static_cast<size_t>(Entry)];
  // The sums need 64 bits: the unplaced limit 2147483624 plus 24 is already one more than a 32-bit
  // integer holds.
  const int64_t x = e.ButtonX, y = e.ButtonY, mx = MouseX, my = MouseY;
  if (Entry == kHitStripEntry) return x < mx && mx < x + kHitStripWidth && y < my && my < y + kHitStripHeight;
  if (x >= kHitUnplacedButton || y >= kHitUnplacedButton) return false;
  // The comparison is strict, so the border does not count: offsets 1 to 47 from the button's
  // corner hit, 0 and 48 miss.
  return std::llabs(mx - (x + kHitButtonHalf)) < kHitButtonHalf && std::llabs(my - (y + kHitButtonHalf)) < kHitButtonHalf;
}

// The lowest enabled entry wins where buttons overlap. Entry 0 is not tested, which leaves 0 free
// to mean no button.
uint8_t TQM_Fight::HoveredCommand() const {
  for (int32_t i = 1; i < kCommandEntries; ++i)
    if (CommandBar[static_cast<size_t>(i)].Enabled != 0 && ButtonUnderMouse(i)) return static_cast<uint8_t>(i);
  return 0;
}

uint8_t TQM_Fight::SubEntryUnderMouse() const {
  const uint8_t cmd = Command.CommandMode;
  if (cmd >= kCommandEntries) return 0;
  const TableStructure& e = CommandBar[cmd];
  const int64_t ox = static_cast<int64_t>(e.ButtonX) + Command.SubListX;
  const int64_t oy = static_cast<int64_t>(e.ButtonY) + Command.SubListY;
  if (!(ox + kHitRowInset < MouseX && MouseX < ox + kHitRowRight)) return 0;
  // Row 1 covers offsets 16 to 34 below the list's origin and row 2 covers 36 to 54; the shared
  // border at 35 belongs to neither, so the result there is 0.
  for (int32_t i = 1; i <= e.SkillCount && i <= 16; ++i)
    if (oy + kHitRowHeight * (i - 1) + kHitRowInset < MouseY && MouseY < oy + kHitRowHeight * i + kHitRowInset)
      return static_cast<uint8_t>(i);
  return 0;
}

// Besides answering, this stores the result in the cell's OnScreen flag, so a call changes the
// record.
bool TQM_Fight::CellOnScreen(int32_t Row, int32_t Col) {
  BattleCellRecord& c = CellRecord(Row, Col);
  c.OnScreen = 0;
  if (c.ScreenX < -96 || c.ScreenX > 899 || c.ScreenY < -32 || c.ScreenY > 699) return false;
  c.OnScreen = 1;
  return true;
}

// Decides which camp UpdateMarkFlags treats as the target: the own camp for these commands, the
// other camps for the rest.
bool TQM_Fight::IsFriendlyCommand() const {
  const uint8_t mode = Command.CommandMode;
  return mode == 6 || (mode == 17 && Command.SelectedSubEntry >= 1 && Command.SelectedSubEntry <= 3);
}

bool TQM_Fight::NpcInArea(int32_t NpcIndex) const {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return false;
  const Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  // Both scans stay on the grid: a body reaching past the edge has no cells
  // there to carry a mark.
  for (int32_t r = 0; r <= n.ExtentRows; ++r)
    for (int32_t c = 0; c <= n.ExtentCols; ++c)
      if (BoatCoversMarkedCell(NpcIndex, n.Row - r, n.Col - c) || BoatCoversMarkedCell(NpcIndex, n.Row + r, n.Col + c))
        return true;
  return false;
}

// Rebuilds the cursor and area flags from the current marks and hover cell. RunStep calls it after
// ShowMoveReach, so it sees marks redrawn in the same step.
void TQM_Fight::UpdateMarkFlags() {
  const uint8_t before = EnemyOnAttackMark;
  EnemyOnAttackMark = 0;
  const uint8_t ownCamp = PlayerTable[0].Camp;
  const bool friendly = IsFriendlyCommand();
  const auto targetSide = [&](uint8_t Camp) { return friendly ? Camp == ownCamp : Camp != ownCamp; };
  const bool siege = IsTrainingBattle();
  // Looks at ReachMark2, while the area flags below look at ReachMark3. Once one fighter has set
  // the flag, the others leave it alone.
  const auto noteEnemyOnMark = [&](const Human& H) {
    if (siege && EnemyOnAttackMark == 0 && CellRecord(H.Row, H.Col).ReachMark2 != 0 && targetSide(H.Camp))
      EnemyOnAttackMark = 1;
  };

  for (int32_t i = 0; i < PlayerCount && i < kTableSize; ++i) {
    Human& h = PlayerTable[static_cast<size_t>(i)];
    // Skipped fighters keep their flags from the last update; for the own fighter that lasts until
    // AtRest is 1.
    if (h.Present == 0 || h.Dead != 0 || (i == 0 && h.AtRest != 1)) continue;
    if (i != 0) noteEnemyOnMark(h);
    h.UnderCursor = h.Row == HoverRow && h.Col == HoverCol ? 1 : 0;
    h.InArea = CellRecord(h.Row, h.Col).ReachMark3 != 0 && targetSide(h.Camp) ? 1 : 0;
  }

  const bool buildingKinds = BattleKindAmong(BattleKind, {5, 11, 13, 15});
  for (int32_t i = 0; i < NpcCount && i < kTableSize; ++i) {
    Human& n = NpcTable[static_cast<size_t>(i)];
    if (n.Present == 0 || n.Dead != 0) continue;
    noteEnemyOnMark(n);
    // The box reaches from the fighter's cell toward lower rows and columns: at row 10 with extent
    // 2 it spans rows 8 to 10. A cell outside the box must also pass InBoatExtent.
    const bool inBox = HoverRow + n.ExtentRows >= n.Row && HoverRow <= n.Row && HoverCol + n.ExtentCols >= n.Col &&
                       HoverCol <= n.Col;
    if (inBox)
      n.UnderCursor = InBoatFootprint(i, HoverRow, HoverCol) ? 1 : 0;
    else
      n.UnderCursor = InBoatExtent(i, HoverRow, HoverCol) && InBoatFootprint(i, HoverRow, HoverCol) ? 1 : 0;
    // A building whose object lies in the area is flagged whatever its camp. If this test fails,
    // it still gets the ordinary cell and camp test.
    if (buildingKinds && n.OwnerIndex != -1 && HitBuildingType(n.TypeId) && SiegeObjectInArea(n.OwnerIndex))
      n.InArea = 1;
    else
      n.InArea = NpcInArea(i) && targetSide(n.Camp) ? 1 : 0;
  }

  const uint8_t mode = Command.CommandMode;
  const bool attacking = (mode >= 2 && mode <= 6) || mode == 27;
  // The see-through objects are refreshed only when the flag has changed since the last update,
  // which is why its old value is saved before the reset.
  if (buildingKinds && EnemyOnAttackMark != before && attacking) UpdateSeeThroughObjects();
}

void TQM_Fight::ShowMoveReach() {
  Human& own = PlayerTable[0];
  // The cost field is built from the own cell before the reach is marked. Command 1 uses MoveRange
  // and command 18 LeapRange; under another command nothing is redrawn.
  if (Command.CommandMode == 1) {
    BuildMoveCostField(own.Row, own.Col, own.Camp, own.MoveRange, 0);
    MarkReach(1, 0);
  } else if (Command.CommandMode == 18) {
    BuildMoveCostField(own.Row, own.Col, own.Camp, own.LeapRange, 1);
    MarkReach(8, 0);
  }
}
