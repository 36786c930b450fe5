// Message 169, battle events of the special battles: flag items and cell
// items, guardians, label timers, camp scores, ground pictures, cell marks
// and traps, the own effect, martial-art actions, the objective NPCs, the
// HUD counters and battle kind 28 (sub-codes 25 to 28, 32, 40, 48, 49, 55,
// 57, 58, 60, 70, 75, 130 to 132, 152, 190, 200 to 202 and 207).
//
// Everything written into the battle state is written only while a battle
// runs; the steps on the controller, the own character and the battlefield
// manager are carried out with or without one.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "handlers/battle_event_kit.h"
#include "handlers/contest_sub_families.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace battle_cell_msgs {

namespace kit = battle_event_kit;

constexpr uint16_t kFlagItem = 40941;
constexpr int32_t kCellMost = 250;  // cell records and battle cells
constexpr int32_t kMarkMost = 150;  // the own cell-mark grid
constexpr int32_t kObjectiveFirst = 60720, kObjectiveLast = 60723;
constexpr int32_t kTorchWar = 1736603;
constexpr int32_t kTorchMarkValue = 37283, kKind28MarkValue = 58987;

// Sub-code 25: the flag table replaced; in battle the old flag items leave
// their cells and the new ones are placed.
void FlagItemsPlaced(Tvr_StageCtrl& Stage, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  std::vector<Tvr_StageCtrl::TFlagCell> cells;
  while (!r.AtEnd()) {
    if (cells.size() == Stage.FlagCellTable.size()) throw vd::RangeError("code 169/25: more than twelve flags");
    r.Need(4);
    Tvr_StageCtrl::TFlagCell c;
    c.ItemCode = kFlagItem;
    c.Col = r.UInt16();
    c.Row = r.UInt16();
    kit::RequireAtMost(c.Col, kCellMost, "code 169/25: column above 250");
    kit::RequireAtMost(c.Row, kCellMost, "code 169/25: row above 250");
    cells.push_back(c);
  }
  Stage.FlagCellTable = {};
  for (size_t k = 0; k < cells.size(); ++k) Stage.FlagCellTable[k] = cells[k];
  if (QMFight) Stage.PlaceFlagCells(*QMFight);
}

void FlagCell(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t kind = r.Byte();
  const uint16_t col = r.UInt16();
  const uint16_t row = r.UInt16();
  kit::RequireAtMost(col, kCellMost, "code 169/26: column above 250");
  kit::RequireAtMost(row, kCellMost, "code 169/26: row above 250");
  TQM_Fight* f = QMFight;
  if (!f) return;
  BattleCellRecord& c = f->CellRecord(row, col);
  if (kind == 0) {
    c.CellItem = 0;
    c.CellItemCamp = 0;
  } else if (kind == 1) {
    c.CellItem = kFlagItem;
    f->GroundItemsChanged = 1;
    f->NoteCellItemPlaced(static_cast<uint8_t>(row), static_cast<uint8_t>(col));
  }
}

void Guardians(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    r.Need(5);
    const int32_t id = r.Count32();
    const uint8_t camp = r.Byte();
    if (QMFight && (camp == 1 || camp == 2)) QMFight->FGuardianIds[camp - 1u] = id;
  }
}

// Sub-codes 28 and 40: label timer 1..3 made anew with the man's name.
void LabelTimer(uint8_t Sub, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t manId = r.Count32();
  const uint8_t timer = r.Byte();
  const int32_t slot = vr_Mans ? vr_Mans->IndexOfId(manId) : -1;
  const Tvr_Man* man = slot >= 0 ? vr_Mans->ManAt(slot) : nullptr;
  if (!man || timer < 1 || timer > 3) return;
  TQM_Fight* f = QMFight;
  if (!f) return;
  std::unique_ptr<TGTime>& t = f->PillTimers[timer - 1u];
  t = std::make_unique<TGTime>();
  t->Text = man->GetName();
  if (Sub == 40 && timer == 3 && f->BattleKind == 13) {
    Human& own = f->PlayerTable[0];
    own.MoveRange = static_cast<uint8_t>(own.MoveRange + 4);
  }
}

