// The items lying on battle cells: put on cells by code 228 and picked up by
// a player fighter (code 232), with the pick-up line in the message log and
// the battle's bookkeeping of its special items kept in step.
#include <cstdint>
#include <string>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/note_form.h"

namespace battle_ground_item_msgs {

constexpr int32_t kItemSlotLast = 30000;
constexpr size_t kGuardianTextMost = 32, kPickTextMost = 68;

// The record of a ground item; a slot beyond the table ends the message.
const Item3Record& GroundItemRecord(uint16_t Item) {
  const uint16_t slot = ItemSlotOfId(Item);
  vd::CheckIndex(slot, 0, kItemSlotLast);
  return ItemTable[slot];
}

std::string CutText(const std::string& Text, size_t Most) {
  return Text.substr(0, vd::GbkCutPoint(Text, Most));
}

// The line of the message log for player Picker's pick-up of Item; empty
// when nothing is written.
std::string PickUpText(const TQM_Fight& Fight, int32_t Picker, uint16_t Item) {
  const std::string took = GBK("捡到");
  const bool contest = Fight.BattleKind == 11 || Fight.BattleKind == 13;
  if (contest && siege_rules::IsTallyItem(Item)) {
    const std::string& name = Fight.PlayerTable[static_cast<size_t>(Picker)].Name;
    return CutText(name + " " + took + GBK(" 守护神"), kGuardianTextMost);
  }
  if (!contest && Picker != 0) return {};
  return CutText(took + GroundItemRecord(Item).Name.str(), kPickTextMost);
}

}  // namespace battle_ground_item_msgs

void HandleBattleGroundItemsPlaced(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_ground_item_msgs;
  for (size_t at = 0; at + 4 <= Payload.size(); at += 4) {
    const uint8_t row = PayloadByteAt(Payload, at);
    const uint8_t col = PayloadByteAt(Payload, at + 1);
    vd::CheckIndex(row, 0, TQM_Fight::kGridSide - 1);
    vd::CheckIndex(col, 0, TQM_Fight::kGridSide - 1);
    const uint16_t item = PayloadWordAt(Payload, at + 2);
    BattleCellRecord& cell = Fight.CellRecord(row, col);
    cell.CellItem = item;
    cell.GroundItemClass = GroundItemRecord(item).FullDurability;
    Fight.NoteCellItemPlaced(row, col);
  }
  Fight.GroundItemsChanged = 1;
}

void HandleBattleGroundItemTaken(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_ground_item_msgs;
  const int32_t id = PayloadInt32At(Payload, 0);
  const uint8_t row = PayloadByteAt(Payload, 4);
  const uint8_t col = PayloadByteAt(Payload, 5);
  vd::CheckIndex(row, 0, TQM_Fight::kGridSide - 1);
  vd::CheckIndex(col, 0, TQM_Fight::kGridSide - 1);
  const int32_t picker = FindListedPlayer(Fight, id);
  if (picker < 0) return;
  BattleCellRecord& cell = Fight.CellRecord(row, col);
  const std::string text = PickUpText(Fight, picker, cell.CellItem);
  if (!text.empty() && vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
  Fight.NoteCellItemRemoved(row, col);
  cell.CellItem = 0;
  cell.CellItemCamp = 0;
}
