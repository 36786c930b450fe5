// Battle start from the scene: the origin of a battle request (what ground,
// which battle block, which special map), the request of a map object's war
// with its camp records, and the start record of the battle state once the
// battlefield-entry message (209) has made it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/cache_pictures.h"
#include "data/npc_table.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "world/own/role.h"
#include "world/people/hunter_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"
#include "world/scene/scene_handle.h"

namespace battle_start_detail {

using scene_triggers::OwnMan;

// The seed of a battle request is drawn below this bound.
constexpr uint32_t kSeedRange = 113465536;
// Added to the target of a battle asked without option A (an NPC target).
constexpr int32_t kNpcTargetOffset = 100000000;
// The effects of the event tables; a war effect number must lie below.
constexpr int32_t kEffectLimit = 3200;
// The placement files hold 3,000 entries of 4 bytes.
constexpr size_t kPlacementBytes = 12000;
constexpr size_t kEntrantNameBytes = 20;

// The war record of effect EffectNo of the loaded event tables; a number
// outside them is a range error.
const TKeld_War& WarOfEffect(int32_t EffectNo) {
  if (EffectNo < 0 || EffectNo >= kEffectLimit) throw vd::RangeError("war effect " + std::to_string(EffectNo));
  const TKeld_Effect* effect =
      Keld_Event && EffectNo < Keld_Event->EffectTable.Count ? Keld_Event->EffectTable.At(EffectNo) : nullptr;
  if (!effect) throw vd::RangeError("war effect " + std::to_string(EffectNo) + " not loaded");
  return effect->War;
}

// Step 1 of both origins: the ground of the scene kind.
void SceneOrigin(const Tvr_SceneCtrl& S, TQM& Q) {
  const Tvr_Man* own = OwnMan();
  const int32_t x = own ? own->GetX() : 0;
  const int32_t y = own ? own->GetY() : 0;
  switch (S.FSceneKind) {
    case 0:
      Q.FReqKind = 4;
      if (vr_KeldDraw) {
        vr_KeldDraw->BattleGroundAt(vd::Narrow<uint16_t>(x), vd::Narrow<uint16_t>(y), own ? own->FDir : 0);
        Q.FBattleMap = vr_KeldDraw->BattleGround;
      }
      break;
    case 1:
      Q.FReqKind = 1;
      Q.FBattleMap = (vr_SceneHandle ? vr_SceneHandle->NearestBattleBlock(x, y) : 0) + S.FMapId * 100;
      break;
    case 6:
      Q.FReqKind = 5;
      Q.FBattleMap = S.FMapId;
      break;
    default:
      break;
  }
}

void CampFlagsAndSeed(TQM& Q, uint8_t FlagA, uint8_t FlagB) {
  Q.FReqFlagA = FlagA;
  Q.FReqFlagB = FlagB;
  Q.FReqSeed = static_cast<int32_t>(vd::Rng().Next(kSeedRange));
}

// The own man's ship is in one of the states of a ship at war (1 or 2).
bool OwnShipAtWar() {
  if (!vr_BoatManager) return false;
  const TMarn_Boat* ship = vr_BoatManager->BoatAt(vr_BoatManager->IndexOfBoat(scene_triggers::OwnId()));
  if (!ship) return false;
  const uint8_t state = ship->FState;
  return state == 1 || state == 2;
}

// The own man moved to a free point of the interior tells the server: the
// group follows and the stand-at report gives the new point.
void MoveOwnManIndoors() {
  Tvr_Man* own = OwnMan();
  if (!own || !vr_KDraw || !vr_MapCtrl) return;
  int32_t x = own->GetX(), y = own->GetY();
  if (!vr_KDraw->IsPixelBlocked(x, y)) return;
  vr_MapCtrl->SnapToFreeCellIndoors(x, y);
  if (x == own->GetX() && y == own->GetY()) return;
  own->MoveTo(x, y);
  if (vr_MsgSender) {
    vr_MsgSender->SendGroupCommand(3);
    vr_MsgSender->SendStandAt(vd::Narrow<uint16_t>(x), vd::Narrow<uint16_t>(y), own->FDir);
  }
}

void EnterInteriorOf(int32_t Map) {
  if (vr_KDraw) vr_KDraw->EnterZoneMap(vd::Narrow<uint16_t>(Map));
  MoveOwnManIndoors();
}

void FinishInterior() {
  if (vr_KBuildingNPC) vr_KBuildingNPC->PlaceFixedObjects();
  if (vr_KDraw) vr_KDraw->RebuildBlockMap();
}

// The headquarters map of an arena battle number; other numbers stay.
int32_t ArenaMapOf(int32_t Number) {
  switch (Number) {
    case 999901:
    case 999911:
      return 9601;
    case 999902:
    case 999912:
      return 9602;
    case 999903:
    case 999913:
      return 9603;
    case 999914:
      return 9604;
    case 999915:
      return 9605;
    default:
      return Number;
  }
}

// The fixed objects of an arena from its placement file; a missing file
// places nothing. A file shorter than its 3,000 entries is read for the
// entries it holds whole; a cell outside the battle grid is skipped.
void PlaceArenaObjects(const char* Prefix, int32_t Map) {
  const std::string path = DataRoot + Prefix + std::to_string(Map % 9600) + ".dat";
  if (!platform::FileExists(path)) return;
  std::string data;
  if (!platform::ReadFile(path, data)) {
    WriteErrorLog("battle start: placement file " + path + " cannot be read");
    return;
  }
  if (data.size() < kPlacementBytes)
    WriteErrorLog("battle start: placement file " + path + " holds " + std::to_string(data.size()) + " bytes");
  EnterInteriorOf(Map);
  const size_t end = std::min(data.size(), kPlacementBytes) / 4 * 4;
  for (size_t at = 0; at < end; at += 4) {
    const auto templateId = static_cast<uint8_t>(data[at]);
    const auto x = static_cast<uint8_t>(data[at + 1]);
    const auto y = static_cast<uint8_t>(data[at + 2]);
    if (templateId == 0) continue;
    if (x >= TQM_Fight::kGridSide || y >= TQM_Fight::kGridSide) continue;
    if (vr_KBuildingNPC) vr_KBuildingNPC->PlaceTemplate(templateId, x, y);
  }
  FinishInterior();
}

std::string EntrantName(const std::string& Name) {
  return Name.substr(0, vd::GbkCutPoint(Name, kEntrantNameBytes));
}

// The name in the NPC table of an NPC number; "" for one the table lacks.
std::string NpcNameOf(uint16_t Number) {
  const uint16_t slot = NpcIndexOfId(Number);
  if (slot == 0 || slot >= NpcTable.size()) return {};
  return NpcTable[slot].Name.str();
}

void SendStateFree() {
  if (vr_MsgSender) vr_MsgSender->SendStateFree(5);
}
void SendStateBusy() {
  if (vr_MsgSender) vr_MsgSender->SendStateBusy(5);
}

}  // namespace battle_start_detail

