// The fighter roster: the battle's opening roster (220), players who join
// and wait to be placed (219), and players or NPC fighters who join one camp
// (221).
#include <algorithm>

#include "app/stage_ctrl.h"
#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_npc_records.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "net/commute.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"

namespace battle_roster_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
constexpr int32_t kNpcTypeSpan = 100'000;
constexpr int32_t kOwnerLifeType = 38520;
constexpr int32_t kMaxNpcRecordIndex = 10000;
// The roster's own-fighter entry order is drawn from 0..249.
constexpr uint32_t kEntryOrders = 250;

bool IsOwnerValueType(int32_t Type) {
  return Type == 60236 || Type == 60237;
}

// A record's fields; the state field is one byte in the short records and
// two otherwise, every later field one byte further on.
struct TRosterRecord {
  int32_t Id = 0;
  uint8_t Camp = 0, Row = 0, Col = 0, Facing = 0;
  int32_t Life = 0;
  uint16_t MapNpcIndex = 0;
  int32_t StateBits = 0;
  uint8_t OffField = 0;
  int32_t OwnerId = 0;
  uint8_t MaxLifeFlag = 0;
  int32_t MaxLife = 0;
};

int32_t ReadStateBits(std::string_view R, size_t At, bool Wide) {
  return Wide ? PayloadWordAt(R, At) : PayloadByteAt(R, At);
}

// Every field is read before the fighter changes: a record cut short by the
// payload's end changes nothing. The short (20-byte) record ends with the
// owner id: it has no max-life pair.
TRosterRecord ReadRosterRecord(std::string_view R, size_t L, bool Wide) {
  const size_t x = Wide ? 1 : 0;
  TRosterRecord r;
  r.Id = PayloadInt32At(R, 0);
  r.Camp = PayloadByteAt(R, 4);
  r.Row = PayloadByteAt(R, 5);
  r.Col = PayloadByteAt(R, 6);
  r.Facing = PayloadByteAt(R, 7);
  r.Life = PayloadInt32At(R, 8);
  r.MapNpcIndex = PayloadWordAt(R, 12);
  r.StateBits = ReadStateBits(R, 14, Wide);
  r.OffField = PayloadByteAt(R, 15 + x);
  r.OwnerId = PayloadInt32At(R, 16 + x);
  if (20 + x < L) {
    r.MaxLifeFlag = PayloadByteAt(R, 20 + x);
    r.MaxLife = PayloadInt32At(R, 21 + x);
  }
  return r;
}

// Record I of a list of L-byte records starting at Start; the last record
// may be cut short (its fields then read as the payload readers give them).
std::string_view RecordAt(std::string_view P, size_t Start, size_t L, size_t I) {
  const size_t at = Start + I * L;
  return at < P.size() ? P.substr(at, L) : std::string_view{};
}

void ApplyRecordStates(Human& H, int32_t Bits) {
  for (int32_t k = 1; k <= 27; ++k) H.StatusCounters[static_cast<size_t>(k)] = TestStateBit(k, Bits) ? 1 : 0;
}

const Tvr_Man* ManInSlot(int32_t Slot) {
  return vr_Mans && Slot >= 0 ? vr_Mans->ManAt(Slot) : nullptr;
}

// The man's name (with its prefix on the second server) and looks.
void TakeManLooks(Human& H) {
  const Tvr_Man* man = ManInSlot(H.NpcDefIndex);
  if (!man) return;
  H.Figure = man->GetFigureCode();
  H.Face = man->GetFaceCode();
  H.Name = CutFighterName(man->GetName());
  if (vr_Commute && vr_Commute->FSecondServer) {
    std::string prefix;
    Tvr_StageCtrl::CutNamePrefix(man->FNamePrefix, prefix);
    H.Name = CutFighterName(prefix + " " + man->GetName());
  }
}

// The man table's slot of the player; a man it does not hold falls back to
// slot 0 (Missing set), whose name and looks the fighter then shows.
int32_t ManSlotWithFallback(int32_t Id, bool& Missing) {
  const int32_t slot = vr_Mans ? vr_Mans->IndexOfId(Id) : -1;
  Missing = slot < 0;
  return Missing ? 0 : slot;
}