void CampScores(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t first = r.Int32();
  const int32_t second = r.Int32();
  if (!QM) return;
  QM->FCampScores[0] = first;
  QM->FCampScores[1] = second;
}

void GroundPicture(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t row = r.Byte();
  const uint8_t col = r.Byte();
  const uint16_t picture = r.UInt16();
  if (!QMFight) return;
  for (TFightGroundPicture& p : QMFight->FGroundPictures)
    if (p.Picture == 0) {
      p = {row, col, picture};
      return;
    }
}

void GroundPictureRemoved(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t row = r.Byte();
  const uint8_t col = r.Byte();
  if (!QMFight) return;
  for (TFightGroundPicture& p : QMFight->FGroundPictures)
    if (p.Row == row && p.Col == col) {
      p = {};
      return;
    }
}

// A martial-art action the server starts for a fighter, as an action message
// would: a special attack (3) whose act is prepared (1), with the art, its
// level, the cell it starts from and the cell it aims at (column, row). The
// battle step plays it from there.
void StartArtAction(Human& H, int32_t Art, int16_t Level, uint8_t FromCol, uint8_t FromRow, uint8_t ToCol,
                    uint8_t ToRow) {
  H.PendingAction = 3;
  H.CommandCode = 0;
  H.ActionArmed = 1;
  H.ActionId = Art;
  H.ActionLevel = Level;
  H.ActionCol = FromCol;
  H.ActionRow = FromRow;
  H.TargetCol = ToCol;
  H.TargetRow = ToRow;
}

void MarkPlaced(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t playerId = r.Count32();
  const uint8_t x = r.Byte();
  const uint8_t y = r.Byte();
  const uint8_t kind = r.Byte();
  kit::RequireAtMost(x, kMarkMost, "code 169/55: x above 150");
  kit::RequireAtMost(y, kMarkMost, "code 169/55: y above 150");
  if (vr_Role1) vr_Role1->CellMarkAt(x, y).A = kind;
  std::string name;
  if (!QMFight || !kit::KnownPlayerName(playerId, name)) return;
  const int32_t i = kit::PlayerFighterOf(*QMFight, playerId, true);
  if (i < 0) return;
  Human& h = QMFight->PlayerTable[static_cast<size_t>(i)];
  // The marked cell is row x, column y, as the mark grid holds it.
  StartArtAction(h, 112901, 10, h.Col, h.Row, y, x);
}

void MarkTriggered(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t x = r.Byte();
  const uint8_t y = r.Byte();
  kit::RequireAtMost(x, kMarkMost, "code 169/57: x above 150");
  kit::RequireAtMost(y, kMarkMost, "code 169/57: y above 150");
  Tvr_Role::TCellMarks* marks = vr_Role1 ? &vr_Role1->CellMarkAt(x, y) : nullptr;
  if (QMFight) QMFight->CellEffects(x, y) = {static_cast<uint8_t>(marks ? marks->A : 0), 1, 0};
  if (marks) *marks = {};
}

void MarkGridReplaced(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  struct TEntry {
    uint8_t X, Y, Mark;
  };
  std::vector<TEntry> entries;
  while (!r.AtEnd()) {
    r.Need(3);
    TEntry e{r.Byte(), r.Byte(), r.Byte()};
    kit::RequireAtMost(e.X, kMarkMost, "code 169/58: x above 150");
    kit::RequireAtMost(e.Y, kMarkMost, "code 169/58: y above 150");
    entries.push_back(e);
  }
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  std::fill(role.CellMarkGrid.begin(), role.CellMarkGrid.end(), Tvr_Role::TCellMarks{});
  role.FOwnEffectKind = 0;
  role.FOwnEffectTick = 0;
  for (const TEntry& e : entries) role.CellMarkAt(e.X, e.Y).B = e.Mark;
}

void MarksRemoved(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t x = r.Byte();
  const uint8_t y = r.Byte();
  kit::RequireAtMost(x, kMarkMost, "code 169/60: x above 150");
  kit::RequireAtMost(y, kMarkMost, "code 169/60: y above 150");
  if (vr_Role1) vr_Role1->CellMarkAt(x, y) = {};
}

