// NPC fighters joining a running battle (233), a player's mercenary joining
// (234), whether this client drives the NPCs (235), and the behaviour modes
// and levels of NPC fighters already present (247, 248).
#include <algorithm>
#include <string>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_npc_records.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace battle_npc_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
constexpr int32_t kStructureIdBase = 200'000'000;
// A level record holds the id in bytes 0-3, the level in 4-5 and the behaviour mode in 6.
constexpr size_t kLevelRecordBytes = 7;
constexpr int32_t kSnakeBossType = 40243;
constexpr int32_t kTauntingType = 60360;
constexpr int32_t kTwelve9Type = 60443;
constexpr int32_t kOwnerLifeType = 38520;

bool InRange(int32_t V, int32_t Low, int32_t High) {
  return V >= Low && V <= High;
}

bool IsGuardType(int32_t Type) {
  return Type == 60236 || Type == 60237;
}

// Mounts include the two guard types: on arrival these too take the name of the owner's horse and
// their life from the payload.
bool IsMountType(int32_t Type) {
  return InRange(Type, 40117, 40122) || IsGuardType(Type);
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Null when there is no man manager, so callers test the result before they follow it to a horse
// or mercenary.
const Tvr_Man* ManOfId(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

std::string RecordName(const NpcRecord* Rec) {
  return CutFighterName(Rec ? Rec->Name.str() : std::string());
}

// The slot the id names and the fighter's identity and looks from its
// record, which the function returns.
const NpcRecord* EnterIdentity(TQM_Fight& F, int32_t Id, int32_t& K) {
  K = NpcSlotOfId(Id);
  Human& n = F.NpcTable[static_cast<size_t>(K)];
  n.Present = 1;
  n.ManId = Id;
  const NpcRecord* rec = NpcRecordOfType(n);
  TakeNpcRecordLooks(n, rec);
  return rec;
}

// Battle kind 14's objective NPCs and battle kind 24's runners act almost at
// once.
void ApplyQuickSpeed(const TQM_Fight& F, Human& N) {
  // Overwrites the divisor read from the payload, so it has to run after that read. Both id ranges
  // include their ends.
  if ((F.BattleKind == 14 && InRange(N.TypeId, 60718, 60723)) ||
      (F.BattleKind == 24 && InRange(N.TypeId, 60681, 60695)))
    N.SpeedDivisor = 1;
}

// -1 stands for no owner and no target because 0 is a real index, the own fighter's. This must run
// before the owner is looked up, or it would wipe the link just found.
void ClearAiLinks(Human& N) {
  N.OwnerIndex = -1;
  N.TargetIndex = -1;
  N.TargetKind = 0;
  N.Untargetable = 0;
}

// The first player entry (present or not) of the owner; -1 when none.
int32_t OwnerEntry(const TQM_Fight& F, int32_t OwnerId) {
  // The count is capped at the table size so the scan stays inside the array. A result of 0 is the
  // own fighter, so callers compare with 0 or -1 and don't test for truth.
  const int32_t count = std::min<int32_t>(F.PlayerCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i)
    if (F.PlayerTable[static_cast<size_t>(i)].ManId == OwnerId) return i;
  return -1;
}

// The first open start cell of the camp in row-major order becomes the
// fighter's cell; false (the cell unchanged) when there is none.
bool TakeStartCell(const TQM_Fight& F, Human& N, uint8_t Camp) {
  // GridMax is itself a valid index, hence the inclusive loops. The cap keeps them on the grid.
  const int32_t last = std::min<int32_t>(F.GridMax, TQM_Fight::kGridSide - 1);
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t q = 0; q <= last; ++q) {
      const BattleGridCell& g = F.Grid(r, q);
      if (g.Usable == 0 || g.StartMark != Camp || !F.SideMarkApplies(r, q)) continue;
      N.Row = static_cast<uint8_t>(r);
      N.Col = static_cast<uint8_t>(q);
      return true;
    }
  return false;
}

// The shown name of the owner's mercenary, else the record's.
std::string MercenaryName(const Human& N) {
  // Needs OwnerId and NpcDefIndex already in place. The owner's mercenary is preferred because it
  // carries the name shown in the world; the record's name serves when the owner or the mercenary
  // isn't found.
  const Tvr_Man* man = ManOfId(N.OwnerId);
  if (man && man->FMercenary) return CutFighterName(man->FMercenary->GetName());
  return RecordName(SetupNpcRecord(N.NpcDefIndex));
}

void TakeProfile(TQM_Fight& F, Human& N, int32_t K) {
  // The profile is set up in the battle's table by slot and then taken into the fighter, so call
  // this again after AiMode changes, or the fighter keeps the profile of its former mode.
  F.SetNpcAiProfile(K);
  N.Profile = F.NpcProfiles[static_cast<size_t>(K)];
}

// The common end of both arrivals. It comes after camp, life and cell are settled, so the recount
// and the end check work on the finished fighter.
void FinishArrival(TQM_Fight& F, Human& N, int32_t K) {
  TakeProfile(F, N, K);
  F.RecountFighters();
  F.FightersMoved = 1;
  F.EndCheckOnArrival = 1;
  F.FightersChanged = 1;
}

// The notices and pictures some NPC types bring.
void AnnounceArrival(const Human& N) {
  // The notices quote N.Name, so the name has to be set first.
  if (N.TypeId == kSnakeBossType) {
    Notice(N.Name + GBK(" 现身了,众人小心!"));
    if (QM) QM->LoadSnakePictures();
  } else if (N.TypeId == kTauntingType) {
    Notice(N.Name + GBK(":哈哈哈,尔等今日插翅难飞!"));
  } else if (N.TypeId == kTwelve9Type) {
    if (QM) QM->LoadTwelve9Picture();
  }
}

// Battle kind 13's guards and champions.
void ApplySectContestValues(const TQM_Fight& F, Human& N) {
  if (F.BattleKind != 13) return;
  if (InRange(N.TypeId, 58088, 58097)) {
    N.Life = N.MaxLife = 15000;
    N.MoveRange = 5;
    N.RangeSize = 5;
  } else if (InRange(N.TypeId, 58128, 58135)) {
    // Type 58130 gets 70000, 58128 and 58129 get 90000, and 58131 to 58135 get 50000.
    N.Life = N.MaxLife = N.TypeId == 58130 ? 70000 : N.TypeId <= 58129 ? 90000 : 50000;
    N.MoveRange = 6;
    N.RangeSize = 7;
  }
}

}  // namespace battle_npc_detail

