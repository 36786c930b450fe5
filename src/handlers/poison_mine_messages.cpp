// Message 183, sub-codes 52..55: the poison mines (蛊毒地雷) on the battle
// grid. Laid and cleared mines change the grid only while a battle runs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/bounded_list.h"
#include "base/message_sink.h"
#include "battle/engine/qm_fight.h"
#include "handlers/pet_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/people/player_manager.h"

namespace poison_mine_msgs {

constexpr uint8_t kLastRowOrColumn = 250;

// Row and column of one entry, checked against the grid.
void ReadMineCell(TPayloadReader& R, uint8_t& Row, uint8_t& Col) {
  Row = R.Byte();
  Col = R.Byte();
  if (Row > kLastRowOrColumn || Col > kLastRowOrColumn) throw vd::RangeError("poison mine outside the battle grid");
}

}  // namespace poison_mine_msgs

void HandlePoisonMinesLaid(Tvr_StageCtrl&, const std::string& Body) {
  TQM_Fight* fight = QMFight;
  if (!fight) return;
  const uint16_t camp = fight->PlayerTable[0].Camp;
  TPayloadReader r(Body);
  while (!r.AtEnd()) {
    const uint16_t item = r.UInt16();
    uint8_t row = 0, col = 0;
    poison_mine_msgs::ReadMineCell(r, row, col);
    BattleCellRecord& cell = fight->CellRecord(row, col);
    cell.CellItem = item;
    cell.CellItemCamp = camp;
    // Mines laid again and again on cleared cells keep adding entries; past
    // one per cell of the grid the list takes no more (the cell still holds
    // the mine).
    vd::AppendBounded(fight->MineList, std::array<uint8_t, 6>{col, row, 0, 0, 0, 0}, TQM_Fight::kMineListMost,
                      "poison mine list");
  }
  fight->GroundItemsChanged = 1;
}

void HandlePoisonMinesCleared(Tvr_StageCtrl&, const std::string& Body) {
  TQM_Fight* fight = QMFight;
  if (!fight) return;
  TPayloadReader r(Body);
  while (!r.AtEnd()) {
    r.Skip(2);
    uint8_t row = 0, col = 0;
    poison_mine_msgs::ReadMineCell(r, row, col);
    BattleCellRecord& cell = fight->CellRecord(row, col);
    cell.CellItem = 0;
    cell.CellItemCamp = 0;
    for (std::array<uint8_t, 6>& e : fight->MineList) {
      if (e[0] != col || e[1] != row) continue;
      e[0] = 0;
      e[1] = 0;
      break;
    }
  }
}

void HandlePoisonMineStruck(Tvr_StageCtrl&, const std::string& Body) {
  TPayloadReader r(Body);
  const int32_t id = r.Int32();
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(id) : nullptr;
  if (!player) return;
  vd::RaiseNotice(player->GetName() + GBK("踩到蛊毒地雷"), 2);
  TQM_Fight* fight = QMFight;
  if (!fight) return;
  const int32_t count = std::min<int32_t>(fight->PlayerCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    Human& h = fight->PlayerTable[static_cast<size_t>(i)];
    if (h.ManId != id) continue;
    h.MineStruck = 1;
    break;
  }
}