Tvr_SceneCtrl::TBattleEntry Tvr_SceneCtrl::ReadBattleEntry(const std::string& Payload) {
  if (Payload.size() < 24) throw vd::RangeError("battlefield entry: " + std::to_string(Payload.size()) + " bytes");
  auto byte = [&](size_t At) { return static_cast<uint8_t>(Payload[At]); };
  auto word = [&](size_t At) { return static_cast<uint16_t>(byte(At) | (byte(At + 1) << 8)); };
  auto dword = [&](size_t At) {
    return static_cast<int32_t>(static_cast<uint32_t>(word(At)) | (static_cast<uint32_t>(word(At + 2)) << 16));
  };
  TBattleEntry e;
  e.Serial = word(0);
  e.BattleId = dword(2);
  e.Flag = byte(6);
  e.Byte7 = byte(7);
  e.Mode = byte(8);
  e.Kind = byte(9);
  e.CampMode = byte(10);
  e.Type = byte(11);
  e.Number = dword(12);
  e.Value = dword(16);
  e.WarEffect = word(20);
  e.ObjectIndex = word(22);
  return e;
}

void Tvr_SceneCtrl::SetBattleOrigin(int32_t& Code, uint8_t Action, uint8_t OptB, uint8_t FlagA, uint8_t FlagB,
                                    uint8_t OptA) {
  using namespace battle_start_detail;
  if (!QM) return;
  TQM& q = *QM;
  q.FReqAction = Action;
  q.FReqOptA = OptA;
  q.FReqOptB = OptB;
  SceneOrigin(*this, q);
  if (FMapId == 1801) {
    q.FReqKind = 8;
    q.FBattleMap = 990200;
  }
  CampFlagsAndSeed(q, FlagA, FlagB);
  if (OptA == 0) {
    if (Code > INT32_MAX - kNpcTargetOffset) throw vd::RangeError("battle target " + std::to_string(Code));
    Code += kNpcTargetOffset;
  }
}

