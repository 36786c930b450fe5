// Fighter moves the server reports: player fighters (211) and NPC fighters
// (212) go to their new cell at once and walk there over the next steps.
#include <algorithm>
#include <cmath>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/scene/scene_ctrl.h"

namespace battle_move_detail {

constexpr size_t kStyledMoveBytes = 7;
constexpr int32_t kFormationBase = 4126;
constexpr size_t kFormationCellBytes = 6;
constexpr int32_t kGoalContestSubCode = 17;
constexpr uint16_t kGoalOutcome = 11;

struct TMove {
  int32_t Id = 0;
  uint8_t Row = 0, Col = 0;
  bool Styled = false;
  uint8_t Style = 0;
};

TMove ReadMove(const TQM_Fight& F, const std::string& P) {
  TMove m;
  m.Id = PayloadInt32At(P, 0);
  m.Row = PayloadByteAt(P, 4);
  m.Col = PayloadByteAt(P, 5);
  m.Styled = P.size() == kStyledMoveBytes;
  if (m.Styled) m.Style = PayloadByteAt(P, 6);
  CheckBattleCell(F, m.Row, m.Col);
  return m;
}

void MoveNotice(const Human& Own, const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Own.Name + Text, 0);
}

bool OnSupplyCell(const Human& Own) {
  if (!vr_SceneCtrl || (vr_SceneCtrl->FMapId != 1750 && vr_SceneCtrl->FMapId != 1751)) return false;
  if (Own.Camp == 1) return Own.Row == 117 && Own.Col == 113;
  if (Own.Camp == 2) return Own.Row == 38 && Own.Col == 67;
  return Own.Camp >= 3 && Own.Row == 70 && Own.Col == 54;
}

bool OnEscapeCell(const TQM_Fight& F, const Human& Own) {
  if (F.BattleKind != 13 || F.MapId != 9601 || Own.Col < 61 || Own.Col > 70) return false;
  return (Own.Camp == 1 && Own.Row == 85) || (Own.Camp == 2 && Own.Row == 27);
}

bool OnGoalCell(const TQM_Fight& F, const Human& Own) {
  if (F.BattleKind != 11 || Own.TypeId != BattleOwnManId()) return false;
  const EndRules& e = F.EndRule;
  if (Own.Camp == 1) return Own.Row == e.GoalRow1 && Own.Col == e.GoalCol1 && Own.TypeId == F.FGuardianIds[0];
  if (Own.Camp == 2) return Own.Row == e.GoalRow2 && Own.Col == e.GoalCol2 && Own.TypeId == F.FGuardianIds[1];
  return false;
}

// Where the own fighter stands decides a request (its own character) or a
// notice (a fighter played for it), on every move the server reports.
void CheckOwnSpecialCells(TQM_Fight& F) {
  const Human& own = F.PlayerTable[0];
  const bool ownCharacter = own.TypeId == BattleOwnManId();
  if (OnSupplyCell(own)) {
    if (ownCharacter)
      SendStandInRequest(std::string{'\x31', '\x1C', '\x05'});
    else
      MoveNotice(own, GBK("传送至补给场"));
  }
  if (OnEscapeCell(F, own)) {
    if (ownCharacter)
      SendStandInRequest(std::string{'\x9B', '\x1B'});
    else
      MoveNotice(own, GBK("逃离战场"));
  }
  if (OnGoalCell(F, own)) {
    if (vr_MsgSender) vr_MsgSender->SendContestCommand(kGoalContestSubCode, {});
    F.EndCode = kGoalOutcome;
  }
}

