// One frame of the battle scene: the layers in the painter's order, and the
// two small layers of the scene itself (the panel of battle kind 4 and the
// cell objects of battle kinds 4 and 9).
#include <algorithm>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/moving_pic.h"
#include "world/scene/world_draw_probe.h"

// A game master of the battle view holding Ctrl: the same staff whose view
// shows the fighters' ids (the settings' battle-view range).
bool TQM::GmHoldsCtrl() const {
  // The fight is tested first because both the key state and the id of player entry 0 are read
  // from it.
  if (!QMFight || QMFight->CtrlHeld == 0) return false;
  return SeesGmView(QMFight->PlayerTable[0].ManId);
}

// Later layers cover earlier ones, so moving a call changes what hides what. The label noted
// before a call names that call, so the two lines belong together.
void TQM::DrawBattleScene() {
  NoteWorldDraw("TQM.DrawBattleScene");
  // DrawKind4Panel and DrawCellObjects dereference QMFight without a test of their own and rely on
  // this one.
  if (!QMFight) return;
  NoteWorldDraw("TQM.DrawBattleGround");
  DrawBattleGround();
  NoteWorldDraw("TQM.DrawKind4Panel");
  DrawKind4Panel();
  NoteWorldDraw("TMyImage.DrawCellMarks");
  if (FPicChip2) FPicChip2->DrawCellMarks();
  NoteWorldDraw("TQM.DrawCellObjects");
  DrawCellObjects();
  NoteWorldDraw("TQM.DrawGroundItems");
  DrawGroundItems();
  NoteWorldDraw("TQM.BuildDrawList");
  BuildDrawList();
  NoteWorldDraw("TQM.DrawArenaCellFigures");
  DrawArenaCellFigures();
  NoteWorldDraw("TQM.RunCellEffects");
  RunCellEffects();
  NoteWorldDraw("TQM.DrawDepthSorted");
  DrawDepthSorted();
  NoteWorldDraw("TQM.DrawCellFigures");
  DrawCellFigures();
  NoteWorldDraw("TQM.DrawLabels");
  DrawLabels();
  NoteWorldDraw("TQM.DrawCollapsingObjects");
  DrawCollapsingObjects();
  NoteWorldDraw("TQM.DrawTopLayers");
  DrawTopLayers();
  NoteWorldDraw("TQM.DrawBossEffects");
  DrawBossEffects();
  NoteWorldDraw("TMyImage.DrawCellCursor");
  if (FPicChip2) FPicChip2->DrawCellCursor();
  NoteWorldDraw("TMyImage.DrawBattleOverlay");
  if (FPicChip2) FPicChip2->DrawBattleOverlay();
  NoteWorldDraw("TQM.RunFighterEffects");
  RunFighterEffects();
  // Comes last, so the moving picture lies over the whole battle scene.
  if (FMovingPicShown == 1 && vr_MovingPic) {
    NoteWorldDraw("Ttolv_MovingPic.Draw");
    vr_MovingPic->Draw();
  }
}

// The side picks both the picture and its place, which follows the view: at ViewX 100 side 0 draws
// at x 627 and side 1 at x 97. Another side, or a picture that is not there, draws nothing.
void TQM::DrawKind4Panel() {
  const TQM_Fight& f = *QMFight;
  if (f.BattleKind != 4 || f.SiegeLayout != 2) return;
  if (f.SiegeSide == 0 && FPicB10200)
    FPicB10200->Draw(0, 0, 0, 0, 728, 407, f.ViewX + 527, f.ViewY + 98, 1, 0);
  else if (f.SiegeSide == 1 && FPicB11200)
    FPicB11200->Draw(0, 0, 0, 0, 728, 407, f.ViewX - 3, f.ViewY + 99, 1, 0);
}

void TQM::DrawCellObjects() {
  const TQM_Fight& f = *QMFight;
  if ((f.BattleKind != 4 && f.BattleKind != 9) || GmHoldsCtrl() || !FPicObj0) return;
  // GridMax is an inclusive index, hence the <= in both loops; the cap keeps the index inside the
  // grid.
  const int32_t last = std::min<int32_t>(f.GridMax, TQM_Fight::kGridSide - 1);
  // Rows run in the outer loop, so where pictures overlap the higher row covers the lower one.
  for (int32_t r = 0; r <= last; ++r) {
    for (int32_t c = 0; c <= last; ++c) {
      if (f.Grid(r, c).Usable == 0) continue;
      const BattleCellRecord& cell = f.CellRecord(r, c);
      if (cell.OnScreen == 0) continue;
      // Cell bases are map positions; adding the view offset gives the place to draw. A type 1
      // cell with base 200, 300 and view offset -50, 0 is drawn at 150, 274.
      const int32_t x = cell.BaseX + f.ViewX, y = cell.BaseY + f.ViewY;
      const int32_t frame = cell.TerrainVariant;
      switch (cell.TerrainType) {
        case 1:
          FPicObj0->Draw(0, frame, 0, 0, 100, 50, x, y - 26, 1, 0);
          break;
        case 3:
          // Map values 0, 1, 2 and 4 share one set of pictures and 3 has its own; with another
          // value a type 3 cell stays empty.
          if (f.MapLastTwo == 0 || f.MapLastTwo == 1 || f.MapLastTwo == 2 || f.MapLastTwo == 4)
            FPicObj0->Draw(0, frame, 0, 250, 100, 100, x - 3, y - 43, 1, 0);
          else if (f.MapLastTwo == 3)
            FPicObj0->Draw(0, frame, 0, 450, 100, 100, x - 3, y - 43, 1, 0);
          break;
        case 9:
          FPicObj0->Draw(0, frame, 0, 150, 150, 100, x - 25, y - 38, 1, 0);
          break;
        default:
          break;
      }
    }
  }
}