void Tvr_SceneCtrl::SetObjectBattleOrigin(uint8_t Action, uint8_t OptB, uint8_t FlagB, uint8_t FlagA, uint8_t OptA) {
  using namespace battle_start_detail;
  if (!QM) return;
  TQM& q = *QM;
  q.FReqAction = Action;
  q.FReqOptA = OptA;
  q.FReqOptB = OptB;
  SceneOrigin(*this, q);
  // The two harbour maps keep the origin of their scene kind; the second
  // only while no ship is out.
  const bool keepSceneOrigin = FMapId == 9851 || (FMapId == 9852 && !vr_BoatManager);
  if (!keepSceneOrigin && (FMapId == 1801 || FMapId / 100 == 98)) {
    q.FReqKind = 8;
    q.FBattleMap = 990200;
    if (FMapId / 100 == 98 && OwnShipAtWar()) q.FBattleMap = 990300;
  }
  CampFlagsAndSeed(q, FlagA, FlagB);
}

void Tvr_SceneCtrl::StartObjectBattle(uint16_t EffectNo, int32_t /*X*/, int32_t /*Y*/, uint8_t /*Dir*/,
                                      uint16_t ObjectNo) {
  using namespace battle_start_detail;
  if (!QM) return;
  if (EffectNo >= kEffectLimit || ObjectNo >= kEffectLimit) {
    WriteErrorLog("object battle: effect " + std::to_string(EffectNo) + ", object " + std::to_string(ObjectNo));
    return;
  }
  const TKeld_Object* object = ObjectNo != 0 && Keld_ObjArray ? Keld_ObjArray->At(ObjectNo) : nullptr;
  const uint8_t kind = object ? object->objType : 0;
  SetObjectBattleOrigin(1, 1, 0, 0, kind == 3 ? 2 : 0);

  const TKeld_War& war = WarOfEffect(EffectNo);
  TQM& q = *QM;
  if (war.BattleId == 0) {
    const bool useValue = war.Status.UseValue != 0;
    q.FReqFlagA = useValue ? 1 : 0;
    q.FReqFlagB = useValue ? 3 : 0;
    FObjectBattle = 0;
  } else {
    q.FReqKind = 3;
    q.FBattleMap = war.BattleId;
    FObjectBattle = 1;
  }
  if (q.FReqKind == 3) {
    q.FReqFlagA = 0;
    q.FReqFlagB = 1;
    q.FDataRoot = DataRoot;
    LoadWarRecords(q.FDataRoot + "rol\\" + std::to_string(q.FBattleMap) + ".xxx");
    q.FReqFlagA = q.FWarCamps[0].Mode();
    if (q.FReqFlagA == 1) q.FReqFlagB = 3;
  }
  const int32_t target = kind == 3 && vr_HunterManager ? vr_HunterManager->FSelectedId : 0;
  // The wire order of the six kind bytes: action, option B, option A, kind,
  // camp flag A, camp flag B.
  SendBattleStart(target, {q.FReqAction, q.FReqOptB, q.FReqOptA, q.FReqKind, q.FReqFlagA, q.FReqFlagB}, q.FBattleMap,
                  q.FReqSeed, EffectNo, 0);
}

void Tvr_SceneCtrl::LoadWarRecords(const std::string& Path) {
  if (!QM) return;
  // The entry name lies between the path's last backslash and its last dot
  // (1-based positions, 0 when absent).
  const size_t from = static_cast<size_t>(LastCharPos("\\", Path));
  const size_t dot = static_cast<size_t>(LastCharPos(".", Path));
  const std::string name = dot == 0 || dot - 1 < from ? Path.substr(from) : Path.substr(from, dot - 1 - from);
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(DataRoot + "rol\\Lim.mrg");
  const int32_t index = archive->IndexOf(name);
  if (index < 0) return;
  constexpr int32_t kBytes = 2 * static_cast<int32_t>(TCampSetup::kSize);
  if (archive->EntrySize(index) < kBytes) {
    WriteErrorLog("war records: entry " + name + " of rol\\Lim.mrg is short");
    return;
  }
  std::array<uint8_t, 2 * TCampSetup::kSize> bytes{};
  archive->Seek(index, 0);
  archive->ReadNext(index, bytes.data(), kBytes);
  for (size_t camp = 0; camp < 2; ++camp)
    for (size_t i = 0; i < TCampSetup::kSize; ++i) QM->FWarCamps[camp].Bytes[i] = bytes[camp * TCampSetup::kSize + i];
}

