// The grid marks of the battle view: once a frame every walkable cell gets
// its screen point and on-screen flag, then what the cell needs over the
// ground (the Ctrl grid, aim and reach marks, the movement range, exits, the
// fixed labels of the special battle maps, arena area effects, camp
// presence, listed cells); later in the frame the cell under the cursor with
// its mark and item name.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "battle/client/battle_figures.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "resources/dx_sur_item_db.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

namespace cell_marks_detail {

using fighter_draw_rules::InSpan;

// Size of the piece drawn for a cell mark. The hover cursor in DrawCellCursor uses the same width
// but is 38 high.
constexpr int32_t kCellW = 96, kCellH = 33;

// A fixed label run: rows R0..R1 and columns C0..C1 of one own map, the
// mark (4 or 7) and the label.
struct TLabelRun {
  // Compared with BattleOwnManMap(), the own man's map, and not with the battle's MapId.
  int32_t Map;
  // Both ends count, so a run on a single row has R0 equal to R1.
  int32_t R0, R1, C0, C1;
  int32_t Mark;
  // UTF-8 text; Label converts it to GBK before drawing.
  const char* Label;
};

// Battle kind 19, by the own man's map.
constexpr TLabelRun kKind19Labels[] = {
    {17001, 19, 19, 43, 69, 4, "传送"},   {17001, 73, 74, 43, 45, 4, "商店"},   {17002, 16, 16, 47, 66, 4, "传送"},
    {17002, 97, 97, 49, 84, 4, "传送"},   {17003, 102, 102, 54, 79, 4, "传送"}, {17128, 37, 41, 51, 51, 4, "商店"},
    {17128, 37, 41, 75, 75, 4, "商店"},   {17128, 27, 27, 59, 63, 7, "休息"},   {17129, 71, 74, 72, 72, 4, "商店"},
    {17129, 71, 75, 52, 52, 4, "商店"},   {17129, 88, 88, 54, 58, 7, "休息"},   {17339, 78, 82, 43, 44, 4, "商店"},
    {17339, 28, 28, 53, 68, 4, "传送"},   {17340, 108, 108, 60, 72, 4, "传送"}, {17341, 80, 84, 42, 43, 4, "商店"},
    {17341, 105, 105, 63, 71, 4, "传送"},
};

// Battle kind 26, by the own man's map.
constexpr TLabelRun kKind26Labels[] = {
    {17334, 79, 80, 36, 87, 4, "安全"}, {17334, 21, 21, 37, 70, 4, "传送"}, {17334, 20, 20, 38, 69, 4, "传送"},
    {17334, 81, 81, 36, 86, 7, "逃跑"}, {17335, 21, 21, 37, 70, 4, "传送"}, {17335, 20, 20, 38, 69, 4, "传送"},
    {17335, 81, 81, 36, 86, 4, "传送"}, {17335, 80, 80, 36, 87, 4, "传送"}, {17336, 81, 81, 36, 86, 4, "传送"},
    {17336, 80, 80, 36, 87, 4, "传送"}, {17336, 22, 22, 36, 71, 4, "安全"}, {17336, 21, 21, 37, 70, 4, "安全"},
    {17336, 20, 20, 38, 69, 7, "逃跑"},
};

bool KindIn(uint8_t K, std::initializer_list<int32_t> Kinds) {
  return std::find(Kinds.begin(), Kinds.end(), K) != Kinds.end();
}

// The arena window's order mode: the move reach shows only while the move
// order (0) is pending; without the window every mark is normal.
uint8_t ArenaFormMode() {
  return vr_Warkind19Form ? vr_Warkind19Form->FOrderMode : 0;
}

// Battle kind 5 on maps 9606..9613: the cell is one of the map's keep cells,
// where a click does nothing, so no reach mark or move tint is shown there.
bool InKind5SafeArea(const TQM_Fight& F, int32_t Row, int32_t Col) {
  return InSpan(F.MapId, 9606, 9613) && F.IsKeepCell(Row, Col);
}

// Without a scene the result is 0, which matches neither of the supply point maps tested in Run.
int32_t SceneMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// The name of an item id from the item table; empty for an unknown id.
std::string ItemName(uint16_t Id) {
  const Item3Record* r = FindItemRecord(Id);
  return r ? r->Name.str() : std::string();
}

// One cell pass over cell (R, C) at its screen point (X, Y).
class TCellPass {
 public:
  // The pass keeps references and copies nothing, so the image, the view and the fight must
  // outlive it. DrawCellMarks builds one on its stack for each call.
  TCellPass(TMyImage& Chip, TQM& Qm, TQM_Fight& F) : chip_(Chip), qm_(Qm), f_(F), own_(F.PlayerTable[0]) {}

