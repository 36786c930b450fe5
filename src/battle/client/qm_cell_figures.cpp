// The figures standing on fixed cells of the event battles' maps, the timed
// cell effects that spread as a cross or a diamond, the own kill value over
// some battles and the snake parade of one event.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/client/battle_figures.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "world/own/role.h"

namespace qm_cell_figures {

using fighter_draw_rules::InSpan;

// Draws figures and effects on the battle map's cells, placing them by the cell's base point plus
// the fight's view offset. DrawCellFigures walks the shown walkable cells, asks CellFigureId for
// an appearance number taken from tables or fixed spans, then adds the kill total and hands over
// to DrawSnakeParade. RunCellEffects ages the active effects stored in the cells and passes them
// to DrawCellEffect, which spreads them through DrawEffectCell. The TQM drawing methods return at
// once without a QMFight, and the parade clears its own running flag when it ends.
struct TCellFigure {
  uint8_t Row, Col;
  uint16_t Figure;
};

// Battle kind 13 on battle maps 9601..9603.
constexpr TCellFigure kKind13Figures[] = {
    {20, 51, 41133}, {20, 66, 41133}, {26, 69, 41133}, {30, 51, 41133}, {30, 54, 41133}, {33, 72, 41133},
    {33, 78, 41133}, {36, 54, 41133}, {36, 77, 41133}, {39, 55, 41133}, {40, 52, 41133}, {41, 76, 41133},
    {43, 51, 41133}, {43, 80, 41133}, {48, 49, 41133}, {51, 54, 41133}, {51, 57, 41133}, {51, 83, 41133},
    {53, 49, 41133}, {58, 58, 41133}, {58, 72, 41133}, {59, 83, 41133}, {62, 54, 41133}, {67, 57, 41133},
    {68, 55, 41133}, {71, 83, 41133}, {73, 51, 41133}, {73, 52, 41133}, {75, 57, 41133}, {83, 45, 41133},
    {85, 72, 41133}, {88, 48, 41133}, {88, 55, 41133}, {90, 69, 41133}, {27, 57, 41128}, {48, 58, 41128},
    {75, 82, 41130}, {75, 84, 41130}, {77, 84, 41130},
};
// Battle kind 14 on battle map 1713400.
constexpr TCellFigure kKind14Figures[] = {
    {23, 57, 41133}, {24, 53, 41133}, {30, 62, 41133}, {30, 76, 41133}, {39, 54, 41133}, {40, 66, 41133},
    {46, 75, 41133}, {51, 66, 41133}, {53, 72, 41133}, {60, 50, 41133}, {63, 68, 41133}, {81, 53, 41133},
    {83, 71, 41133}, {88, 78, 41133}, {27, 49, 41145}, {38, 64, 41145}, {48, 65, 41145}, {78, 66, 41145},
    {27, 61, 41146}, {53, 51, 41146}, {67, 51, 41146}, {81, 63, 41146}, {84, 51, 41146},
};
// Battle kind 20 on any battle map.
constexpr TCellFigure kKind20Figures[] = {
    {28, 55, 41133}, {31, 55, 41133}, {32, 70, 41133}, {43, 54, 41133}, {43, 56, 41133}, {46, 54, 41133},
    {49, 54, 41133}, {49, 80, 41133}, {51, 80, 41133}, {53, 80, 41133}, {55, 80, 41133}, {58, 52, 41133},
    {65, 76, 41133}, {66, 72, 41133}, {74, 74, 41133}, {75, 62, 41133}, {77, 68, 41133}, {80, 54, 41133},
    {80, 74, 41133}, {82, 53, 41133}, {29, 60, 41087}, {77, 55, 41087}, {33, 51, 41129}, {42, 65, 41129},
    {42, 66, 41129}, {53, 53, 41129}, {65, 49, 41129}, {65, 50, 41129}, {65, 51, 41129}, {79, 60, 41129},
    {61, 63, 41130}, {61, 64, 41130}, {61, 65, 41130}, {61, 66, 41130}, {61, 67, 41130}, {90, 73, 41131},
};

// Linear search in which the first match wins. 0 means that the cell carries no figure, so 0
// cannot be used as a figure number in a list.
template <size_t N>
uint16_t FigureIn(const TCellFigure (&List)[N], uint8_t Row, uint8_t Col) {
  for (const TCellFigure& e : List)
    if (e.Row == Row && e.Col == Col) return e.Figure;
  return 0;
}

// An appearance in full style, colour code 0.
void DrawAppearance(int32_t X, int32_t Y, int32_t Id, int32_t Action, int32_t Facing) {
  BattleFigures().DrawSpecial(fighter_draw_rules::Figure(X, Y, Id, Action, Facing, 1, 0));
}

// The cell's screen point written again from its map point; true when the
// cell is shown.
bool CellShown(TQM_Fight& F, int32_t Row, int32_t Col) {
  BattleCellRecord& cell = F.CellRecord(Row, Col);
  // The point is stored before the visibility test, so a visitor of ForShownCells can rely on
  // ScreenX and ScreenY matching the current view.
  cell.ScreenX = cell.BaseX + F.ViewX;
  cell.ScreenY = cell.BaseY + F.ViewY;
  return F.CellOnScreen(Row, Col);
}

// An inclusive upper index for rows and columns, hence the <= in the loops. The cap at kGridSide -
// 1 keeps a larger GridMax from indexing past the grid.
int32_t LastGridIndex(const TQM_Fight& F) {
  return std::min<int32_t>(F.GridMax, TQM_Fight::kGridSide - 1);
}

// Every walkable cell that is shown, in row order.
template <typename Visit>
void ForShownCells(TQM_Fight& F, Visit&& V) {
  const int32_t last = LastGridIndex(F);
  // Usable is tested first and short-circuits CellShown, so a blocked cell keeps whatever screen
  // point it had.
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c)
      if (F.Grid(r, c).Usable != 0 && CellShown(F, r, c)) V(r, c, F.CellRecord(r, c));
}

