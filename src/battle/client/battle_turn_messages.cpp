// The turn grant (198) and the cell marks (210).
#include <algorithm>

#include "base/file_log.h"
#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"

namespace battle_turn_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
// The marks of the two fixed cells of list 1, and of every other cell.
constexpr int32_t kFixedCellMark = 0xA0AB;
constexpr int32_t kCellMark = 0xA0AC;
constexpr int32_t kBlockMark = 5;

// Adds a mark unless the list is full: the server never sends more than fit,
// and an add past the last entry is dropped rather than failing the message.
void AddCellMark(TQM_Fight& F, int32_t List, int32_t Col, int32_t Row, int32_t Value) {
  if (F.CellMarkCounts[static_cast<size_t>(List - 1)] >= TQM_Fight::kMarkEntries) {
    WriteInfoLog("cell-mark list " + std::to_string(List) + " full: a mark was dropped");
    return;
  }
  F.SetCellMark(Col, Row, List, Value, 0);
}

void MarkOneCell(TQM_Fight& F, const std::string& P) {
  const uint8_t r = PayloadByteAt(P, 1);
  const uint8_t c = PayloadByteAt(P, 2);
  const bool fixed = (c == 35 && r == 32) || (c == 52 && r == 53);
  AddCellMark(F, 1, c, r, fixed ? kFixedCellMark : kCellMark);
}

void MarkBlocks(TQM_Fight& F, const std::string& P) {
  const size_t n = (P.size() - 1) / 2;
  for (size_t i = 0; i < n; ++i) {
    const int32_t r = PayloadByteAt(P, 1 + 2 * i);
    const int32_t c = PayloadByteAt(P, 2 + 2 * i);
    for (int32_t row = r; row <= r + 3; ++row)
      for (int32_t col = c; col <= c + 3; ++col) AddCellMark(F, 2, col, row, kBlockMark);
  }
}

void AddOrRemoveMarks(TQM_Fight& F, const std::string& P) {
  const size_t n = (P.size() - 1) / 3;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t r = PayloadByteAt(P, 1 + 3 * i);
    const uint8_t c = PayloadByteAt(P, 2 + 3 * i);
    if (PayloadByteAt(P, 3 + 3 * i) == 1)
      AddCellMark(F, 1, c, r, 0);
    else
      F.SetCellMark(c, r, 1, 0, 1);
  }
}

// Only the values of entries 0..3 of list 3: a value cut short reads 0.
void SetListThreeValues(TQM_Fight& F, const std::string& P) {
  for (size_t k = 0; k < 4; ++k) {
    const size_t at = 1 + 4 * k;
    F.CellMarkList3[k].Value = at + 4 <= P.size() ? PayloadInt32At(P, at) : 0;
  }
}

void SetPlayersMaxLife(TQM_Fight& F, const std::string& P) {
  const int32_t id = PayloadInt32At(P, 1);
  const int32_t value = PayloadInt32At(P, 5);
  if (id >= kNpcIdBase) return;
  // Every entry with the id, not only the first.
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    Human& h = F.PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0 && h.ManId == id) h.MaxLife = value;
  }
}

}  // namespace battle_turn_detail

void HandleBattleTurnGrant(TQM_Fight& Fight, const std::string& /*Payload*/) {
  Human& own = Fight.PlayerTable[0];
  if (own.ManId != BattleOwnManId()) return;
  if (IsTurnGrantBattle()) own.TurnGranted = 1;
  own.SpeedDivisor = 1;
  // Battle kind 15 holds the own readiness at 42 until the grant.
  if (Fight.BattleKind == 15) own.PendingAction = 0;
}

void HandleBattleCellMarks(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_turn_detail;
  switch (PayloadByteAt(Payload, 0)) {
    case 1:
      return MarkOneCell(Fight, Payload);
    case 2:
      return MarkBlocks(Fight, Payload);
    case 3:
      return AddOrRemoveMarks(Fight, Payload);
    case 4:
      return SetListThreeValues(Fight, Payload);
    case 5:
      return SetPlayersMaxLife(Fight, Payload);
    default:
      return;
  }
}
