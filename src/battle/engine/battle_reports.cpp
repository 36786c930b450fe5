// The three cell-mark lists, the attack-mode label, the reports of the NPC
// roster and of the arena's minimap strike, and a few one-line battle rules.
#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace battle_reports {

// The item id CarriesRobbedGoods looks for in the own role's goods.
constexpr uint16_t kRobbedGoods = 51323;
constexpr int32_t kModeLabelEntry = 34;

// Writes the lowest byte first and drops the bytes above the requested count: 0x1234 in two bytes
// becomes 34 12. Bytes must not exceed 4, since a shift by 32 is undefined for this type.
void AppendLe(std::string& Out, uint32_t Value, int32_t Bytes) {
  for (int32_t k = 0; k < Bytes; ++k) Out.push_back(static_cast<char>((Value >> (8 * k)) & 0xFF));
}

// A check byte over the bytes before it, reduced by a divisor above 1.
char ReportCheckByte(const std::string& Checked, int32_t Divisor) {
  const uint8_t c = protocol::RequestCheckByte(Checked);
  // A divisor of 0 or 1 leaves the byte whole, which also avoids dividing by zero. A check byte of
  // 200 with divisor 7 becomes 4.
  return static_cast<char>(Divisor > 1 ? c % Divisor : c);
}

// The minimap's bands of rows, from the top: 23 down to 1.
int32_t MinimapRegion(int32_t X, int32_t Y) {
  struct TBand {
    int32_t Last, Region;
  };
  // Each Last is inclusive and the first band that fits wins, so the entries must stay in
  // ascending order. Y = 13 gives 23, Y = 14 gives 21.
  static constexpr TBand kBands[] = {{13, 23}, {25, 21}, {37, 19}, {50, 17}, {63, 15}, {75, 13},
                                     {87, 11}, {100, 9}, {113, 7}, {125, 5}, {137, 3}, {190, 1}};
  // Stays 0 for a Y below 1 or above 190.
  int32_t c = 0;
  if (Y >= 1)
    for (const TBand& b : kBands)
      if (Y <= b.Last) {
        c = b.Region;
        break;
      }
  // Each band has two halves: the left keeps the odd number, the right gets the next even one. Y =
  // 14 with X = 30 gives 21, with X = 31 it gives 22.
  return X > 30 ? c + 1 : c;
}

// Without a connection object the request is dropped silently.
void QueueRaw(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

}  // namespace battle_reports

// Lists are numbered from 1. Returns the index of the first matching entry, or -1 for no match or
// a bad list number.
int32_t TQM_Fight::FindCellMark(int32_t List, int32_t Col, int32_t Row) const {
  if (List < 1 || List > 3) return -1;
  const std::array<CellMark, kMarkEntries>& l = CellMarkList(List);
  // The clamp keeps the scan inside the array whatever the counter holds.
  const int32_t count = std::min(CellMarkCounts[static_cast<size_t>(List - 1)], kMarkEntries);
  for (int32_t i = 0; i < count; ++i) {
    const CellMark& e = l[static_cast<size_t>(i)];
    if (e.Present && e.Col == Col && e.Row == Row) return i;
  }
  return -1;
}

// Flag 0 appends a mark, any other flag removes the first mark on that cell and ignores Value.
// Appending does not look for an existing mark, so a cell can be listed twice and then needs two
// removals.
void TQM_Fight::SetCellMark(int32_t Col, int32_t Row, int32_t List, int32_t Value, uint8_t Flag) {
  if (List < 1 || List > 3) return;
  std::array<CellMark, kMarkEntries>& l = CellMarkList(List);
  int32_t& count = CellMarkCounts[static_cast<size_t>(List - 1)];
  if (Flag == 0) {
    if (count >= kMarkEntries) {
      // One flag serves all three lists, so after the first message a full list drops its marks
      // without another log line.
      if (CellMarkOverflowLogged == 0) WriteErrorLog("cell-mark list " + std::to_string(List) + " is full");
      CellMarkOverflowLogged = 1;
      return;
    }
    // The value is cut to 16 bits: 70000 is stored as 4464.
    l[static_cast<size_t>(count)] = CellMark{1, static_cast<uint16_t>(Value), Col, Row};
    ++count;
    return;
  }
  const int32_t i = FindCellMark(List, Col, Row);
  if (i < 0) return;
  // Closing the gap keeps the order and holds the used entries in the first count places, the only
  // ones FindCellMark reads.
  for (int32_t k = i; k + 1 < count; ++k) l[static_cast<size_t>(k)] = l[static_cast<size_t>(k + 1)];
  l[static_cast<size_t>(count - 1)] = CellMark{};
  --count;
}

