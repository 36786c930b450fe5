// The items lying on battle cells, drawn with their ground pictures at the
// cells' screen points; while Ctrl is held some show their names.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "resources/dx_sur_item_db.h"
#include "world/own/role.h"

namespace qm_ground_items {

// Battle kind 15: the bombs of kinds 4..9 and the power-ups of kinds 1..9
// (0: none).
constexpr std::array<uint16_t, 10> kBombItems{0, 0, 0, 0, 58028, 58029, 58030, 58031, 0, 58027};
// Indexed by a cell's B mark. Entry 9 is the same item as bomb kind 9, so DrawKind15Cells takes
// its name from BombName and not from the item table.
constexpr std::array<uint16_t, 10> kPowerUpItems{0, 28055, 28056, 28059, 28060, 28042, 28043, 28036, 26022, 58027};
// The names shown for the bombs of kinds 5, 6, 7 and 9.
constexpr std::array<const char*, 4> kBombNames{"特制炸弹", "疯狂炸弹", "遥控炸弹", "普通炸弹"};

// Battle kind 15 uses the same ids as bombs. The two readings never meet, because the range is
// tested only in DrawPlacedItems and DrawGroundItems sends kind 15 elsewhere.
constexpr uint16_t kFlagFirst = 58027, kFlagLast = 58030;
constexpr int32_t kTorchWarMap = 1736603;

// The draw is noted first, so it is recorded even when there is no picture database to draw from.
void DrawItem(int32_t X, int32_t Y, uint16_t Item) {
  NoteBattleDraw({TBattleDrawNote::Picture, "item", 0, Item, 0, 0, X, Y, 0, 0, "", 0, 0});
  if (vr_DXSurItemDB) vr_DXSurItemDB->DrawGroundPicture(0, 0, X, Y, Item);
}

void DrawName(int32_t X, int32_t Y, const std::string& Name) {
  // Each byte of the name moves the start 4 pixels left of X + 48: an 8-byte name starts at X +
  // 16, a 12-byte name at X.
  TMyImage::DrawStyledText(1, X - 4 * static_cast<int32_t>(Name.size()) + 48, Y, Name, 15, 0xFFE0);
}

std::string ItemName(uint16_t Item) {
  // An unknown item gives an empty name; its picture is drawn all the same.
  const Item3Record* rec = FindItemRecord(Item);
  return rec ? rec->Name.str() : std::string();
}

std::string BombName(uint8_t Kind) {
  // The kinds skip 8, which has no item in kBombItems, so the kind cannot index kBombNames
  // directly.
  switch (Kind) {
    case 5: return GBK(kBombNames[0]);
    case 6: return GBK(kBombNames[1]);
    case 7: return GBK(kBombNames[2]);
    case 9: return GBK(kBombNames[3]);
    default: return {};
  }
}

// The cell's screen point written from its map point and the view.
BattleCellRecord& PlaceCell(TQM_Fight& F, int32_t Row, int32_t Col) {
  // The record itself is changed, so later readers of the cell see the new point. Row and Col must
  // be on the grid before the call: callers test them or bound their loops.
  BattleCellRecord& cell = F.CellRecord(Row, Col);
  cell.ScreenX = cell.BaseX + F.ViewX;
  cell.ScreenY = cell.BaseY + F.ViewY;
  return cell;
}

// For positions that come from stored lists and not from a bounded loop.
bool OnGrid(int32_t Row, int32_t Col) {
  return Row >= 0 && Col >= 0 && Row < TQM_Fight::kGridSide && Col < TQM_Fight::kGridSide;
}

// The item of a usable, shown cell of battle kinds 5 and 7.
void DrawListedCell(TQM_Fight& F, int32_t Row, int32_t Col) {
  // The grid test has to come first, since Grid is indexed with the same row and column.
  if (!OnGrid(Row, Col) || F.Grid(Row, Col).Usable == 0) return;
  BattleCellRecord& cell = PlaceCell(F, Row, Col);
  if (cell.OnScreen == 0 || cell.CellItem == 0) return;
  DrawItem(cell.ScreenX + 29, cell.ScreenY - 6, cell.CellItem);
}

void DrawKind15Cells(TQM_Fight& F) {
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  const bool names = F.CtrlHeld != 0;
  // The marks have a side length of their own, so the loop stops at the smaller of the two bounds.
  const int32_t last = std::min<int32_t>(F.GridMax, Tvr_Role::kCellMarkSide - 1);
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      if (F.Grid(r, c).Usable == 0) continue;
      const Tvr_Role::TCellMarks marks = role.CellMarkAt(r, c);
      if (marks.A == 0 && marks.B == 0) continue;
      BattleCellRecord& cell = PlaceCell(F, r, c);
      if (cell.OnScreen == 0) continue;
      const int32_t x = cell.ScreenX, y = cell.ScreenY;
      // The size test guards the table lookup; a mark past the end or one with a 0 entry, such as
      // 8, draws nothing. A cell with both marks gets both pictures at the same point, the
      // power-up second.
      if (static_cast<size_t>(marks.A) < kBombItems.size() && kBombItems[marks.A] != 0) {
        DrawItem(x + 29, y - 5, kBombItems[marks.A]);
        // Kind 4 has a picture but no name in BombName, so no name is drawn for it.
        if (names && marks.A != 4) DrawName(x, y, BombName(marks.A));
      }
      if (static_cast<size_t>(marks.B) < kPowerUpItems.size() && kPowerUpItems[marks.B] != 0) {
        DrawItem(x + 29, y - 5, kPowerUpItems[marks.B]);
        if (names) DrawName(x, y, marks.B == 9 ? BombName(9) : ItemName(kPowerUpItems[marks.B]));
      }
    }
}