  void Run(int32_t R, int32_t C);

 private:
  // Marks from the chip picture sit one pixel left of the cell point, while Cell draws its sprite
  // exactly on it.
  void Mark(int32_t Col, int32_t X, int32_t Y) { chip_.Draw(0, Col, 0, 0, kCellW, kCellH, X - 1, Y, 1, 0); }
  void Cell(TMyImage* Sprite, int32_t Col, int32_t X, int32_t Y) {
    // A missing picture is skipped here, so callers can pass the result of NbArt unchecked.
    if (Sprite) Sprite->Draw(0, Col, 0, 0, kCellW, kCellH, X, Y, 1, 0);
  }
  void Label(const char* Text, int32_t X, int32_t Y) {
    chip_.DrawStyledText(1, X, Y, platform::Utf8ToGbk(Text), 15, 0xFFFF);
  }
  void FixedLabels(const TLabelRun* Runs, size_t Count, int32_t R, int32_t C, int32_t X, int32_t Y);
  void AreaEffects(int32_t R, int32_t C, int32_t X, int32_t Y);
  void ArenaFrames(int32_t Frame, int32_t X, int32_t Y);
  // Art numbers run from 1 to 6 over a zero-based array. A number outside that range gives
  // nullptr, which Cell accepts.
  TMyImage* NbArt(int32_t N) const {
    return N >= 1 && N <= 6 ? qm_.FPicNBArt[static_cast<size_t>(N - 1)].get() : nullptr;
  }
  int32_t NbArtFrame(int32_t N) const {
    const TMyImage* s = NbArt(N);
    return s ? s->FFrame : 0;
  }