void Tvr_SceneCtrl::SetupBattle(const TBattleEntry& E) {
  using namespace battle_start_detail;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const int32_t ownId = scene_triggers::OwnId();
  f.DrivesNpcs = E.Flag != 0 ? 1 : 0;
  f.FStartByte7 = E.Byte7;
  f.RosterMode = E.Mode;
  f.BattleKind = E.Kind;
  f.ViewMode = E.Type;
  f.MapId = E.Number;
  f.FStartId = E.BattleId;

  const bool hqNumber = E.Number >= 999901 && E.Number <= 999903;
  if (E.Kind == 13 && hqNumber) {
    f.MapId = E.Number - 999901 + 9601;
    f.FStartId = ownId;
    EnterInteriorOf(f.MapId);
    FinishInterior();
  } else if (E.Kind == 13 && E.Number == 13600) {
    f.MapId = 136;
  }

  if (E.Kind == 15 || E.Kind == 11 || (E.Kind == 12 && hqNumber)) {
    f.MapId = ArenaMapOf(E.Number);
    f.FStartId = ownId;
    PlaceArenaObjects(E.Kind == 15 ? "dat\\Bomb" : "dat\\NpcRace", f.MapId);
    // The flags 169/25 listed before the battle lie on their cells as the
    // same message places them in battle: the in-area flag test finds them
    // there, and the terrain cells keep what the battle map gives them.
    if (vr_StageCtrl) vr_StageCtrl->PlaceFlagCells(f);
  }

  for (TCampSetup& camp : f.FStartCamps) {
    for (size_t i = 0; i <= 8; ++i) camp.SetByte(i, 0);
    camp.SetWord(10, 0);
    camp.SetDWord(12, 0);
  }
  f.FStartCamps[1].SetByte(0, 1);
  f.FStartCamps[0].SetByte(1, 1);
  f.FStartCamps[0].SetMode(E.CampMode);
  // The end rules: the own death loses, the opposing camp wiped out wins.
  f.EndRule = EndRulesOfCamps(f.FStartCamps[0], f.FStartCamps[1]);

  const bool eventType = E.Type == 5 || E.Type == 6 || E.Type == 8;
  if (!eventType && (E.Mode == 0 || E.Mode == 2)) {
    TQM_Fight::TEntrant entrant;
    if (E.BattleId > INT32_MAX - kNpcTargetOffset) throw vd::RangeError("battle id " + std::to_string(E.BattleId));
    entrant.Id = kNpcTargetOffset + E.BattleId;
    entrant.NpcNumber = vd::Narrow<uint16_t>(E.BattleId % 100000);
    entrant.ObjectIndex = E.ObjectIndex;
    if (E.ObjectIndex != 0) {
      const TKeld_Object* object = Keld_ObjArray ? Keld_ObjArray->At(E.ObjectIndex) : nullptr;
      if (!object) throw vd::RangeError("battle entrant: map object " + std::to_string(E.ObjectIndex));
      entrant.Name = EntrantName(object->Name);
    } else {
      entrant.Name = EntrantName(NpcNameOf(entrant.NpcNumber));
    }
    entrant.Count = 1;
    f.FEntrants.assign(1, entrant);
    f.RosterEntryCount = 1;
    f.RosterNpcCount = 1;
  }
  f.FStartValue = E.Value;
}