// Payload: id at 0, camp 4, row 5, column 6, facing 7, speed divisor 8, move range 9, owner id 10,
// and for mount types the life at 14. The record and payload values go in first, then the rules by
// battle kind and type override them, and the fighter is put on its cell once that cell is final.
void HandleBattleNpcArrival(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_npc_detail;
  int32_t k = 0;
  const NpcRecord* rec = EnterIdentity(Fight, PayloadInt32At(Payload, 0), k);
  Human& n = Fight.NpcTable[static_cast<size_t>(k)];
  const Human& own = Fight.PlayerTable[0];
  // A name held in AddNpcRd wins over the record's when it was meant for this type.
  n.Name = Fight.AddNpcRd.TypeId == n.TypeId ? CutFighterName(Fight.AddNpcRd.Name) : RecordName(rec);
  n.Life = rec ? rec->Dword29 : 0;
  n.MaxLife = rec ? rec->Dword37 : 0;
  TakeNpcShape(Fight, n, rec, k);
  AnnounceArrival(n);
  n.Dead = 0;
  n.Camp = PayloadByteAt(Payload, 4);
  Fight.RaiseTopCamp(n.Camp);
  const uint8_t row = PayloadByteAt(Payload, 5), col = PayloadByteAt(Payload, 6);
  CheckBattleCell(Fight, row, col);
  n.Row = row;
  n.Col = col;
  // The game master's trace of the arrival: the column stands as the
  // second position value.
  if (BattleTraceWanted(Fight))
    TraceBattleLine("npc:" + std::to_string(n.ManId) + "  " + std::to_string(n.Row) + "  " + std::to_string(n.Col));
  n.Facing = PayloadByteAt(Payload, 7);
  // For guards a facing of 255 is no direction but a mark to look the way the own fighter does.
  if (IsGuardType(n.TypeId) && n.Facing == 255) {
    n.FaceOwnSide = 1;
    n.Facing = own.Facing;
  }
  // Must stay ahead of the counter 8 set further down for two types on one map.
  n.StatusCounters.fill(0);
  if (Fight.BattleKind == 7 && InRange(n.TypeId, 22074, 22108)) n.Facing = 3;
  n.SpeedDivisor = PayloadByteAt(Payload, 8);
  n.MoveRange = PayloadByteAt(Payload, 9);
  n.OwnerId = PayloadInt32At(Payload, 10);
  ApplyQuickSpeed(Fight, n);
  ApplySectContestValues(Fight, n);
  if (IsMountType(n.TypeId)) {
    const Tvr_Man* man = ManOfId(n.OwnerId);
    n.Name = man && man->FHorse ? CutFighterName(man->FHorse->GetName()) : RecordName(rec);
    // Replaces the record's life; MaxLife keeps the record's value.
    n.Life = PayloadInt32At(Payload, 14);
  }
  // Cell 0,0 means the server named no cell. The listed types look for a start cell whatever the
  // payload says. If none is open, the payload's cell stays and no request 227 goes out.
  const bool seeksStart = (n.Row == 0 && n.Col == 0) || InRange(n.TypeId, 39035, 39037) || n.TypeId == 42102;
  if (seeksStart && TakeStartCell(Fight, n, n.Camp)) SendBattleRequest(227, 1, k);
  ClearAiLinks(n);
  // Owner id 0 means no owner, and ids from kStructureIdBase up are not sought among the players;
  // in both cases OwnerIndex stays -1.
  if (n.OwnerId != 0 && n.OwnerId < kStructureIdBase)
    if (const int32_t i = OwnerEntry(Fight, n.OwnerId); i >= 0) n.OwnerIndex = i;
  BindCompanion(k);
  if (n.TypeId == kOwnerLifeType) {
    // This type copies its owner's full life, so an owner missing from the player table (-1) ends
    // the message here.
    vd::CheckIndex(n.OwnerIndex, 0, TQM_Fight::kTableSize - 1);
    n.Life = n.MaxLife = Fight.PlayerTable[static_cast<size_t>(n.OwnerIndex)].MaxLife;
  }
  TakeOwnerValue(n);
  PlaceFighterOnCell(Fight, n);
  if (n.TypeId == kCompanionFighterType && n.OwnerId == own.ManId) Fight.CenterView(n.DrawX, n.DrawY);
  if (Fight.BattleKind == 14 && Fight.MapId == 1736808 && (n.TypeId == 19076 || n.TypeId == 19077))
    n.StatusCounters[8] = 1;
  Fight.ClearEndCode(n.Camp);
  FinishArrival(Fight, n, k);
}