  TMyImage& chip_;
  TQM& qm_;
  TQM_Fight& f_;
  Human& own_;
};

// Draws the mark and label of the first run that holds the cell. Runs also tells which table is in
// use: the gate test compares the pointer with kKind19Labels, so a kind 26 pass cannot open the
// gate.
void TCellPass::FixedLabels(const TLabelRun* Runs, size_t Count, int32_t R, int32_t C, int32_t X, int32_t Y) {
  const int32_t map = BattleOwnManMap();
  for (size_t i = 0; i < Count; ++i) {
    const TLabelRun& run = Runs[i];
    if (run.Map != map || !InSpan(R, run.R0, run.R1) || !InSpan(C, run.C0, run.C1)) continue;
    Mark(run.Mark, X, Y);
    Label(run.Label, X + 30, Y + 10);
    // The gate test below is reached only when no run matched this cell.
    return;
  }
  // Map 17340's upper gate stands open once its buildings 6 and 7 are gone.
  if (Runs == kKind19Labels && map == 17340 && R == 33 && InSpan(C, 54, 62) && qm_.ArenaBuildingFighters[5] == -1 &&
      qm_.ArenaBuildingFighters[6] == -1) {
    Mark(4, X, Y);
    Label("传送", X + 30, Y + 10);
  }
}

// Turns a running frame number into a picture and a 194-pixel column in it. Frame 25, for example,
// is picture 7, column 3, with source pixels 582 to 776. A frame below 0 or above 41 draws
// nothing.
void TCellPass::ArenaFrames(int32_t Frame, int32_t X, int32_t Y) {
  // Frames 0..11 on picture 5, 12..21 on picture 6, 22..41 on picture 7.
  int32_t pic = 0, col = 0;
  if (Frame < 0) return;
  if (Frame < 12) {
    pic = 5;
    col = Frame;
  } else if (Frame <= 21) {
    pic = 6;
    col = Frame - 12;
  } else if (Frame <= 41) {
    pic = 7;
    col = Frame - 22;
  } else {
    return;
  }
  Tvr_Mem8bit* p = qm_.FPicTwelveU[static_cast<size_t>(pic - 1)].get();
  const TRect src{col * 194, 0, col * 194 + 194, 410};
  // The note is made before the picture is checked, so a frame is noted even when its picture is
  // absent or too narrow to draw.
  NoteBattleDraw(
      {TBattleDrawNote::Picture, "twelveU" + std::to_string(pic), 0, col, 194, 410, X - 50, Y - 380, 0, 0, "", 0, 0});
  // A column starting beyond the picture's right edge must stop here, since clipping would put its
  // right side left of its left side.
  if (!p || src.Left >= p->Width) return;
  // Cuts the column to the real picture size. With a picture 1000 wide, column 5 starts at 970 and
  // keeps 30 pixels.
  const TRect clipped{src.Left, 0, std::min(src.Right, p->Width), std::min(src.Bottom, p->Height)};
  p->SetKeyEnabled(1);
  // The offsets set the tall frame roughly centred over the 96-wide cell: it spans X - 50 to X +
  // 144 and ends at Y + 30, near the cell's lower edge.
  BattleBackPicture().DrawPicRect(X - 50, Y - 380, *p, clipped, 1);
}

// Draws what the five markers put on this cell. Markers 0 and 2 cover a square and add a figure at
// its centre; markers 1, 3 and 4 show a figure on their own cell alone. A marker counts only while
// its Kind has the value expected for its slot.
void TCellPass::AreaEffects(int32_t R, int32_t C, int32_t X, int32_t Y) {
  using fighter_draw_rules::Figure;
  const auto special = [](int32_t Code, int32_t FX, int32_t FY) {
    BattleFigures().DrawSpecial(Figure(FX, FY, Code, 1, 5, 1, 0));
  };
  for (size_t n : {size_t{0}, size_t{2}}) {
    const TQM::TBattleMarker& m = qm_.FMarkers[n];
    if (m.Row <= 0 || m.Col <= 0 || m.Kind != (n == 0 ? 60267 : 60270)) continue;
    // Rows and columns are tested separately, so the area is a square: radius 2 covers 5 by 5
    // cells, and each of them draws its own copy of the frame.
    if (std::abs(R - m.Row) <= m.Radius && std::abs(C - m.Col) <= m.Radius)
      ArenaFrames(n == 0 ? qm_.FAreaEffectFrame : qm_.FAreaEffectFrame2, X, Y);
    if (R == m.Row && C == m.Col) special(n == 0 ? 41132 : 41182, X + 46, Y + 10);
  }
  for (size_t n : {size_t{1}, size_t{4}}) {
    const TQM::TBattleMarker& m = qm_.FMarkers[n];
    if (m.Kind == 60269 && R == m.Row && C == m.Col) special(41057, X + 46, Y + 10);
  }
  const TQM::TBattleMarker& m3 = qm_.FMarkers[3];
  if (m3.Kind == 60271 && R == m3.Row && C == m3.Col) special(44070, X + 56, Y + 10);
}

// Handles one cell in numbered steps whose order is also the paint order: a later step draws over
// an earlier one. The screen point is stored before the on-screen test, so it is current for cells
// outside the view too, and DrawCellCursor reads it later.
void TCellPass::Run(int32_t R, int32_t C) {
  BattleCellRecord& cell = f_.CellRecord(R, C);
  // 1, 2.
  cell.ScreenX = cell.BaseX + f_.ViewX;
  cell.ScreenY = cell.BaseY + f_.ViewY;
  const int32_t x = cell.ScreenX, y = cell.ScreenY;
  // Leaving here also skips the aiming reset of step 3, which therefore happens only when some
  // usable cell is on screen.
  if (!f_.CellOnScreen(R, C)) return;
  const uint8_t k = f_.BattleKind;
  const BattleGridCell& grid = f_.Grid(R, C);
  // 3.
  if (!InSpan(own_.WeaponId, 14902, 14910)) own_.FirearmAiming = 0;
  // 4.
  if (f_.CtrlHeld != 0) chip_.Draw(0, 4, 0, 49, kCellW, kCellH, x, y, 1, 0);
  // 5.
  const bool ownFree = own_.PendingAction == 0 && own_.Dead == 0 && own_.FirearmAiming == 0;
  const uint8_t cmd = f_.Command.CommandMode;
  // Set once the aim mark is drawn. It keeps the reach mark of step 6 and the move tint of step 15
  // off the same cell, where they would cover the aim mark.
  bool aimed = false;
  if (ownFree && cell.ReachMark3 != 0 && (InSpan(cmd, 2, 6) || cmd == 17 || cmd == 19 || cmd == 20 || cmd == 27)) {
    aimed = true;
    Mark(7, x, y);
    if (own_.TypeId == BattleOwnManId() && f_.SpecialItemArmed != 0 && vr_DXSurItemDB)
      vr_DXSurItemDB->DrawGroundPicture(0, 0, x + 29, y, static_cast<uint16_t>(f_.SpecialItemArmed));
  }
  // 6.
  if (ownFree && !aimed && (cell.ReachMark2 != 0 || cell.ReachMark3 != 0) && f_.ContinuousOn == 0 &&
      !(k == 5 && InKind5SafeArea(f_, R, C)))
    chip_.Draw(0, 4, 0, 0, kCellW, kCellH, x, y, 1, 0);
  // 7.
  if (k == 11) {
    // Two blocks of 3 by 3 cells get mark 4. Their centres, (26, 66) and (83, 66), then get mark 7
    // and the label on top.
    if ((InSpan(R, 25, 27) || InSpan(R, 82, 84)) && InSpan(C, 65, 67)) Mark(4, x, y);
    if ((R == 26 || R == 83) && C == 66) {
      Mark(7, x, y);
      Label("终点", x + 30, y + 10);
    }
  }
  // 8.
  if ((k == 23 || k == 24 || k == 31) && f_.IsTeleportCell(R, C)) {
    // The tests form one chain, so a cell that is both a teleport and an escape cell shows just
    // the teleport label.
    Mark(4, x, y);
    Label("传送", x + 30, y + 10);
  } else if ((k == 23 || k == 24 || k == 31) && f_.IsEscapeCell(R, C)) {
    Mark(7, x, y);
    Label("逃跑", x + 30, y + 10);
  } else if (k == 25 && f_.IsTeleportCellKind25(R, C)) {
    Mark(4, x, y);
    Label("传送", x + 30, y + 10);
  } else if (k == 28 || k == 29) {
    // The last argument picks the exit type: 1 for teleport, 2 for escape.
    // HandleBattleEscapeAnswer uses the same call with 28 and 2 to decide whether the own fighter
    // stood on an exit.
    if (f_.IsScenarioExitCell(R, C, k, 1)) {
      Mark(4, x, y);
      Label("传送", x + 30, y + 10);
    } else if (f_.IsScenarioExitCell(R, C, k, 2)) {
      Mark(7, x, y);
      Label("逃跑", x + 30, y + 10);
    }
  }
  // 9, 10.
  if (k == 19) {
    FixedLabels(kKind19Labels, std::size(kKind19Labels), R, C, x, y);
    const int32_t map = BattleOwnManMap();
    if ((map == 17128 || map == 17129 || InSpan(map, 17164, 17172)) && f_.IsArenaTeleportCell(R, C)) {
      Mark(4, x, y);
      Label("传送", x + 30, y + 10);
    }
    AreaEffects(R, C, x, y);
  }
  // 11.
  if (k == 26) {
    FixedLabels(kKind26Labels, std::size(kKind26Labels), R, C, x, y);
    if (InSpan(BattleOwnManMap(), 17334, 17336)) {
      // The wide field goes first, because the two animated bands and the highlighted cells below
      // lie inside or over it and must be painted later.
      if (InSpan(R, 36, 64) && InSpan(C, 47, 70)) Cell(NbArt(6), 3, x, y);
      if ((InSpan(R, 36, 39) || InSpan(R, 61, 64)) && InSpan(C, 56, 61)) Cell(NbArt(5), qm_.FArenaFrame, x, y);
      // An entry with row or column 0 is empty. A cell in both lists gets both pictures, with art
      // 3 over art 4.
      for (size_t e = 0; e < 8; ++e) {
        const TFightCellPos& a = f_.FHighlightedCells[0][e];
        const TFightCellPos& b = f_.FHighlightedCells[1][e];
        if (a.Row != 0 && a.Col != 0 && a.Row == R && a.Col == C) Cell(NbArt(4), qm_.FArenaFrame, x, y);
        if (b.Row != 0 && b.Col != 0 && b.Row == R && b.Col == C) Cell(NbArt(3), qm_.FArenaFrame, x, y);
      }
    }
  }
  // 12.
  if (k == 15 && R >= 90) {
    Mark(7, x, y);
    if (R == 93) Mark(9, x, y);
  }
  // 13.
  if ((k == 23 || k == 24 || k == 31) && f_.InHealZone(R, C)) Mark(9, x, y);
  // 14.
  if (!KindIn(k, {11, 13, 15, 19, 22, 23, 24, 25, 26, 28, 31}) && f_.CtrlHeld != 0 && grid.ExitMark == 1 &&
      f_.MoveCost(R, C) < own_.MoveRange)
    chip_.Draw(0, 9, 0, 0, kCellW, kCellH, x, y, 1, 0);
  // 15.
  if (cell.ReachMark1 != 0 && !aimed && own_.Dead == 0) {
    // The exit mark comes before the move tint so that the tint lies over it. Kind 22 is absent
    // from this list though step 14 has it, so its exits are marked here within the move reach.
    if (!KindIn(k, {11, 13, 15, 19, 23, 24, 25, 26, 28, 31}) && grid.ExitMark == 1)
      chip_.Draw(0, 9, 0, 0, kCellW, kCellH, x, y, 1, 0);
    // The tint is withheld on the keep cells of kind 5, while a turn-grant battle has not granted
    // the own fighter a turn, and in kind 19 while the arena window has an order other than move.
    const bool shown = !(k == 5 && InKind5SafeArea(f_, R, C)) && (!IsTurnGrantBattle() || own_.TurnGranted != 0) &&
                       (k != 19 || ArenaFormMode() == 0);
    if (shown && qm_.FPicChip2g) qm_.FPicChip2g->Draw(0, 0, 0, 0, kCellW, kCellH, x, y + 1, 1, 0);
  }
  // 16.
  if (cell.FormationMark != 0) chip_.Draw(0, 1 + chip_.FFrame % 3, 0, 0, kCellW, kCellH, x, y, 1, 0);
  // 17.
  if (grid.ExitMark == 1 && own_.PendingAction == 0 && R == own_.Row && C == own_.Col && k != 13)
    chip_.Draw(0, 9, 0, 0, kCellW, kCellH, x, y, 1, 0);
  // 18. The developer view: the cell's coordinates.
  if (qm_.SeesGmView(own_.ManId))
    chip_.DrawStyledText(1, x + 20, y + 10, std::to_string(R) + "," + std::to_string(C), 15, 0xFFFF);
  // 19.
  if (k == 13) {
    // On maps 9601 to 9605 the exit row depends on the own camp: row 85 for camp 1, row 27 for
    // camp 2, none for another camp. Other maps use two fixed cells for everyone.
    bool exit = false;
    if (InSpan(f_.MapId, 9601, 9605))
      exit = InSpan(C, 61, 70) && ((own_.Camp == 1 && R == 85) || (own_.Camp == 2 && R == 27));
    else
      exit = (R == 26 && C == 20) || (R == 27 && C == 32);
    if (exit) chip_.Draw(0, 9, 0, 0, kCellW, kCellH, x, y, 1, 0);
  }
  // 20.
  const int32_t scene = SceneMap();
  if ((scene == 1750 || scene == 1751) && ((R == 38 && C == 67) || (R == 70 && C == 54) || (R == 117 && C == 113))) {
    Mark(7, x, y);
    Label("补给点", x + 20, y + 10);
  }
  // 21.
  for (int32_t camp = 4; camp >= 1; --camp) {
    // Camps are taken from 4 down to 1. If camp 4 has one and camp 3 has two, art 4 is drawn, art
    // 5 goes over it and the loop stops. With one each in camps 4 and 2, both arts are drawn and
    // art 2 ends on top.
    const uint16_t presence = cell.CampPresence[static_cast<size_t>(camp)];
    if (presence > 1) {
      // Every camp picture takes its frame from art 1, which keeps them in step with each other.
      Cell(NbArt(5), NbArtFrame(1), x, y);
      break;
    }
    if (presence == 1) Cell(NbArt(camp), NbArtFrame(1), x, y);
  }
  // 22.
  if (k == 14) {
    if (qm_.IsListedCell(static_cast<uint8_t>(R), static_cast<uint8_t>(C))) {
      // The fallback 0 is not reached in practice, because IsListedCell already returns false
      // without the control form. A mode above 2 draws nothing.
      const uint8_t mode = vr_ControlForm ? vr_ControlForm->FRevealActive : 0;
      if (mode < 2)
        Cell(NbArt(1), NbArtFrame(1), x, y);
      else if (mode == 2)
        Cell(NbArt(5), NbArtFrame(1), x, y);
    }
    // Cycles through columns 1, 2 and 3 with the chip picture's frame; frame 7 gives 2.
    const int32_t blink = 1 + chip_.FFrame % 3;
    if (f_.MapId == 1736603) {
      // FindCellMark takes the column before the row, the reverse of the other cell calls here. A
      // negative result means no entry.
      const int32_t m = f_.FindCellMark(1, C, R);
      if (m >= 0 && f_.CellMarkList1[static_cast<size_t>(m)].Present != 0) {
        Cell(NbArt(5), blink, x, y);
        // Slot 4 is picture 5, the first one ArenaFrames uses. It stands for the whole set: while
        // it is empty, each present marked cell asks for the load again.
        if (!qm_.FPicTwelveU[4]) qm_.LoadTwelvePictures();
      }
    } else if (f_.MapId == 1739700) {
      const int32_t m = f_.FindCellMark(2, C, R);
      if (m >= 0) {
        // On this map Value is the art number. In DrawCellCursor, on map 1736603, the same list
        // holds item ids in it.
        const CellMark& e = f_.CellMarkList2[static_cast<size_t>(m)];
        if (e.Present != 0 && InSpan(e.Value, 1, 6)) Cell(NbArt(e.Value), blink, x, y);
      }
    }
  }
}

}  // namespace cell_marks_detail

