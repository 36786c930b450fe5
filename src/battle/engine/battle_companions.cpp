// Companions and fleeing capture creatures. A companion (an NPC of the
// companion type) shares its owner's cell and the pair counts as one target:
// the partner that is not driven is hidden. The own companion is driven by
// the battle AI and the own fighter follows it; another player's companion is
// only kept on its owner's cell. Capture creatures that were set fleeing run
// for their flee cell and leave the battle on an exit cell.
#include <cstdint>
#include <string>

#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/note_form.h"

namespace {

constexpr size_t kEscapeNoticeBytes = 24;

void CompanionNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool IsCaptureCreature(int32_t Type) {
  return Type >= 40116 && Type <= 40122;
}

// NPC Index of the running battle, nullptr (one log line) outside the table.
Human* CompanionNpc(int32_t Index, const char* What) {
  if (!QMFight) return nullptr;
  if (Index < 0 || Index >= TQM_Fight::kTableSize) {
    WriteErrorLog(std::string(What) + ": NPC index " + std::to_string(Index) + " outside the table");
    return nullptr;
  }
  return &QMFight->NpcTable[static_cast<size_t>(Index)];
}

}  // namespace

void BindCompanion(int32_t NpcIndex) {
  Human* c = CompanionNpc(NpcIndex, "BindCompanion");
  if (!c || c->TypeId != kCompanionFighterType) return;
  TQM_Fight& f = *QMFight;
  for (int32_t i = 0; i < f.PlayerCount && i < TQM_Fight::kTableSize; ++i) {
    Human& p = f.PlayerTable[static_cast<size_t>(i)];
    if (p.TypeId != c->OwnerId) continue;
    c->OwnerIndex = i;
    p.CompanionIndex = NpcIndex;
    c->Row = p.Row;
    c->Col = p.Col;
    break;
  }
  Human& own = f.PlayerTable[0];
  if (c->OwnerId == own.ManId) {
    c->SpeedDivisor = own.SpeedDivisor;
    c->MoveRange = own.MoveRange;
    own.Untargetable = 1;
  } else {
    c->Untargetable = 1;
  }
}

bool CompanionBound(const TQM_Fight& F, const Human& Player) {
  if (Player.CompanionIndex < 0 || Player.CompanionIndex >= TQM_Fight::kTableSize) return false;
  return F.NpcTable[static_cast<size_t>(Player.CompanionIndex)].TypeId == kCompanionFighterType;
}

void UnbindCompanion(int32_t NpcIndex) {
  Human* c = CompanionNpc(NpcIndex, "UnbindCompanion");
  if (!c) return;
  TQM_Fight& f = *QMFight;
  Human& own = f.PlayerTable[0];
  if (c->OwnerId == own.ManId) {
    c->Untargetable = 1;
    own.Untargetable = 0;
    own.Readiness = c->Readiness;
    own.Row = c->Row;
    own.Col = c->Col;
    own.Facing = c->Facing;
    own.DrawX = c->DrawX;
    own.DrawY = c->DrawY;
    own.DestDrawX = f.CellDrawX(own.Row, own.Col);
    own.DestDrawY = f.CellDrawY(own.Row, own.Col);
    f.MarkFootprint(1, own.Row, own.Col, own.Camp, 1);
  }
  if (c->OwnerIndex >= 0 && c->OwnerIndex < TQM_Fight::kTableSize)
    f.PlayerTable[static_cast<size_t>(c->OwnerIndex)].CompanionIndex = -1;
  c->OwnerIndex = -1;
  c->OwnerId = 0;
}

void CompanionFollowOwner(int32_t PlayerIndex) {
  if (!QMFight || PlayerIndex < 0 || PlayerIndex >= TQM_Fight::kTableSize) return;
  TQM_Fight& f = *QMFight;
  const Human& p = f.PlayerTable[static_cast<size_t>(PlayerIndex)];
  const int32_t ci = p.CompanionIndex;
  if (ci < 0 || ci >= TQM_Fight::kTableSize) return;
  Human& c = f.NpcTable[static_cast<size_t>(ci)];
  if (c.TypeId != kCompanionFighterType) return;
  c.Row = p.Row;
  c.Col = p.Col;
  c.Facing = p.Facing;
  c.DestDrawX = f.CellDrawX(c.Row, c.Col);
  c.DestDrawY = f.CellDrawY(c.Row, c.Col);
  c.PendingAction = 1;
  c.AtRest = 0;
}

void TQM_Fight::OwnerFollowCompanion(int32_t NpcIndex) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return;
  const Human& c = NpcTable[static_cast<size_t>(NpcIndex)];
  Human& own = PlayerTable[0];
  own.Row = c.Row;
  own.Col = c.Col;
  own.Facing = c.Facing;
  own.DrawX = own.DestDrawX = CellDrawX(own.Row, own.Col);
  own.DrawY = own.DestDrawY = CellDrawY(own.Row, own.Col);
}

void TQM_Fight::CancelCompanionAuto() {
  const Human& own = PlayerTable[0];
  if (own.StatusCounters[10] != 0 || CompanionAuto == 0) return;
  const int32_t ci = own.CompanionIndex;
  if (ci < 0 || ci >= kTableSize || NpcTable[static_cast<size_t>(ci)].TypeId != kCompanionFighterType) return;
  CompanionAuto = 0;
  CompanionNotice(GBK("自动功能取消"));
}

bool TQM_Fight::FleeTarget(int32_t NpcIndex, uint8_t& Row, uint8_t& Col) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return false;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  if (n.Fleeing == 0 || !IsCaptureCreature(n.TypeId) || n.Escaped != 0) return false;
  // The flee cell comes from the capture rules of the set-up; a cell off the
  // grid is none to run for.
  if (n.FleeRow < 0 || n.FleeCol < 0 || n.FleeRow >= kGridSide || n.FleeCol >= kGridSide || n.Row >= kGridSide ||
      n.Col >= kGridSide) {
    WriteErrorLog("FleeTarget: the creature or its flee cell is outside the grid");
    return false;
  }
  Row = n.MoveDestRow = static_cast<uint8_t>(n.FleeRow);
  Col = n.MoveDestCol = static_cast<uint8_t>(n.FleeCol);
  n.DestDrawX = CellDrawX(n.Row, n.Col);
  n.DestDrawY = CellDrawY(n.Row, n.Col);
  n.AiMode = 7;
  n.TargetIndex = -1;
  return true;
}

void TQM_Fight::CheckCreatureEscape(int32_t NpcIndex) {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return;
  Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  if (n.Fleeing == 0 || !IsCaptureCreature(n.TypeId) || n.OwnerId != 0) return;
  if (n.Row >= kGridSide || n.Col >= kGridSide || Grid(n.Row, n.Col).ExitMark != 1) return;
  const std::string text = n.Name + GBK("逃跑");
  CompanionNotice(text.substr(0, vd::GbkCutPoint(text, kEscapeNoticeBytes)));
  n.Fleeing = 0;
  n.Escaped = 1;
  n.Present = 0;
  RecountFighters();
  CountPlayersByCamp();
  FightersMoved = 1;
  EndCheckOnArrival = 1;
  FightersChanged = 1;
}