void OwnEffect(const std::string& Payload) {
  const uint8_t kind = TPayloadReader(Payload).ByteAt(1);
  if (vr_Role1) {
    vr_Role1->FOwnEffectKind = 0;
    vr_Role1->FOwnEffectTick = 0;
    if (kind >= 1 && kind <= 12) {
      vr_Role1->FOwnEffectKind = kind;
      vr_Role1->FOwnEffectTick = vr_NowTime;
    }
  }
  if (!QMFight) return;
  // Kinds 10 to 12 start the own fighter's effect of battle kind 15.
  if (kind >= 10 && kind <= 12) {
    QMFight->Kind15EffectOn = 1;
    QMFight->Kind15EffectCount = 0;
    QMFight->Kind15Effect = static_cast<uint8_t>(kind - 9);
  }
  QMFight->PlayerTable[0].MoveRange = kind == 8 ? 7 : 4;
}

void BossAction(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t playerId = r.Count32();
  const uint8_t what = r.Byte();
  std::string name;
  if (what != 2 || !QMFight || !kit::KnownPlayerName(playerId, name)) return;
  static constexpr int32_t kArts[8] = {383701, 383601, 383501, 383801, 383401, 424801, 424901, 425001};
  Human& boss = QMFight->NpcTable[0];
  const int32_t war = QMFight->MapId;
  StartArtAction(boss, war >= 1 && war <= 8 ? kArts[war - 1] : boss.ActionId, 1, 2, 0, 2, 0);
}

void EscortCounters(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t escorted = r.Byte();
  const uint8_t killed = r.Byte();
  if (!QMFight || !QM) return;
  QM->FRescuedCount = escorted;
  QM->FVillagersKilled = killed;
}

int32_t ObjectiveIndex(int32_t Type) {
  return Type >= kObjectiveFirst && Type <= kObjectiveLast ? Type - kObjectiveFirst : -1;
}

void ObjectiveState(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t type = r.Int32();
  const uint8_t state = r.Byte();
  const int32_t i = ObjectiveIndex(type);
  if (i < 0) throw vd::RangeError("code 169/131: objective NPC type outside 60720..60723");
  if (QMFight) QMFight->FObjectiveStates[static_cast<size_t>(i)] = state;
}

// Sub-code 132: the attacker's damage accumulated; the NPC attacks the
// attacker of entry 1 when it has any, then each later entry worth more
// than the one before it.
void ObjectiveDamage(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t attacker = r.Count32();
  const int32_t type = r.Int32();
  const int32_t value = r.Count32();
  const int32_t i = ObjectiveIndex(type);
  if (i < 0 || !QMFight) return;
  TFightAttackerTable& t = QMFight->FAttackerTables[static_cast<size_t>(i)];
  TFightAttacker* entry = nullptr;
  for (TFightAttacker& e : t.Entries)
    if (e.Id == attacker) {
      entry = &e;
      break;
    }
  if (entry) {
    const int64_t sum = static_cast<int64_t>(entry->Value) + value;
    if (sum > INT32_MAX || sum < INT32_MIN) throw vd::RangeError("code 169/132: accumulated value overflows");
    entry->Value = static_cast<int32_t>(sum);
  } else {
    for (TFightAttacker& e : t.Entries)
      if (e.Id == 0) {
        e.Id = attacker;
        e.Value = value;
        break;
      }
  }
  if (t.Entries[0].Value > 0) t.Target = t.Entries[0].Id;
  for (size_t j = 0; j + 1 < t.Entries.size(); ++j)
    if (t.Entries[j].Value < t.Entries[j + 1].Value) t.Target = t.Entries[j + 1].Id;
}

void KillCount(const std::string& Payload) {
  const uint16_t count = TPayloadReader(Payload).UInt16At(1);
  if (QMFight && QM) QM->FKillCount = count;
}

void HighlightedCells(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t list = r.Byte();
  std::array<TFightCellPos, 8> cells{};
  for (TFightCellPos& c : cells) {
    c.Row = r.Byte();
    c.Col = r.Byte();
  }
  if (QMFight && list <= 1) QMFight->FHighlightedCells[list] = cells;
}