constexpr int32_t kEffectAppearance = 42007;
// Both indices must lie in 0 to 150, and the row must also be below 90, so rows from 90 on get no
// effect picture.
constexpr int32_t kEffectLastCell = 150, kEffectRowsBelow = 90;

void DrawEffectCell(TQM_Fight& F, int32_t Row, int32_t Col) {
  // This test must come before the grid is read, because the callers do not clip: a centre on row
  // 3 with reach 7 asks for row -4.
  if (!InSpan(Row, 0, kEffectLastCell) || !InSpan(Col, 0, kEffectLastCell)) return;
  // Usable must be exactly 1 here, whereas ForShownCells accepts any nonzero value.
  if (!F.CellOnScreen(Row, Col) || F.Grid(Row, Col).Usable != 1 || Row >= kEffectRowsBelow) return;
  const BattleCellRecord& cell = F.CellRecord(Row, Col);
  // The point is worked out from base and view because this path does not refresh ScreenX and
  // ScreenY.
  DrawAppearance(cell.BaseX + F.ViewX + 50, cell.BaseY + F.ViewY + 50, kEffectAppearance, 3, 0);
}

}  // namespace qm_cell_figures

// Takes the column before the row, the reverse of FigureIn. Returns 0 for a cell without a figure;
// MapId matters for kinds 13 and 14 and is ignored for 19 and 20.
uint16_t TQM::CellFigureId(uint8_t Kind, uint8_t Col, uint8_t Row, int32_t MapId) {
  using namespace qm_cell_figures;
  switch (Kind) {
    case 13:
      return InSpan(MapId, 9601, 9603) ? FigureIn(kKind13Figures, Row, Col) : 0;
    case 14:
      return MapId == 1713400 ? FigureIn(kKind14Figures, Row, Col) : 0;
    case 20:
      return FigureIn(kKind20Figures, Row, Col);
    case 19: {
      // The arena's lists follow the own man's map, not the battle map.
      const int32_t own = BattleOwnManMap();
      // Five cells of one column: rows 37 to 41 of column 76 here, rows 70 to 74 of column 73 on
      // the other map.
      if (own == 17128) return Col == 76 && InSpan(Row, 37, 41) ? 10763 : 0;
      if (own == 17129) return Col == 73 && InSpan(Row, 70, 74) ? 10763 : 0;
      return 0;
    }
    default:
      return 0;
  }
}