// Payload: id at 0, speed divisor 4, move range 5, owner id 6, level 10, life 12, behaviour mode
// 16. It carries neither camp nor cell: the camp comes from the owner's entry and the cell from
// the start marks, so the owner must be found before either is chosen.
void HandleBattleMercenaryArrival(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_npc_detail;
  int32_t k = 0;
  const NpcRecord* rec = EnterIdentity(Fight, PayloadInt32At(Payload, 0), k);
  Human& n = Fight.NpcTable[static_cast<size_t>(k)];
  TakeNpcShape(Fight, n, rec, k);
  n.Dead = 0;
  n.SpeedDivisor = PayloadByteAt(Payload, 4);
  n.MoveRange = PayloadByteAt(Payload, 5);
  n.OwnerId = PayloadInt32At(Payload, 6);
  n.Level = PayloadWordAt(Payload, 10);
  n.Life = PayloadInt32At(Payload, 12);
  n.AiMode = PayloadByteAt(Payload, 16);
  // Level 20 gives 20 * 50 + 100 = 1100. HandleBattleNpcLevels uses the same formula, so change
  // both together.
  n.MaxLife = n.Level * 50 + 100;
  n.Name = MercenaryName(n);
  ApplyQuickSpeed(Fight, n);
  ClearAiLinks(n);
  if (n.OwnerId != 0) {
    n.OwnerIndex = OwnerEntry(Fight, n.OwnerId);
    // Owner entry 0 is the own fighter, which keeps the slot of its mercenary.
    if (n.OwnerIndex == 0) Fight.PlayerTable[0].MercenaryIndex = k;
  }
  // Without its owner among the players the mercenary has no camp to take.
  vd::CheckIndex(n.OwnerIndex, 0, TQM_Fight::kTableSize - 1);
  const Human& owner = Fight.PlayerTable[static_cast<size_t>(n.OwnerIndex)];
  n.Camp = owner.Camp;
  // Camps above 2 share the start cells of camp 2, so camp 5 searches for mark 2. The search comes
  // first in the condition because every mercenary needs a cell here, while request 227 is sent
  // just for the own one.
  if (TakeStartCell(Fight, n, std::min<uint8_t>(n.Camp, 2)) && n.OwnerIndex == 0) SendBattleRequest(227, 1, k);
  // The mercenary arrives looking toward its owner.
  const BattleCellRecord& ownerCell = Fight.CellRecord(owner.Row, owner.Col);
  const BattleCellRecord& mercCell = Fight.CellRecord(n.Row, n.Col);
  // Uses the cell chosen above, so it can't move ahead of TakeStartCell.
  n.Facing = FacingBetween(ownerCell.ScreenX, ownerCell.ScreenY, mercCell.ScreenX, mercCell.ScreenY, owner.Facing);
  PlaceFighterOnCell(Fight, n);
  FinishArrival(Fight, n, k);
}