int32_t ManMaxLife(int32_t Slot) {
  const Tvr_Man* man = ManInSlot(Slot);
  return man ? man->GetLevelCode() : 0;
}

uint16_t ManOrgId(int32_t Slot) {
  const Tvr_Man* man = ManInSlot(Slot);
  return man && man->FPlayer ? man->FPlayer->FOrgId : 0;
}

// The team of battle kind 28: the member entries 1..3 of the party list (169/207).
bool IsContestTeamMate(int32_t Id) {
  if (!vr_StageCtrl || Id == 0) return false;
  for (size_t i = 0; i < 3; ++i)
    if (vr_StageCtrl->PartyList[i].PlayerId == Id) return true;
  return false;
}

// The companion bound to the player stands in for it on the field.
// The sect life of battle kind 13, by sect 1..23.
int32_t SectLife(int32_t Sect) {
  vd::CheckIndex(Sect, 1, 23);
  return Hero13(Sect).Life;
}

void ApplyContestEntries(const TQM_Fight& F, Human& H) {
  if (!vr_SceneCtrl) return;
  if (F.BattleKind == 13) {
    for (const Tvr_SceneCtrl::TRoleChoice& s : vr_SceneCtrl->RoleKindSlots) {
      if (s.ManId != H.ManId) continue;
      H.HeroIndex = static_cast<uint8_t>(s.RoleNumber);
      H.MaxLife = SectLife(s.RoleNumber);
      H.SectRank = s.Byte2;
      break;
    }
  } else if (F.BattleKind == 11) {
    for (const Tvr_SceneCtrl::TContestPick& s : vr_SceneCtrl->ContestPickSlots)
      if (s.ManId == H.ManId) {
        H.HeroIndex = s.Role;
        break;
      }
    H.InnerForce = 1000;
    if (const int32_t life = Hero11Life(H.HeroIndex); life != 0) {
      H.Life = life;
      H.MaxLife = life;
    }
  }
}

std::string MapNpcName(uint16_t Index) {
  const TKeld_Object* object = Keld_ObjArray ? Keld_ObjArray->At(Index) : nullptr;
  return object ? CutFighterName(object->Name) : std::string();
}

// The first player entry from First on that is free (or, with SameId, holds
// the id); -1 when none.
int32_t FreePlayerEntry(const TQM_Fight& F, int32_t First, int32_t Id, bool SameId) {
  for (int32_t k = First; k < TQM_Fight::kTableSize; ++k) {
    const Human& h = F.PlayerTable[static_cast<size_t>(k)];
    if (h.Present == 0 || (SameId && h.ManId == Id)) return k;
  }
  return -1;
}

// The fighter is present in the record's camp, on its cell and facing.
void EnterOnRecordCell(TQM_Fight& F, Human& H, const TRosterRecord& R) {
  H.Present = 1;
  H.Camp = R.Camp;
  F.RaiseTopCamp(H.Camp);
  H.Row = R.Row;
  H.Col = R.Col;
  H.Facing = R.Facing;
}

void EnterOwnFromRoster(TQM_Fight& F, const TRosterRecord& R) {
  Human& h = F.PlayerTable[0];
  h.ManId = R.Id;
  h.TypeId = R.Id;
  h.ListOrder = static_cast<uint8_t>(vd::Rng().Next(kEntryOrders));
  h.NpcDefIndex = vr_Mans ? vr_Mans->IndexOfId(R.Id) : -1;
  TakeManLooks(h);
  EnterOnRecordCell(F, h, R);
  h.Life = R.Life;
  h.NameSource = R.MapNpcIndex;
  h.Untargetable = R.OffField;
  if (h.Untargetable != 0) h.Row = h.Col = 0;
  if (CompanionBound(F, h)) h.Untargetable = 1;
  h.OwnerId = R.OwnerId;
  PlaceFighterOnCell(F, h);
  if (F.BattleKind == 28) h.TeamMate = IsContestTeamMate(R.Id) ? 1 : 0;
  if (QM && QM->FOwnFighterCopy) {
    h.ServerMark = QM->FOwnFighterCopy->ServerMark;
    h.RevealCount = QM->FOwnFighterCopy->RevealCount;
  }
  h.Dead = 0;
  F.CheckFighterDeath(0, 1);
}