void Tvr_SceneCtrl::SetupEventBattle(const TBattleEntry& E) {
  using namespace battle_start_detail;
  if (!QMFight) return;
  const TKeld_War& w = WarOfEffect(E.WarEffect);
  TQM_Fight& f = *QMFight;
  f.DrivesNpcs = E.Flag == 1 ? 1 : 0;
  f.FStartByte7 = E.Byte7;
  f.RosterMode = E.Mode;
  f.FStartWar = static_cast<int16_t>(E.WarEffect);
  f.ViewMode = E.Type;
  f.FStartId = E.BattleId;
  f.BattleKind = E.Kind;
  f.MapId = E.Number;

  // Own camp: the war's extras.
  TCampSetup& own = f.FStartCamps[0];
  own.SetByte(0, 0);
  own.SetByte(1, 1);
  for (size_t i = 2; i <= 17; ++i) own.SetByte(i, 0);
  for (const WarParam& p : w.Status.Extras) {
    if (p.Tag == 1) own.SetWord(2, p.Word);
    if (p.Tag == 2) own.SetWord(5, vd::Narrow<uint16_t>(p.Value1));
  }
  // Opposing camp: the war's set-up entries.
  TCampSetup& foe = f.FStartCamps[1];
  foe.SetByte(0, 1);
  for (size_t i = 1; i <= 8; ++i) foe.SetByte(i, 0);
  foe.SetWord(10, 0);
  foe.SetDWord(12, 0);
  for (const WarParam& p : w.Status.Params) {
    switch (p.Tag) {
      case 1:
        foe.SetWord(2, p.Word);
        break;
      case 2:
        foe.SetByte(4, vd::Narrow<uint8_t>(p.Value1));
        break;
      case 3:
        foe.SetWord(5, vd::Narrow<uint16_t>(p.Value1));
        break;
      case 4:
        foe.SetByte(7, vd::Narrow<uint8_t>(p.Value2));
        foe.SetByte(8, vd::Narrow<uint8_t>(p.Value3));
        break;
      case 5:
        foe.SetWord(10, p.Word);
        foe.SetDWord(12, p.Value1);
        break;
      default:
        break;
    }
  }
  own.SetMode(E.CampMode);
  // The end rules: the war's own-camp extras lose, its set-up entries win.
  f.EndRule = EndRulesOfCamps(own, foe);

  if (E.Kind == 1 || E.Kind == 4 || E.Kind == 8 || E.Kind == 12) {
    // The war's mode is the scenario byte these battles report (request 219).
    f.ScenarioByte = w.Mode;
    if (E.Mode == 0 || E.Mode == 2) {
      f.RosterEntryCount = vd::Narrow<uint8_t>(w.Foes.size());
      f.FEntrants.clear();
      int32_t sum = 0;
      for (const WarFoe& foeEntry : w.Foes) {
        TQM_Fight::TEntrant entrant;
        entrant.NpcNumber = foeEntry.Id;
        entrant.Name = EntrantName(foeEntry.Name);
        entrant.Byte = foeEntry.Byte2;
        entrant.Count = foeEntry.Count;
        f.FEntrants.push_back(entrant);
        sum += foeEntry.Count;
      }
      f.RosterNpcCount = vd::Narrow<uint8_t>(sum);
      // A beginner without a group of members meets a single foe.
      if (vr_Role1 && vr_Role1->FCombatExp <= 500 && !scene_triggers::InGroupWithMembers()) {
        f.RosterEntryCount = 1;
        f.RosterNpcCount = 1;
      }
    }
  }
  f.FStartValue = E.Value;

  if (!Keld_Event) return;
  TKeld_EventPack& pack = *Keld_Event;
  if (E.Type == 5 || E.Type == 6 || E.Type == 8) {
    if (E.Number < 5601 || E.Number > 5708) {
      pack.Result1Event = -1;
      pack.Result0Event = -1;
      pack.FWaitResult = false;
    } else if ((pack.Result1Event == -1 && pack.Result0Event == -1) || E.Type == 6) {
      pack.FWaitResult = false;
      SendStateFree();
      return;
    } else {
      pack.Result1Event = w.Result1Event;
      pack.Result0Event = w.Result0Event;
      pack.FWaitResult = true;
      SendStateBusy();
    }
  } else {
    pack.Result1Event = w.Result1Event;
    pack.Result0Event = w.Result0Event;
  }
  if (scene_triggers::IsTeamMember()) {
    pack.FWaitResult = false;
    return;
  }
  if (pack.Result1Event == -1 && pack.Result0Event == -1) {
    pack.FWaitResult = false;
    SendStateFree();
  } else {
    pack.FWaitResult = true;
    SendStateBusy();
  }
}

void SendBattleStart(int32_t Target, const std::array<int32_t, 6>& Kinds, int32_t BattleNumber, int32_t Random,
                     int32_t W1, int32_t W2) {
  if (!vr_MsgSender) return;
  vr_MsgSender->SendBattleRequest(Target, Kinds, BattleNumber, Random, W1, W2);
  if (vr_SceneCtrl) vr_SceneCtrl->FBattleSent = 1;
}
