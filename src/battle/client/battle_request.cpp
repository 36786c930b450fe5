#include "battle/client/battle_request.h"

#include <algorithm>

#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/host.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "world/scene/keld_event_pack.h"

TBattleSenderState BattleSender;

namespace battle_request_detail {

// The kinds without position reports: the arena and the scripted battles.
bool PositionReportKind(uint8_t Kind) {
  return Kind != 19 && !(Kind >= 23 && Kind <= 26) && Kind != 28 && Kind != 31;
}

// The payload with its check byte over the code byte and the payload.
std::string WithCheckByte(uint8_t Code, std::string Payload) {
  const std::string checked = std::string(1, static_cast<char>(Code)) + Payload;
  Payload.push_back(static_cast<char>(protocol::RequestCheckByte(checked)));
  return Payload;
}

void SendBuilt(uint8_t Code, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendCodeAndText(Code, Payload);
}

// The fighter a request is about: the own fighter (a = 0) or NPC entry b.
const Human* SubjectFighter(const TQM_Fight& F, uint8_t A, int32_t B) {
  if (A == 0) return &F.PlayerTable[0];
  if (A != 1) return nullptr;
  vd::CheckIndex(B, 0, TQM_Fight::kTableSize - 1);
  return &F.NpcTable[static_cast<size_t>(B)];
}

// Request 217: the battle number, a check byte over it, and the escape
// points of the field, column by column.
void SendEscapePoints(const TQM_Fight& F) {
  if (F.BattleKind == 14 && F.MapId == 1739700) return;
  std::string body = PackPayloadWord(QM ? QM->FBattleId : 0);
  body.push_back(static_cast<char>(protocol::RequestCheckByte(std::string(1, static_cast<char>(217)) + body)));
  const int32_t last = std::min<int32_t>(F.GridMax, TQM_Fight::kGridSide - 1);
  for (int32_t c = 0; c <= last; ++c)
    for (int32_t r = 0; r <= last; ++r) {
      const BattleGridCell& g = F.Grid(r, c);
      if (g.Usable == 0 || g.ExitMark != 1 || !F.SideMarkApplies(r, c)) continue;
      body.push_back(static_cast<char>(r));
      body.push_back(static_cast<char>(c));
    }
  SendBuilt(217, body);
}

// The next request serial, carried by the requests that the server answers.
int32_t RequestSerial() {
  return vr_MsgSender ? vr_MsgSender->NextSerial() : 0;
}

// Request 233: the named NPC waiting to be brought in.
void SendNamedNpc(const TQM_Fight& F, uint8_t A) {
  std::string body = PackPayloadDWord(F.AddNpcRd.TypeId);
  body += {static_cast<char>(A), '\0', '\0', static_cast<char>(F.PlayerTable[0].Facing)};
  body += PackPayloadDWord(RequestSerial());
  SendBuilt(233, WithCheckByte(233, body));
}

void SendPositionReport(const TQM_Fight& F, uint8_t A, int32_t B) {
  if (F.ViewMode == 6 || !PositionReportKind(F.BattleKind)) return;
  const Human* h = SubjectFighter(F, A, B);
  if (!h) return;
  std::string body = PackPayloadDWord(h->ManId);
  body.push_back(static_cast<char>(h->Row));
  body.push_back(static_cast<char>(h->Col));
  body.push_back(static_cast<char>(h->Facing));
  SendBuilt(227, WithCheckByte(227, body));
}

// The complete move request 209/9 of battle kind 19: the fighter id, its
// cell as two words and its facing.
std::string MoveStandIn(int32_t Id, const Human& H) {
  return std::string{'\xD1', '\x09'} + PackDWordLE(vd::Narrow<uint32_t>(Id)) + PackWordLE(H.Row) + PackWordLE(H.Col) +
         std::string(1, static_cast<char>(H.Facing));
}

// Request 211, the own move to (Row, Col); a confused fighter names its own
// cell. The move style byte follows the check byte when the move is a leap.
void SendOwnMove(TQM_Fight& F, uint8_t Row, int32_t Col) {
  if (F.BattleKind == 6 || F.BattleKind == 10) return;
  Human& own = F.PlayerTable[0];
  if (F.BattleKind == 19) {
    RestoreTurnGrantSpeed();
    if (IsTurnGrantBattle() && own.TurnGranted == 1) {
      SendStandInRequest(MoveStandIn(own.TypeId, own));
      own.TurnGranted = 0;
      return;
    }
  }
  const bool confused = own.StatusCounters[10] != 0;
  std::string body = PackPayloadDWord(static_cast<int32_t>(platform::TickMs()));
  body.push_back(static_cast<char>(confused ? own.Row : Row));
  body.push_back(static_cast<char>(confused ? own.Col : static_cast<uint8_t>(Col)));
  body = WithCheckByte(211, body);
  if (const uint8_t style = F.OwnMoveStyle(); style != 0) body.push_back(static_cast<char>(style));
  RestoreTurnGrantSpeed();
  const bool granted = PassTurnGrantGate();
  if (granted && F.BattleKind != 19) SendBuilt(211, body);
}

// Request 212, the move of NPC B that this client drives.
void SendNpcMove(const TQM_Fight& F, int32_t B) {
  const Human* n = SubjectFighter(F, 1, B);
  if (F.BattleKind == 19) return SendStandInRequest(MoveStandIn(n->ManId, *n));
  std::string body = PackPayloadDWord(n->ManId);
  body.push_back(static_cast<char>(n->Row));
  body.push_back(static_cast<char>(n->Col));
  body = WithCheckByte(212, body);
  body += PackPayloadDWord(static_cast<int32_t>(platform::TickMs()));
  if (n->FlightMode != 0) body.push_back(static_cast<char>(n->FlightMode));
  SendBuilt(212, body);
}

// Request 228, the own cell where a ground item is picked up.
void SendOwnCell(const TQM_Fight& F) {
  if (F.BattleKind == 12 && F.MapId >= 9601 && F.MapId <= 9603) return;
  if (!CellRequestAllowed()) return;
  const Human& own = F.PlayerTable[0];
  SendBuilt(228, {static_cast<char>(own.Row), static_cast<char>(own.Col)});
}

// Request 231, the facing of the own fighter (A = 0) or NPC B (A = 1).
void SendFacing(const TQM_Fight& F, uint8_t A, int32_t B) {
  const Human* h = SubjectFighter(F, A, B);
  if (!h) return;
  SendBuilt(231, PackPayloadDWord(h->ManId) + std::string(1, static_cast<char>(h->Facing)));
}

// The fighter's id as the requests carry it: the owner's for the own
// companion (type 38179).
int32_t RequestFighterId(const TQM_Fight& F, const Human& H) {
  if (H.TypeId == kCompanionFighterType && H.OwnerIndex >= 0 && H.OwnerIndex < TQM_Fight::kTableSize)
    return F.PlayerTable[static_cast<size_t>(H.OwnerIndex)].ManId;
  return H.ManId;
}

// Request 222: the command (stance) of the own fighter or of an NPC.
void SendCommandReport(const TQM_Fight& F, uint8_t A, int32_t B) {
  const Human* h = SubjectFighter(F, A, B);
  if (!h) return;
  if (A == 0) RestoreTurnGrantSpeed();
  if (A == 1) {
    const int32_t kind = h->ManId % 100000;
    if (F.BattleKind == 14 && h->CommandCode == 9 && kind == 58120) return;
    if (kind >= 60882 && kind <= 60891) return;
  }
  std::string body = PackPayloadDWord(h->ManId);
  body.push_back(static_cast<char>(h->CommandCode));
  body += PackPayloadDWord(RequestSerial());
  if (A == 0 && !PassTurnGrantGate()) return;
  SendBuilt(222, WithCheckByte(222, body));
}

// Requests 229 (a solo battle) and 230: the result byte from the end code.
// Outside the knock-out battles (which show win and lose marks), the result
// the map event waits for no longer comes: the event pack stops waiting.
void SendBattleResult(const TQM_Fight& F, uint8_t Code) {
  const int32_t d = F.EndCode % 10;
  const bool marks = F.KnockoutRule() == 1;
  int32_t v = 0;
  if (Code == 229) {
    v = d == 1 || d == 6 ? 0 : d == 2 ? 1 : 4 + static_cast<int32_t>(vd::Rng().Next(4));
    if (v == 0 && !marks && Keld_Event) Keld_Event->ClearWaitResult();
  } else {
    v = d == 1 ? 2 : d == 2 || d == 3 ? 0 : d == 6 ? 1 : 3 + static_cast<int32_t>(vd::Rng().Next(4));
    if (v == 1 && !marks && Keld_Event) Keld_Event->ClearWaitResult();
    if (v == 2 && marks) v = 0;
  }
  std::string body(1, static_cast<char>(v));
  body += PackPayloadDWord(RequestSerial());
  SendBuilt(Code, WithCheckByte(Code, body));
}

// Request 232: a leaves (0) or forms (1) the formation led by player b; with
// a = 1 the ids of the other players of the leader's camp and formation
// standing on a formation cell.
void SendFormationCheck(const TQM_Fight& F, uint8_t A, int32_t B) {
  std::string body = WithCheckByte(232, std::string(1, static_cast<char>(A)));
  if (A == 1) {
    vd::CheckIndex(B, 0, TQM_Fight::kTableSize - 1);
    const Human& leader = F.PlayerTable[static_cast<size_t>(B)];
    const int32_t count = std::min<int32_t>(F.PlayerCount, TQM_Fight::kTableSize);
    for (int32_t k = 0; k < count; ++k) {
      const Human& h = F.PlayerTable[static_cast<size_t>(k)];
      if (k == B || h.Present == 0 || h.Camp != leader.Camp || h.MemberFormation != leader.MemberFormation) continue;
      if (F.CellRecord(h.Row, h.Col).FormationMark == 0) continue;
      body += PackPayloadDWord(h.ManId);
    }
  }
  SendBuilt(232, body);
}

}  // namespace battle_request_detail