void EnterPlayerFromRoster(TQM_Fight& F, const TRosterRecord& R, int32_t Order) {
  const int32_t k = FreePlayerEntry(F, 1, R.Id, false);
  if (k < 0) return;
  Human& h = F.PlayerTable[static_cast<size_t>(k)];
  h.ManId = R.Id;
  h.TypeId = R.Id;
  h.ListOrder = static_cast<uint8_t>(Order);
  bool missing = false;
  h.NpcDefIndex = ManSlotWithFallback(R.Id, missing);
  TakeManLooks(h);
  EnterOnRecordCell(F, h, R);
  h.Life = missing && F.BattleKind != 12 ? 0 : R.Life;
  h.MaxLife = std::max(ManMaxLife(h.NpcDefIndex), h.Life);
  h.NameSource = R.MapNpcIndex;
  ApplyContestEntries(F, h);
  ApplyRecordStates(h, R.StateBits);
  CopyManStateFlags(k);
  h.Untargetable = R.OffField;
  if (h.Untargetable != 0) h.Row = h.Col = 0;
  if (CompanionBound(F, h)) h.Untargetable = 0;
  h.OwnerId = R.OwnerId;
  h.Dead = 0;
  PlaceFighterOnCell(F, h);
  if (R.MaxLifeFlag == 1) h.MaxLife = R.MaxLife;
  F.CheckFighterDeath(k, 1);
  if (h.Life > 0) F.MarkFootprint(1, h.Row, h.Col, h.Camp, 0);
}

void EnterNpcFromRoster(TQM_Fight& F, const TRosterRecord& R) {
  const int32_t k = NpcSlotOfId(R.Id);
  Human& n = F.NpcTable[static_cast<size_t>(k)];
  if (n.Present != 0) return;
  n.ManId = R.Id;
  const NpcRecord* rec = NpcRecordOfType(n);
  TakeNpcRecordLooks(n, rec);
  EnterOnRecordCell(F, n, R);
  if (IsOwnerValueType(n.TypeId) && n.Facing == 255) {
    n.FaceOwnSide = 1;
    n.Facing = F.PlayerTable[0].Facing;
  }
  if (F.BattleKind == 7 && n.TypeId >= 22074 && n.TypeId <= 22108 && n.Facing == 0) n.Facing = 3;
  PlaceFighterOnCell(F, n);
  n.Life = R.Life;
  n.MaxLife = rec ? rec->Dword37 : 0;
  TakeNpcShape(F, n, rec, k);
  n.NameSource = R.MapNpcIndex;
  ApplyRecordStates(n, R.StateBits);
  n.Untargetable = R.OffField;
  n.OwnerId = R.OwnerId;
  if (R.MaxLifeFlag == 1) n.MaxLife = R.MaxLife;
  if (n.OwnerId != 0 && n.OwnerId < 2 * kNpcIdBase)
    for (int32_t i = 0; i < TQM_Fight::kTableSize; ++i)
      if (F.PlayerTable[static_cast<size_t>(i)].ManId == n.OwnerId) {
        n.OwnerIndex = i;
        break;
      }
  if (n.TypeId == kCompanionFighterType) n.Untargetable = n.OwnerId == F.PlayerTable[0].ManId ? 0 : 1;
  if (n.TypeId == kOwnerLifeType && n.OwnerIndex >= 0 && n.OwnerIndex < TQM_Fight::kTableSize)
    n.MaxLife = F.PlayerTable[static_cast<size_t>(n.OwnerIndex)].MaxLife;
  TakeOwnerValue(n);
  n.Dead = 0;
  n.Name = n.NameSource == 0 ? CutFighterName(rec ? rec->Name.str() : std::string()) : MapNpcName(n.NameSource);
  F.CheckFighterDeath(k, 2);
  if (const std::string& custom = F.NpcCustomName[static_cast<size_t>(k)]; !custom.empty())
    n.Name = CutFighterName(custom);
  if (n.Life > 0) F.MarkFootprint(1, n.Row, n.Col, n.Camp, n.ShapeCode);
  F.SetNpcAiProfile(k);
  n.Profile = F.NpcProfiles[static_cast<size_t>(k)];
}