// Any byte other than 1 turns the driving off. The resets below run either way, so no target or
// half-started action outlives a change of host.
void HandleBattleAiHost(TQM_Fight& Fight, const std::string& Payload) {
  Fight.DrivesNpcs = PayloadByteAt(Payload, 0) == 1 ? 1 : 0;
  const uint8_t kind = Fight.BattleKind;
  const bool zones =
      kind == 5 || kind == 11 || kind == 13 || kind == 15 || (kind == 12 && Fight.MapId >= 9601 && Fight.MapId <= 9603);
  if (zones) {
    // The clamp turns a negative count into 0 and keeps the loop inside the table.
    const int32_t count = std::clamp<int32_t>(Fight.SiegeObjectCount, 0, TQM_Fight::kSiegeObjects);
    for (int32_t i = 0; i < count; ++i) Fight.SiegeObjects[static_cast<size_t>(i)].ShotState = 0;
  }
  const int32_t npcs = std::min<int32_t>(Fight.NpcCount, TQM_Fight::kTableSize);
  for (int32_t j = 0; j < npcs; ++j) {
    Human& n = Fight.NpcTable[static_cast<size_t>(j)];
    if (n.Present == 0) continue;
    n.TargetIndex = -1;
    n.TargetKind = 0;
    n.PendingAction = 0;
    n.ActionArmed = 0;
  }
}

void HandleBattleNpcBehaviourMode(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_npc_detail;
  const int32_t id = PayloadInt32At(Payload, 0);
  const int32_t k = NpcSlotOfId(id);
  Human& n = Fight.NpcTable[static_cast<size_t>(k)];
  // If the slot is empty or holds another id, the mode byte isn't read, yet the slot's profile is
  // still refreshed below.
  if (n.Present != 0 && n.ManId == id) n.AiMode = PayloadByteAt(Payload, 4);
  TakeProfile(Fight, n, k);
}

void HandleBattleNpcLevels(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_npc_detail;
  // Whole records are counted, so 15 bytes give 2 and the odd byte is ignored.
  const size_t records = Payload.size() / kLevelRecordBytes;
  for (size_t j = 0; j < records; ++j) {
    const size_t at = j * kLevelRecordBytes;
    const int32_t id = PayloadInt32At(Payload, at);
    const int32_t k = NpcSlotOfId(id);
    Human& n = Fight.NpcTable[static_cast<size_t>(k)];
    if (n.Present == 0 || n.ManId != id) continue;
    n.Level = PayloadWordAt(Payload, at + 4);
    n.AiMode = PayloadByteAt(Payload, at + 6);
    n.Name = MercenaryName(n);
    // Life is left as it is; the new level changes the maximum alone.
    n.MaxLife = n.Level * 50 + 100;
    TakeProfile(Fight, n, k);
  }
}