// The fighter goes to the cell and turns toward it; the walk from where it
// stands is animated by the battle step. A footprint is marked for the
// living only.
void MoveFighter(TQM_Fight& F, Human& H, uint8_t Table, int32_t Index, uint8_t Shape, const TMove& M) {
  // The field is built around the cell the fighter leaves and the walk
  // planned on it: both ends lie on the grid as it stands.
  CheckCellOnGrid(F, H.Row, H.Col);
  CheckCellOnGrid(F, M.Row, M.Col);
  F.BuildMoveCostField(H.Row, H.Col, H.Camp, H.MoveRange, 0);
  F.UnmarkFootprint(1, H.Row, H.Col, H.Camp, Shape);
  if (M.Row != H.Row || M.Col != H.Col) H.Readiness = 0;
  // Traced from the destination back to the fighter's cell; a styled move
  // (a leap) then goes straight to entry 0, the destination.
  F.PlanMoveStep(0, M.Row, M.Col, H.Row, H.Col, Table, Index);
  const BattleCellRecord& to = F.CellRecord(M.Row, M.Col);
  const BattleCellRecord& from = F.CellRecord(H.Row, H.Col);
  H.Facing = FacingBetween(to.ScreenX, to.ScreenY, from.ScreenX, from.ScreenY, H.Facing);
  H.Row = M.Row;
  H.Col = M.Col;
  H.DestDrawX = to.ScreenX - 81 - F.ViewX;
  H.DestDrawY = to.ScreenY - 91 - F.ViewY;
  if (M.Styled) {
    H.FlightMode = M.Style;
    H.PathIndex = 0;
    const double dx = static_cast<double>(H.DestDrawX) - H.StandDrawX;
    const double dy = static_cast<double>(H.DestDrawY) - H.StandDrawY;
    H.FlightSpan = static_cast<int32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  }
  H.CommandCode = 0;
  H.PendingAction = 1;
  H.AtRest = 0;
}

// A fighter standing in a formation takes the formation's cells along.
void MoveFormationMarks(TQM_Fight& F, int32_t Id) {
  const uint8_t ownCamp = F.PlayerTable[0].Camp;
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    Human& h = F.PlayerTable[static_cast<size_t>(i)];
    if (h.Present == 0 || h.ManId != Id || h.SpecialFormation == 0 || h.Camp != ownCamp) continue;
    const int32_t kind = h.SpecialFormation / 100 - kFormationBase;
    vd::CheckIndex(kind, 1, 4);
    for (size_t s = 0; s < 5; ++s) {
      const uint8_t col = h.SpecialFormationCells[s * kFormationCellBytes];
      const uint8_t row = h.SpecialFormationCells[s * kFormationCellBytes + 1];
      if (row >= TQM_Fight::kGridSide || col >= TQM_Fight::kGridSide) continue;
      int32_t& counter = F.CellRecord(row, col).SpecialFormationCount[static_cast<size_t>(kind - 1)];
      if (counter > 0) --counter;
    }
    F.AddSpecialFormation(i, kind);
    return;
  }
}

}  // namespace battle_move_detail

void HandleBattlePlayerMoves(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_move_detail;
  const TMove m = ReadMove(Fight, Payload);
  CheckOwnSpecialCells(Fight);
  // The own fighter (entry 0) moves by its own commands only.
  for (int32_t k = 1; k < Fight.PlayerCount && k < TQM_Fight::kTableSize; ++k) {
    Human& h = Fight.PlayerTable[static_cast<size_t>(k)];
    if (h.Present == 0 || h.ManId != m.Id) continue;
    MoveFighter(Fight, h, 1, k, 0, m);
    CompanionFollowOwner(k);
    if (h.Dead == 0) Fight.MarkFootprint(1, h.Row, h.Col, h.Camp, 0);
    Fight.FightersMoved = 1;
    break;
  }
  MoveFormationMarks(Fight, m.Id);
}

void HandleBattleNpcMoves(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_move_detail;
  const TMove m = ReadMove(Fight, Payload);
  const int32_t k = NpcSlotOfId(m.Id);
  Human& n = Fight.NpcTable[static_cast<size_t>(k)];
  if (n.Present == 0 || n.ManId != m.Id) return;
  MoveFighter(Fight, n, 2, k, n.ShapeCode, m);
  if (n.Dead == 0) Fight.MarkFootprint(1, n.Row, n.Col, n.Camp, n.ShapeCode);
  Fight.NpcsMoved = 1;
}
