// The object reports of the siege and headquarters battles: the fighters a
// siege object (or an NPC's attack) reached (241), the siege objects an
// attack reached (242), a siege object's marks (243) and the placed
// multi-cell objects an attack reached (246).
//
// 241, 242 and 246 carry the reporter's id, the serial and the check byte,
// then the ids; 243 carries no check byte.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/client/battle_request.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_object_rules.h"
#include "platform/random.h"
#include "platform/range_error.h"

namespace battle_object_requests {

using fighter_draw_rules::InSpan;

// The battle kinds in which no siege object reports its fighters or marks.
bool QuietObjectKind(uint8_t Kind) {
  switch (Kind) {
    case 11:
    case 12:
    case 13:
    case 15:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 31:
      return true;
    default:
      return false;
  }
}

// The objects listed before all others by request 242.
bool ListedFirst(int32_t Kind) {
  return InSpan(Kind, 44003, 44007) || InSpan(Kind, 44016, 44018) || InSpan(Kind, 41391, 41399);
}

bool StandsReady(const Human& H) {
  return H.Present != 0 && H.Dead == 0 && InSpan(H.PendingAction, 2, 5);
}

bool OnField(const Human& H) {
  return H.Present != 0 && H.Dead == 0 && H.Untargetable == 0;
}

void SendIds(uint8_t Code, int32_t Reporter, const std::string& Ids) {
  using namespace battle_request_detail;
  const std::string head = PackPayloadDWord(Reporter) + PackPayloadDWord(RequestSerial());
  SendBuilt(Code, WithCheckByte(Code, head) + Ids);
}

const SiegeObject& ZoneObject(const TQM_Fight& F, int32_t B) {
  vd::CheckIndex(B, 0, TQM_Fight::kSiegeObjects - 1);
  return F.SiegeObjects[static_cast<size_t>(B)];
}

const Human& NpcFighter(const TQM_Fight& F, int32_t B) {
  vd::CheckIndex(B, 0, TQM_Fight::kTableSize - 1);
  return F.NpcTable[static_cast<size_t>(B)];
}

// Request 241: A 3 the first enemy on trap B's anchor, A 5 the first enemy
// on the cell trap B acts on (one whose hit history still runs is passed
// over one time in four), A 4 every fighter NPC B's act reaches.
void SendReachedFighters(const TQM_Fight& F, uint8_t A, int32_t B) {
  if (QuietObjectKind(F.BattleKind)) return;
  int32_t reporter = 0;
  std::string ids;
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kMergedSize);
  if (A == 3 || A == 5) {
    const SiegeObject& o = ZoneObject(F, B);
    reporter = o.ObjectId;
    if (o.Present != 0 && o.State != 2 && InSpan(o.ShotState, 2, 5)) {
      for (int32_t k = 0; k < count; ++k) {
        const Human& h = F.MergedTable[static_cast<size_t>(k)];
        if (!OnField(h) || h.Camp == o.Camp) continue;
        if (A == 3) {
          if (!siege_rules::IsTrapKind(o.Kind) || !F.IsObjectAnchorAt(B, h.Row, h.Col)) continue;
        } else {
          if (h.Row != o.TargetRow || h.Col != o.TargetCol) continue;
          if (h.TrailTicks != 0 && vd::Rng().Next(4) == 0) continue;
        }
        ids = PackPayloadDWord(h.ManId);
        break;
      }
    }
  } else if (A == 4) {
    const Human& n = NpcFighter(F, B);
    reporter = n.OwnerId;
    const uint8_t s = n.PendingAction;
    if (n.Present != 0 && n.Dead == 0 && InSpan(s, 2, 6)) {
      for (int32_t k = 0; k < count; ++k) {
        const Human& t = F.MergedTable[static_cast<size_t>(k)];
        if (s == 6 ? t.Camp != n.Camp : (t.ManId == n.ManId || t.Camp == n.Camp)) continue;
        if (!OnField(t) || !F.InEffectArea(t.Row, t.Col, n.ActionRow, n.ActionCol, n.AimRow, n.AimCol, s, 2, B))
          continue;
        ids += PackPayloadDWord(t.ManId);
      }
    }
  }
  SendIds(241, reporter, ids);
}