std::string PackPayloadWord(uint16_t Value) {
  return {static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
}

std::string PackPayloadDWord(int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}

void RestoreTurnGrantSpeed() {
  if (!QMFight || !IsTurnGrantBattle()) return;
  Human& own = QMFight->PlayerTable[0];
  if (own.SpeedDivisor == 1) own.SpeedDivisor = own.SavedSpeed;
}

bool PassTurnGrantGate() {
  if (!QMFight) return false;
  Human& own = QMFight->PlayerTable[0];
  const bool pass = !IsTurnGrantBattle() || own.TurnGranted != 0;
  own.TurnGranted = 0;
  return pass;
}

void SendSpecialFormationRequest(int32_t Code) {
  using namespace battle_request_detail;
  std::string body = WithCheckByte(236, PackPayloadDWord(Code));
  body.push_back('\x01');
  SendBuilt(236, body);
}

void SendStandInRequest(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

void SendBattleRequest(uint8_t Code, uint8_t A, int32_t B) {
  using namespace battle_request_detail;
  if (!QMFight || Code < 210 || Code > 249) return;
  const TQM_Fight& f = *QMFight;
  switch (Code) {
    case 210: {
      std::string body = PackPayloadDWord(QM ? QM->FBattleId : 0);
      body.push_back(static_cast<char>(f.GridMax + 1));
      return SendBuilt(Code, body);
    }
    case 217:
      return SendEscapePoints(f);
    case 218:
      if (f.BattleKind != 28) QMFight->ReportNpcRoster(Code, B);
      return;
    case 219:
      if (f.BattleKind == 19 || f.BattleKind == 28) return;
      return SendBuilt(Code, std::string(1, static_cast<char>(f.ScenarioByte)));
    case 220:
    case 226:
      return SendBuilt(Code, {});
    case 233:
      return SendNamedNpc(f, A);
    case 237:
      return SendBuilt(Code, std::string(1, static_cast<char>(f.MaxStepLag)));
    case 211:
      return SendOwnMove(*QMFight, A, B);
    case 212:
      return SendNpcMove(f, B);
    case 214:
      if (const Human* h = SubjectFighter(f, A, B))
        SendBuilt(Code, WithCheckByte(Code, PackPayloadDWord(h->ManId) + std::string(1, static_cast<char>(h->Camp))));
      return;
    case 227:
      return SendPositionReport(f, A, B);
    case 228:
      return SendOwnCell(f);
    case 231:
      return SendFacing(f, A, B);
    case 215:
      return SendAttack(*QMFight, A, B);
    case 216:
    case 223:
      return SendHitReport(*QMFight, Code, A, B);
    case 222:
      return SendCommandReport(f, A, B);
    case 229:
    case 230:
      return SendBattleResult(f, Code);
    case 235:
      return SendBuilt(Code, WithCheckByte(Code, std::string(1, f.DrivesNpcs != 0 ? '\x01' : '\x00')));
    case 232:
      return SendFormationCheck(f, A, B);
    case 236:
      return SendBuilt(Code, WithCheckByte(Code, PackPayloadDWord(f.PlayerTable[0].LaidFormation)));
    case 241:
    case 242:
    case 243:
    case 246:
      return SendObjectReport(*QMFight, Code, A, B);
    case 238:
      return SendBuilt(Code, WithCheckByte(Code, {}));
    case 245:
      return SendBuilt(Code, std::string(1, static_cast<char>(A)));
    case 234:
      return SendOffFieldReport(f, A, B);
    case 249:
      return SendEscapeRequest(*QMFight);
    default:
      // 213, 221, 224, 225, 239, 240, 244, 247 and 248: never sent.
      return;
  }
}