// Runs the cell pass over the usable cells. It must come before DrawCellCursor in a frame, which
// relies on the screen points stored here.
void TMyImage::DrawCellMarks() {
  using namespace cell_marks_detail;
  if (!QMFight || !QM) return;
  TQM_Fight& f = *QMFight;
  TCellPass pass(*this, *QM, f);
  // GridMax is the last index, not a count, hence the inclusive loops. The clamp keeps them inside
  // the table.
  const int32_t last = std::min<int32_t>(f.GridMax, TQM_Fight::kGridSide - 1);
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c)
      if (f.Grid(r, c).Usable != 0) pass.Run(r, c);
}

// Draws the cursor on the hovered cell, then the name of what lies there. It works from the screen
// point left by DrawCellMarks and computes none itself.
void TMyImage::DrawCellCursor() {
  using namespace cell_marks_detail;
  if (!QMFight) return;
  const TQM_Fight& f = *QMFight;
  const int32_t r = f.HoverRow, c = f.HoverCol;
  if (r >= TQM_Fight::kGridSide || c >= TQM_Fight::kGridSide) return;
  const BattleCellRecord& cell = f.CellRecord(r, c);
  const int32_t x = cell.ScreenX, y = cell.ScreenY;
  const Human& own = f.PlayerTable[0];
  // The cursor mark kind is the blink phase the engine keeps.
  const uint8_t kind = f.BlinkPhase;
  // While the blink phase runs, the mark shows only when the own fighter's cell is hovered, with
  // phase 1 picking column 5. The normal cursor and the item names are left out until the phase is
  // back at 0.
  if (kind > 0) {
    if (r == own.Row && c == own.Col) Draw(0, kind + 4, 0, 49, kCellW, kCellH, x, y, 1, 0);
    return;
  }
  if (f.Grid(r, c).Usable == 0 || f.DraggingButton != 0) return;
  Draw(0, 5, 0, 0, kCellW, 38, x, y, 1, 0);
  const auto itemLabel = [&](uint16_t Id) {
    const std::string name = ItemName(Id);
    // Centres the name on the middle of the 96-wide cell by moving left 4 pixels per byte. A name
    // of 6 bytes, three Chinese characters, starts at x + 24.
    DrawStyledText(1, x + 48 - 4 * static_cast<int32_t>(name.size()), y - 15, name, 15, 0xFFE0);
  };
  if (cell.CellItem != 0 && cell.OnScreen != 0) itemLabel(cell.CellItem);
  if (f.BattleKind == 14 && f.MapId == 1736603 && cell.OnScreen != 0) {
    // List 2 supplies the item name on this map, while the blinking mark in Run comes from list 1.
    const int32_t m = f.FindCellMark(2, c, r);
    if (m >= 0 && f.CellMarkList2[static_cast<size_t>(m)].Present != 0)
      itemLabel(static_cast<uint16_t>(f.CellMarkList2[static_cast<size_t>(m)].Value));
  }
}