void TQM::DrawArenaCellFigures() {
  using namespace qm_cell_figures;
  if (!QMFight || QMFight->BattleKind != 19) return;
  const int32_t own = BattleOwnManMap();
  if (own != 17128 && own != 17129) return;
  // The counterpart of the kind 19 case in CellFigureId: the same two own maps, but another column
  // and appearance 10762 instead of 10763.
  const int32_t col = own == 17128 ? 50 : 51;
  const int32_t first = own == 17128 ? 38 : 70, last = own == 17128 ? 41 : 74;
  ForShownCells(*QMFight, [&](int32_t R, int32_t C, const BattleCellRecord& Cell) {
    if (C == col && InSpan(R, first, last)) DrawAppearance(Cell.ScreenX + 40, Cell.ScreenY + 24, 10762, 3, 0);
  });
}

void TQM::DrawCellFigures() {
  using namespace qm_cell_figures;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const uint8_t kind = f.BattleKind;
  if (kind == 13 || kind == 14 || kind == 20 || kind == 19) {
    // Kind 19 figures sit 24 pixels below the cell's point, the same offset DrawArenaCellFigures
    // uses; the table kinds use 15.
    const int32_t dy = kind == 19 ? 24 : 15;
    ForShownCells(f, [&](int32_t R, int32_t C, const BattleCellRecord& Cell) {
      const uint16_t g = CellFigureId(kind, static_cast<uint8_t>(C), static_cast<uint8_t>(R), f.MapId);
      if (g > 0) DrawAppearance(Cell.ScreenX + 40, Cell.ScreenY + dy, g, 3, 0);
    });
  } else if (kind == 15) {
    ForShownCells(f, [&](int32_t R, int32_t C, const BattleCellRecord& Cell) {
      // Every sixth column of row 89 is taken: 46, 52, 58, 64, 70, 76 and 82, which makes seven
      // figures.
      if (R == 89 && C >= 46 && C <= 82 && (C - 46) % 6 == 0)
        DrawAppearance(Cell.ScreenX + 40, Cell.ScreenY + 15, 41131, 3, 0);
    });
  }
  // The own kill value of the contests that count it.
  if (vr_Role1) {
    const Tvr_Role& role = *vr_Role1;
    const std::string label = GBK("『 累计人斩值 』:");
    const auto line = [&](uint16_t Value, int32_t Y) {
      TMyImage::DrawStyledText(1, 60, Y, label + std::to_string(Value), 15, 0xFFE0);
    };
    // Kind 13 shows its total under the same map condition as its figures, and kind 26 prints ten
    // pixels lower than the others.
    if (kind == 13 && InSpan(f.MapId, 9601, 9603))
      line(role.FKillTally13, 40);
    else if (kind == 15)
      line(role.FKillTally15, 40);
    else if (kind == 26)
      line(role.FKillTally26, 50);
  }
  // Called whatever the battle kind; SnakeRunning alone decides whether the parade appears.
  DrawSnakeParade();
}

void TQM::RunCellEffects() {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const int32_t last = qm_cell_figures::LastGridIndex(f);
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      TCellEffect& e = f.CellEffects(r, c);
      if (e.Active == 0) continue;
      // The test precedes the increment, so an effect that starts at counter 0 is drawn with the
      // values 1 to 101 and cleared on the following visit.
      if (e.Counter > 100) {
        // The effect ends; the effects further along the row wait a frame.
        e.Active = 0;
        e.Counter = 0;
        // Leaves only the column loop; the following rows are still handled in this call.
        break;
      }
      ++e.Counter;
      DrawCellEffect(e.Kind, static_cast<uint8_t>(r), static_cast<uint8_t>(c));
    }
}