// The items the battle put on cells; camp flags only of the own camp; the
// torch marks of one map.
void DrawPlacedItems(TQM_Fight& F) {
  const uint8_t ownCamp = F.PlayerTable[0].Camp;
  const bool torchMarks = F.BattleKind == 14 && F.MapId == kTorchWarMap;
  const int32_t last = std::min<int32_t>(F.GridMax, TQM_Fight::kGridSide - 1);
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      if (F.Grid(r, c).Usable == 0) continue;
      const BattleCellRecord& held = F.CellRecord(r, c);
      if (held.OnScreen == 0) continue;
      if (held.CellItem != 0) {
        BattleCellRecord& cell = PlaceCell(F, r, c);
        if (F.CellOnScreen(r, c)) {
          const uint16_t item = cell.CellItem;
          // Items outside the flag range are drawn for everyone. A flag of another camp falls
          // through both branches and stays undrawn.
          if (item < kFlagFirst || item > kFlagLast)
            DrawItem(cell.ScreenX + 29, cell.ScreenY - 6, item);
          else if (cell.CellItemCamp == ownCamp)
            DrawItem(cell.ScreenX + 29, cell.ScreenY, item);
        }
      }
      if (!torchMarks || held.OnScreen == 0) continue;
      // This lookup takes the column before the row, unlike Grid and CellRecord. A negative result
      // is skipped before it can be used as an index.
      const int32_t m = F.FindCellMark(2, c, r);
      if (m < 0 || F.CellMarkList2[static_cast<size_t>(m)].Present == 0) continue;
      DrawItem(held.ScreenX + 29, held.ScreenY - 6, static_cast<uint16_t>(F.CellMarkList2[static_cast<size_t>(m)].Value));
    }
}

}  // namespace qm_ground_items

void TQM::DrawGroundItems() {
  using namespace qm_ground_items;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  switch (f.BattleKind) {
    case 5:
    case 7:
      DrawListedCell(f, f.ItemCellRow, f.ItemCellCol);
      // A mine entry keeps its column in byte 0 and its row in byte 1, hence the swapped order.
      for (const std::array<uint8_t, 6>& e : f.MineList) DrawListedCell(f, e[1], e[0]);
      return;
    case 13:
      for (const TFightGroundPicture& spot : f.FGroundPictures) {
        if (spot.Picture == 0 || !OnGrid(spot.Row, spot.Col)) continue;
        BattleCellRecord& cell = PlaceCell(f, spot.Row, spot.Col);
        if (cell.OnScreen == 0) continue;
        DrawItem(cell.ScreenX + 29, cell.ScreenY - 5, spot.Picture);
        if (f.CtrlHeld != 0) DrawName(cell.ScreenX, cell.ScreenY, ItemName(spot.Picture));
      }
      return;
    case 15:
      return DrawKind15Cells(f);
    default:
      // The flag is only read here, so the items are drawn on each call for as long as it stays
      // set.
      if (f.GroundItemsChanged != 0) DrawPlacedItems(f);
      return;
  }
}