void TQM_Fight::SetModeLabel() {
  std::string& label = CommandBar[battle_reports::kModeLabelEntry].Name;
  // Without the command form the choice counts as 0. A choice outside 0 to 2 leaves the label as
  // it was.
  switch (vr_CommandForm ? vr_CommandForm->FBattleModeChoice : 0) {
    case 0:
      label = GBK("和平(L)");
      return;
    case 1:
      label = GBK("服务(L)");
      return;
    case 2:
      label = GBK("全体(L)");
      return;
    default:
      return;
  }
}

bool TQM_Fight::CarriesRobbedGoods() const {
  // The mark is tested first, so the goods are searched only for a marked robber.
  return RobberMark != 0 && vr_Role1 && vr_Role1->HasItemCount(battle_reports::kRobbedGoods, 0, 1);
}

// Takes an index into the merged table. A fighter with Dead at 1 is hidden, even the own one;
// otherwise the own fighter is visible. Anyone else is hidden only when Untargetable is 0 and
// ServerMark is 1.
bool TQM_Fight::IsOwnSideVisible(int32_t Merged) const {
  if (Merged < 0 || Merged >= kMergedSize) return false;
  const Human& h = MergedTable[static_cast<size_t>(Merged)];
  if (h.Dead == 1) return false;
  if (h.TypeId == BattleOwnManId()) return true;
  return h.Untargetable != 0 || h.ServerMark != 1;
}

// Either the battle kind or the map range is enough.
bool TQM_Fight::IsTrainingBattle() const {
  return BattleKindAmong(BattleKind, {5, 11, 13, 15}) || (MapId >= 9601 && MapId <= 9603);
}

// The payload is a 4-byte sum, the count, a check byte and then 10 bytes for each present NPC.
// Code goes to the sender separately and appears in the payload only through the check byte.
void TQM_Fight::ReportNpcRoster(uint8_t Code, int32_t Divisor) {
  using namespace battle_reports;
  const int32_t count = std::min<int32_t>(NpcCount, kTableSize);
  std::string records;
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Human& h = NpcTable[static_cast<size_t>(i)];
    if (h.Present == 0) continue;
    std::string r;
    AppendLe(r, static_cast<uint32_t>(h.ManId), 4);
    r.push_back(static_cast<char>(h.Camp));
    r.push_back(static_cast<char>(h.MoveDestRow));
    r.push_back(static_cast<char>(h.MoveDestCol));
    // Covers the seven bytes written so far: id, camp, row and column. The name source follows it
    // and is covered only by the sum.
    r.push_back(ReportCheckByte(r, Divisor));
    AppendLe(r, h.NameSource, 2);
    records += r;
    ++n;
  }
  std::string body(1, static_cast<char>(n));
  // Covers the code and the count, not the records, and must be appended before them.
  body.push_back(ReportCheckByte(std::string(1, static_cast<char>(Code)) + body, Divisor));
  body += records;
  uint32_t sum = 0;
  // The cast matters where char is signed: a byte of 0xFF would otherwise subtract 1 instead of
  // adding 255.
  for (char b : body) sum += static_cast<uint8_t>(b);
  std::string payload;
  AppendLe(payload, sum, 4);
  if (vr_MsgSender) vr_MsgSender->SendCodeAndText(Code, payload + body);
}

// Queues up to three requests in order: the waiting item's use, the strike, and the region byte.
// Outside battle kind 19 it does nothing.
void TQM_Fight::SendMinimapStrike(int32_t X, int32_t Y) {
  using namespace battle_reports;
  if (BattleKind != 19) return;
  const int32_t c = MinimapRegion(X, Y);
  // An item waiting for the minimap is used with this strike: its slot and
  // id, as the item slot's own use sends them.
  if (Tsivo_Warkind_19_Form* hud = vr_Warkind19Form; hud && hud->FItemTargetSlot != 0) {
    std::string choice{static_cast<char>(209), 6, static_cast<char>(hud->FItemTargetSlot)};
    AppendLe(choice, hud->ItemTargetId(), 2);
    AppendLe(choice, static_cast<uint32_t>(BattleOwnManId()), 4);
    QueueRaw(choice);
    // Cleared so that the next strike does not use the same item again.
    hud->FItemTargetSlot = 0;
  }
  const Human& own = PlayerTable[0];
  std::string strike{static_cast<char>(209), 7};
  AppendLe(strike, static_cast<uint32_t>(own.ManId), 4);
  // Drops the last two digits of the action id: 385901 is sent as 3859.
  AppendLe(strike, static_cast<uint32_t>(own.ActionId / 100), 2);
  // The own cell is written twice, row before column.
  for (int32_t k = 0; k < 2; ++k) {
    AppendLe(strike, own.Row, 2);
    AppendLe(strike, own.Col, 2);
  }
  QueueRaw(strike);
  // The byte wraps when the random part takes it below 0.
  const int32_t r = static_cast<int32_t>(vd::Rng().Next(4));
  // Region 23 with a random part of 2 sends 90; region 0 with 1 sends 255.
  QueueRaw(std::string{static_cast<char>(209), 14, static_cast<char>(static_cast<uint8_t>(4 * c - r))});
}