void AfterRoster(TQM_Fight& F, bool Refresh, bool PlayersMoved) {
  if (Refresh && QM) QM->FRefreshPending = 1;
  F.RecountFighters();
  F.CountPlayersByCamp();
  if (PlayersMoved) F.FightersMoved = 1;
  F.EndCheckOnArrival = 1;
  F.FightersChanged = 1;
}

// Code 219's and 221's player: the looks and values every joining player
// takes from its man. Entry 0, the own fighter's, takes no states from a
// record.
void JoinPlayer(Human& H, int32_t K, int32_t Id, int32_t Order, int32_t Life, uint16_t MapNpcIndex, int32_t StateBits) {
  bool missing = false;
  H.ManId = Id;
  H.ListOrder = static_cast<uint8_t>(Order);
  H.NpcDefIndex = ManSlotWithFallback(Id, missing);
  TakeManLooks(H);
  H.Present = 1;
  H.Life = missing ? 0 : Life;
  H.MaxLife = std::max(ManMaxLife(H.NpcDefIndex), H.Life);
  H.NameSource = MapNpcIndex;
  if (K != 0) ApplyRecordStates(H, StateBits);
  CopyManStateFlags(K);
  H.Dead = 0;
}

}  // namespace battle_roster_detail

// -- What every NPC fighter takes from its NPC record --------------------------

const NpcRecord* NpcRecordOfType(Human& N) {
  N.TypeId = N.ManId % battle_roster_detail::kNpcTypeSpan;
  if (N.TypeId > 65535) throw vd::RangeError("NPC type " + std::to_string(N.TypeId) + " has no record index");
  N.NpcDefIndex = NpcRecordIndexOf(N.TypeId);
  if (N.NpcDefIndex > battle_roster_detail::kMaxNpcRecordIndex)
    throw vd::RangeError("NPC record index " + std::to_string(N.NpcDefIndex) + " of type " + std::to_string(N.TypeId));
  return SetupNpcRecord(N.NpcDefIndex);
}

void TakeNpcRecordLooks(Human& N, const NpcRecord* Rec) {
  N.Figure = Rec ? Rec->TalkValue : 0;
  N.Face = Rec ? Rec->Portrait : 0;
}

void TakeNpcShape(TQM_Fight& F, Human& N, const NpcRecord* Rec, int32_t Slot) {
  N.ShapeByte = Rec ? Rec->Bytes47[7] : 0;
  N.ShapeUnits = N.ShapeByte % 10;
  N.ShapeCode = N.ShapeByte / 10;
  F.SetNpcExtent(Slot);
}

void TakeOwnerValue(Human& N) {
  if (!battle_roster_detail::IsOwnerValueType(N.TypeId) || !vr_ControlForm || N.OwnerId == 0) return;
  // The last pair of the owner wins.
  for (const auto& pair : vr_ControlForm->FValuePairs)
    if (pair[0] == N.OwnerId) N.MaxLife = pair[1];
}

void HandleBattleBattleRoster(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_roster_detail;
  Fight.ShowFixedPlaceName();
  const uint16_t n = PayloadWordAt(Payload, 0);
  if (n == 0) throw vd::RangeError("battle roster without records");
  const size_t l = Payload.size() >= 2 ? (Payload.size() - 2) / n : 0;
  const bool wide = l != 20;
  const int32_t own = BattleOwnManId();
  for (size_t i = 0; i < n; ++i) {
    const TRosterRecord r = ReadRosterRecord(RecordAt(Payload, 2, l, i), l, wide);
    // A record naming a cell off the grid ends the message there: the records
    // entered before it stay, it and the ones after it are not entered. A
    // player off the field has no cell (it is set to 0, 0 and the record's
    // bytes are not kept).
    if (r.OffField == 0 || r.Id >= kNpcIdBase) CheckBattleCell(Fight, r.Row, r.Col);
    if (r.Id == own)
      EnterOwnFromRoster(Fight, r);
    else if (r.Id < kNpcIdBase)
      EnterPlayerFromRoster(Fight, r, static_cast<int32_t>(i));
    else
      EnterNpcFromRoster(Fight, r);
  }
  AfterRoster(Fight, true, true);
}