void TorchCounter(const std::string& Payload) {
  const uint16_t count = TPayloadReader(Payload).UInt16At(1);
  if (QM) QM->FCollectedCount = count;
}

void CellMarksOfList1(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  TQM_Fight* f = QMFight;
  while (!r.AtEnd()) {
    r.Need(2);
    const uint8_t row = r.Byte();
    const uint8_t col = r.Byte();
    if (!f) continue;
    int32_t& count = f->CellMarkCounts[0];
    if (count >= TQM_Fight::kMarkEntries) throw vd::RangeError("code 169/201: cell-mark list 1 full");
    CellMark& e = f->CellMarkList1[static_cast<size_t>(count)];
    e.Present = 1;
    e.Row = row;
    e.Col = col;
    ++count;
  }
}

void TorchCells(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t kind = r.Byte();
  const uint8_t row = r.Byte();
  const uint8_t col = r.Byte();
  TQM_Fight* f = QMFight;
  if (!f) return;
  if (f->MapId == kTorchWar) f->SetCellMark(col, row, 2, kTorchMarkValue, kind == 0 ? 0 : 1);
  f->GroundItemsChanged = 1;
}

// Sub-code 207 kind 1: the party list of battle kind 28.
void PartyList(Tvr_StageCtrl& Stage, TQM_Fight& F, TPayloadReader& R) {
  struct TEntry {
    int32_t Id;
    uint16_t Value;
  };
  std::vector<TEntry> entries;
  while (!R.AtEnd()) {
    if (entries.size() == Stage.PartyList.size()) throw vd::RangeError("code 169/207: more than four party entries");
    R.Need(6);
    const int32_t id = R.Count32();
    entries.push_back({id, R.UInt16()});
  }
  for (size_t k = 0; k < 3; ++k) Stage.PartyList[k] = {};
  for (size_t k = 0; k < entries.size(); ++k) {
    Tvr_StageCtrl::TPartyListEntry& p = Stage.PartyList[k];
    std::string name;
    p = {entries[k].Id, kit::KnownPlayerName(entries[k].Id, name) ? kit::CutGbk(name, 16) : std::string(),
         entries[k].Value};
    const int32_t i = kit::PlayerFighterOf(F, entries[k].Id, false);
    if (i >= 0) F.PlayerTable[static_cast<size_t>(i)].TeamMate = 1;
  }
}

// Sub-code 207 kind 7 names the war god, in and out of battle. The status icon
// 7 moves from the previous holder's man to his; a man who enters the map
// later gets it from the man table, and his figure and caption follow the id.
void WarGod(TPayloadReader& R) {
  const int32_t id = R.Count32();
  if (!vr_PlayerManager) return;
  Tvr_PlayerManager& players = *vr_PlayerManager;
  auto manOf = [](int32_t Id) -> Tvr_Man* {
    const int32_t slot = vr_Mans ? vr_Mans->IndexOfId(Id) : -1;
    return slot >= 0 ? vr_Mans->ManAt(slot) : nullptr;
  };
  if (players.FWarGodId != id && players.FWarGodId != 0)
    if (Tvr_Man* old = manOf(players.FWarGodId)) old->FStatusIcons[Tvr_Man::kWarGodIcon].On = 0;
  players.FWarGodId = id;
  if (players.IndexOfPlayer(id) < 0) return;
  if (Tvr_Man* man = manOf(id)) man->FStatusIcons[Tvr_Man::kWarGodIcon].On = 1;
}

void EffectNotice(uint8_t Z, const char* Lead) {
  const std::string name = QM ? QM->FEffectNames[Z] : std::string();
  handler_kit::Notice(Lead + name);
}