// Tells Run whether a kind 14 cell is on the list that the current map and reveal stage select. It
// is false without a fight or the control form, and on maps not named below.
bool TQM::IsListedCell(uint8_t Row, uint8_t Col) const {
  if (!QMFight || !vr_ControlForm) return false;
  const Tvr_ControlForm& bar = *vr_ControlForm;
  // Entries hold (column, row, flag).
  const auto holds = [&](const std::array<std::array<uint8_t, 3>, 15>& List) {
    // An entry with flag 0 is skipped, so clearing the flag takes a cell off the list without
    // moving the others.
    for (const auto& e : List)
      if (e[0] == Col && e[1] == Row && e[2] != 0) return true;
    return false;
  };
  switch (QMFight->MapId) {
    case 211200:
      return holds(bar.FPuzzleTables[0]);
    case 211400:
      if (bar.FRevealActive == 0) return holds(bar.FPuzzleTables[1]);
      // The stage 1 list shows for 12 seconds from FRevealTick, or without limit once
      // FRevealStopped is set. The division drops the rest: 11999 gives 11 and still shows, 12000
      // gives 12 and does not.
      if (bar.FRevealActive == 1 && (bar.FRevealStopped != 0 || (vr_NowTime - bar.FRevealTick) / 1000 < 12))
        return holds(bar.FPuzzleTables[2]);
      // Later stages and a run-out stage 1 list nothing, so the mode 2 picture in Run cannot
      // appear on this map.
      return false;
    case 1713300:
      return holds(bar.FRevealFlags);
    default:
      return false;
  }
}