void HandleBattlePlayersWaiting(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_roster_detail;
  const uint8_t l = PayloadByteAt(Payload, 0);
  if (l == 0) throw vd::RangeError("players joining with a record length of 0");
  const size_t n = (Payload.size() - 1) / l;
  for (size_t i = 0; i < n; ++i) {
    const std::string_view r = RecordAt(Payload, 1, l, i);
    const int32_t id = PayloadInt32At(r, 0);
    if (id >= kNpcIdBase) continue;
    const uint8_t camp = PayloadByteAt(r, 4);
    const int32_t states = ReadStateBits(r, 11, l != 12);
    const int32_t k = FreePlayerEntry(Fight, 0, id, false);
    if (k < 0) continue;
    Human& h = Fight.PlayerTable[static_cast<size_t>(k)];
    h.TypeId = id;
    h.Camp = camp;
    Fight.RaiseTopCamp(h.Camp);
    h.DestDrawX = h.DestDrawY = h.DrawX = h.DrawY = 0;
    h.Row = h.Col = 0;
    h.Untargetable = 2;
    JoinPlayer(h, k, id, static_cast<int32_t>(i), PayloadInt32At(r, 5), PayloadWordAt(r, 9), states);
    h.OrgId = ManOrgId(h.NpcDefIndex);
    if (Fight.BattleKind == 28) h.TeamMate = IsContestTeamMate(id) ? 1 : 0;
    Fight.CheckFighterDeath(k, 1);
    Fight.ClearEndCode(h.Camp);
  }
  AfterRoster(Fight, false, true);
}

void HandleBattleCommonCamp(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_roster_detail;
  const uint8_t l = PayloadByteAt(Payload, 0);
  const uint8_t camp = PayloadByteAt(Payload, 1);
  if (l == 0) throw vd::RangeError("fighters joining with a record length of 0");
  const size_t n = (Payload.size() - 2) / l;
  const bool wide = l != 11;
  const int32_t own = BattleOwnManId();
  for (size_t i = 0; i < n; ++i) {
    const std::string_view r = RecordAt(Payload, 2, l, i);
    const int32_t id = PayloadInt32At(r, 0);
    const int32_t life = PayloadInt32At(r, 4);
    const uint16_t mapNpc = PayloadWordAt(r, 8);
    const int32_t states = id == own ? 0 : ReadStateBits(r, 10, wide);
    Human* entered = nullptr;
    if (id == own) {
      Human& h = Fight.PlayerTable[0];
      h.Present = 1;
      h.ListOrder = static_cast<uint8_t>(i);
      h.ManId = id;
      h.NpcDefIndex = vr_Mans ? vr_Mans->IndexOfId(id) : -1;
      TakeManLooks(h);
      h.Life = life;
      h.NameSource = mapNpc;
      h.Dead = 0;
      entered = &h;
    } else if (id < kNpcIdBase) {
      const int32_t k = FreePlayerEntry(Fight, 1, id, true);
      if (k < 0) continue;
      Human& h = Fight.PlayerTable[static_cast<size_t>(k)];
      JoinPlayer(h, k, id, static_cast<int32_t>(i), life, mapNpc, states);
      entered = &h;
    } else {
      const int32_t k = NpcSlotOfId(id);
      Human& n = Fight.NpcTable[static_cast<size_t>(k)];
      if (n.Present != 0) continue;
      n.Present = 1;
      n.ListOrder = static_cast<uint8_t>(i);
      n.ManId = id;
      const NpcRecord* rec = NpcRecordOfType(n);
      TakeNpcRecordLooks(n, rec);
      n.Life = life;
      n.MaxLife = rec ? rec->Dword37 : 0;
      TakeNpcShape(Fight, n, rec, k);
      n.NameSource = mapNpc;
      n.Name = MapNpcName(mapNpc);
      ApplyRecordStates(n, states);
      TakeOwnerValue(n);
      n.Dead = 0;
      entered = &n;
    }
    entered->Camp = camp;
    Fight.RaiseTopCamp(camp);
  }
  AfterRoster(Fight, true, false);
}