void Kind28(Tvr_StageCtrl& Stage, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const uint8_t kind = r.Byte();
  if (kind == 7) return WarGod(r);
  if (kind < 1 || kind > 6 || !QMFight || QMFight->BattleKind != 28) return;
  TQM_Fight& f = *QMFight;
  switch (kind) {
    case 1:
      return PartyList(Stage, f, r);
    case 2: {
      const uint16_t value = r.UInt16();
      Stage.PartyList[3] = {kit::OwnManId(), kit::CutGbk(kit::OwnManName(), 16), value};
      return;
    }
    case 3:
      while (!r.AtEnd()) {
        r.Need(3);
        const uint8_t flag = r.Byte();
        const uint8_t row = r.Byte();
        const uint8_t col = r.Byte();
        f.SetCellMark(col, row, 2, kKind28MarkValue, flag == 0 ? 0 : 1);
      }
      return;
    case 4: {
      const uint8_t z = r.Byte();
      if (z >= 1 && z <= 19) EffectNotice(z, GBK("效果:").c_str());
      static constexpr uint8_t kStamped[6] = {5, 6, 7, 8, 11, 12};
      for (size_t n = 0; n < 6; ++n)
        if (z == kStamped[n] && QM) QM->FEventStamps[n] = vr_NowTime;
      return;
    }
    case 5: {
      const uint8_t z = r.Byte();
      if (z >= 15 && z <= 19) EffectNotice(z, GBK("大战神施展").c_str());
      return;
    }
    default:
      f.CellMarkList2 = {};
      f.CellMarkCounts[1] = 0;
      return;
  }
}

}  // namespace battle_cell_msgs

namespace contest_families {

void BattleCells(Tvr_StageCtrl& Controller, const std::string& Payload) {
  using namespace battle_cell_msgs;
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  switch (sub) {
    case 25:
      return FlagItemsPlaced(Controller, Payload);
    case 26:
      return FlagCell(Payload);
    case 27:
      return Guardians(Payload);
    case 28:
    case 40:
      return LabelTimer(sub, Payload);
    case 32:
      return CampScores(Payload);
    case 48:
      return GroundPicture(Payload);
    case 49:
      return GroundPictureRemoved(Payload);
    case 55:
      return MarkPlaced(Payload);
    case 57:
      return MarkTriggered(Payload);
    case 58:
      return MarkGridReplaced(Payload);
    case 60:
      return MarksRemoved(Payload);
    case 70:
      return OwnEffect(Payload);
    case 75:
      return BossAction(Payload);
    case 130:
      return EscortCounters(Payload);
    case 131:
      return ObjectiveState(Payload);
    case 132:
      return ObjectiveDamage(Payload);
    case 152:
      return KillCount(Payload);
    case 190:
      return HighlightedCells(Payload);
    case 200:
      return TorchCounter(Payload);
    case 201:
      return CellMarksOfList1(Payload);
    case 202:
      return TorchCells(Payload);
    case 207:
      return Kind28(Controller, Payload);
    default:
      return;
  }
}

}  // namespace contest_families

// The flag items of 169/25, placed when the table arrives in battle and by the
// arena battle start for a table that arrived before it. A first flag alone
// does not ask the drawing for the cell items; the second one on does.
void Tvr_StageCtrl::PlaceFlagCells(TQM_Fight& F) const {
  using battle_cell_msgs::kCellMost;
  using battle_cell_msgs::kFlagItem;
  // The old flags may lie on any cell a table placed them on, up to 250.
  for (int32_t row = -1; row <= kCellMost; ++row)
    for (int32_t col = -1; col <= kCellMost; ++col) {
      BattleCellRecord& c = F.CellRecord(row, col);
      if (c.CellItem == kFlagItem) {
        c.CellItem = 0;
        c.CellItemCamp = 0;
        c.CellItemRow = 0;
        c.CellItemCol = 0;
      }
    }
  for (size_t k = 0; k < FlagCellTable.size(); ++k) {
    const TFlagCell& e = FlagCellTable[k];
    if (e.ItemCode == 0) continue;
    BattleCellRecord& c = F.CellRecord(e.Row, e.Col);
    c.CellItemRow = static_cast<uint8_t>(e.Row);
    c.CellItemCol = static_cast<uint8_t>(e.Col);
    c.CellItem = static_cast<uint16_t>(e.ItemCode);
    if (k >= 1) F.GroundItemsChanged = 1;
  }
}