// Request 242: the siege objects the act of the own fighter (A 0) or of NPC
// B (A 1, only from the client that drives the NPCs) reached. In the
// headquarters battles the own act strikes its cell instead, and the
// striking form names that cell when a siege object stood there or the area
// mark had covered the flag item.
void SendReachedZoneObjects(TQM_Fight& F, uint8_t A, int32_t B) {
  using namespace battle_request_detail;
  const uint8_t kind = F.BattleKind;
  const Human& own = F.PlayerTable[0];
  if (A == 0 && (kind == 11 || kind == 13 || kind == 15 || (kind == 12 && InSpan(F.MapId, 9601, 9603)))) {
    F.StrikeZoneCell(own.TargetRow, own.TargetCol);
    if (F.FlagInAreaFound != 1) return;
    F.FlagInAreaFound = 0;
    const std::string head = PackPayloadDWord(own.ManId) + PackPayloadDWord(RequestSerial());
    SendBuilt(242, WithCheckByte(242, head) + PackPayloadWord(own.TargetCol) + PackPayloadWord(own.TargetRow));
    return;
  }
  if (A == 1 && F.DrivesNpcs == 0) return;
  const Human* subject = A == 0 ? &own : A == 1 ? &NpcFighter(F, B) : nullptr;
  int32_t reporter = 0;
  std::string front, back;
  if (subject) {
    const Human& h = *subject;
    reporter = h.ManId;
    const int32_t count = std::clamp(F.SiegeObjectCount, 0, TQM_Fight::kSiegeObjects);
    for (int32_t i = 0; i < count && StandsReady(h); ++i) {
      const SiegeObject& o = F.SiegeObjects[static_cast<size_t>(i)];
      if (o.Present == 0 || o.State == 2 || o.Camp == h.Camp || o.Template == 0) continue;
      const bool reached =
          A == 0 ? o.InArea != 0
                 : F.InEffectArea(o.Row, o.Col, h.ActionRow, h.ActionCol, h.AimRow, h.AimCol, h.PendingAction, 2, B);
      if (!reached || siege_rules::IsTrapKind(o.Kind)) continue;
      if (ListedFirst(o.Kind))
        front = PackPayloadDWord(o.ObjectId) + front;
      else
        back += PackPayloadDWord(o.ObjectId);
    }
  }
  SendIds(242, reporter, front + back);
}

// Request 243: siege object B's id and marks (A 3 outside the quiet kinds);
// otherwise the request alone.
void SendZoneMarks(const TQM_Fight& F, uint8_t A, int32_t B) {
  using namespace battle_request_detail;
  if (A != 3 || QuietObjectKind(F.BattleKind)) return SendBuilt(243, {});
  const SiegeObject& o = ZoneObject(F, B);
  std::string body = PackPayloadDWord(o.ObjectId);
  body += {static_cast<char>(o.ShotState), static_cast<char>(o.TargetRow), static_cast<char>(o.TargetCol)};
  SendBuilt(243, body);
}

// Request 246: at most six placed objects the act of the own fighter (A 0)
// or of NPC B (A 1, only from the client that drives the NPCs) reached;
// nothing when none was.
void SendReachedPlacedObjects(const TQM_Fight& F, uint8_t A, int32_t B) {
  constexpr int32_t kMostIds = 6;
  if (A == 1 && F.DrivesNpcs == 0) return;
  const Human* subject = A == 0 ? &F.PlayerTable[0] : A == 1 ? &NpcFighter(F, B) : nullptr;
  if (!subject || !StandsReady(*subject)) return;
  const Human& h = *subject;
  std::string ids;
  int32_t listed = 0;
  const int32_t count = std::clamp(F.PlacedObjectCount, 0, TQM_Fight::kPlacedObjects);
  for (int32_t i = 0; i < count && listed < kMostIds; ++i) {
    const PlacedObject& o = F.PlacedObjects[static_cast<size_t>(i)];
    if (o.Present == 0 || o.State == 2 || o.Camp == h.Camp || o.ObjectId == 0) continue;
    const bool reached =
        A == 0 ? o.InArea != 0
               : F.InEffectArea(o.Row, o.Col, h.ActionRow, h.ActionCol, h.AimRow, h.AimCol, h.PendingAction, 2, B);
    if (!reached) continue;
    ids += PackPayloadDWord(o.ObjectId);
    ++listed;
  }
  if (listed > 0) SendIds(246, h.ManId, ids);
}

}  // namespace battle_object_requests

namespace battle_request_detail {

void SendObjectReport(TQM_Fight& F, uint8_t Code, uint8_t A, int32_t B) {
  using namespace battle_object_requests;
  switch (Code) {
    case 241:
      return SendReachedFighters(F, A, B);
    case 242:
      return SendReachedZoneObjects(F, A, B);
    case 243:
      return SendZoneMarks(F, A, B);
    case 246:
      return SendReachedPlacedObjects(F, A, B);
    default:
      return;
  }
}

}  // namespace battle_request_detail