void TQM::DrawCellEffect(uint8_t Kind, uint8_t Row, uint8_t Col) {
  using namespace qm_cell_figures;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  int32_t reach = 0;
  // The reach is the number of cells on each side of the centre. A kind without a case draws
  // nothing, though RunCellEffects still ages it.
  switch (Kind) {
    case 5: reach = 7; break;
    case 6: reach = 8; break;
    case 7:
    case 9: reach = 4; break;
    default: return;
  }
  const int32_t r0 = Row, c0 = Col;
  // The vertical arm, then the horizontal one. Kind 5 centred on row 20 covers rows 13 to 27;
  // cells off the map are dropped by DrawEffectCell.
  for (int32_t d = -reach; d <= reach; ++d) DrawEffectCell(f, r0 + d, c0);
  for (int32_t d = -reach; d <= reach; ++d) DrawEffectCell(f, r0, c0 + d);
  if (Kind != 6) return;
  // The diamond's four quadrants: above-left, below-right, below-left,
  // above-right.
  constexpr int32_t kRadius = 8;
  constexpr std::array<std::array<int32_t, 2>, 4> kQuadrants{{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};
  // Fills the space between the arms where i + j <= 8: for i = 1 j runs to 7, for i = 7 only to 1,
  // giving 28 cells a quadrant. The radius equals kind 6's reach, so the slanted edges meet the
  // arm tips.
  for (const std::array<int32_t, 2>& q : kQuadrants)
    for (int32_t i = 1; i < kRadius; ++i)
      for (int32_t j = 1; i + j <= kRadius; ++j) DrawEffectCell(f, r0 + q[0] * i, c0 + q[1] * j);
}

void TQM::DrawSnakeParade() {
  if (!QMFight || QMFight->SnakeRunning == 0) return;
  // The frame selects the strip in the pictures, while the step moves the whole parade down 7
  // pixels at a time. Neither is advanced here.
  const int32_t f = FSnakeFrame, s = FSnakeStep, y = 7 * s;
  struct TSnakeRun {
    int32_t CellH;
    std::array<std::array<int32_t, 2>, 4> Points;
    int32_t Count;
  };
  // Entry n belongs to FPicSnake[n]. CellH is the height of one frame, and Count tells how many
  // points are real; the {0, 0} entries behind them are padding.
  const std::array<TSnakeRun, 4> runs{{
      {144, {{{180, y}, {550, y - 90}, {10, y - 130}, {0, 0}}}, 3},
      {96, {{{280, y}, {20, y + 30}, {610, y - 10}, {440, y - 120}}}, 4},
      {96, {{{410, y}, {160, y - 50}, {680, y - 50}, {0, 0}}}, 3},
      {96, {{{520, y}, {80, y - 40}, {0, 0}, {0, 0}}}, 2},
  }};
  for (size_t n = 0; n < runs.size(); ++n) {
    Tvr_Mem8bit* pic = FPicSnake[n].get();
    // Only the pictures that loaded are drawn.
    if (!pic || pic->Width <= 0 || pic->Height <= 0) continue;
    const TSnakeRun& run = runs[n];
    // Frames are stacked vertically: frame 2 of a 96 pixel run spans 192 to 288. Right and bottom
    // are clamped to the picture, and a frame starting below its end is skipped.
    const TRect src{0, run.CellH * f, std::min(144, pic->Width), std::min(run.CellH * f + run.CellH, pic->Height)};
    if (src.Top >= pic->Height) continue;
    for (int32_t k = 0; k < run.Count; ++k) {
      const auto& p = run.Points[static_cast<size_t>(k)];
      NoteBattleDraw({TBattleDrawNote::Picture, "Snake" + std::to_string(n + 1), 0, f, 144, run.CellH, p[0], p[1], 0,
                      0, "", 0, 0});
      BattleBackPicture().DrawPicRect(p[0], p[1], *pic, src, 1);
    }
  }
  // Drawn even if no snake picture loaded, and moves down with the same y.
  qm_cell_figures::DrawAppearance(410, y + 70, 10614, 2, 4);
  // Step 41, at y = 287, is the last one drawn. After it the flag and the step are reset and the
  // pictures released, so later calls return at the top.
  if (s <= 40) return;
  QMFight->SnakeRunning = 0;
  FSnakeStep = 0;
  for (std::unique_ptr<Tvr_Mem8bit>& pic : FPicSnake) pic.reset();
}
