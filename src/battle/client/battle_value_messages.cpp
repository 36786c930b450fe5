// Single values of fighters already in the battle: the stance byte (222),
// the own fighter made ready (223), contest scores (224), state values (225)
// and a two-person cooperation skill (229).
#include <cstdint>
#include <memory>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "data/sivo_cooperate_light.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "world/own/role.h"

namespace battle_value_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
constexpr size_t kScoreRecordBytes = 8;
constexpr size_t kStateRecordBytes = 7;
constexpr int32_t kStateValueBias = 30000;
constexpr int32_t kLastStateType = 27;
constexpr int32_t kCampSwitchState = 10;
constexpr uint8_t kReadyReadiness = 43;

// The fighter an id names: a present player among the first Capacity
// entries, or the present NPC its slot holds; nothing while the capacity is
// 0. An NPC id whose slot lies outside the table ends the message.
Human* FindValueFighter(TQM_Fight& F, int32_t Id, bool& Npc) {
  Npc = Id >= kNpcIdBase;
  if (F.MergedCount == 0) return nullptr;
  const int32_t k = Npc ? FindNpcFighter(F, Id) : FindPlayerFighter(F, Id);
  if (k < 0) return nullptr;
  return &(Npc ? F.NpcTable : F.PlayerTable)[static_cast<size_t>(k)];
}

// State 10 back at 0 while it had moved the own fighter (bound to its
// companion) to camp 3: the own camp comes back and the server is told once.
void RestoreOwnCamp(TQM_Fight& F, int32_t Type, int32_t Value) {
  if (Type != kCampSwitchState || Value != 0 || F.State10CampSwitch != 1 || !CompanionBound(F, F.PlayerTable[0]))
    return;
  Human& own = F.PlayerTable[0];
  own.Camp = own.SavedCamp;
  SendBattleRequest(214, 0, 0);
  F.State10CampSwitch = 0;
}

bool KeepsNpcStates(const TQM_Fight& F, const Human& N) {
  return F.BattleKind == 9 || (N.TypeId >= 57000 && N.TypeId <= 57038);
}

}  // namespace battle_value_detail

void HandleBattleStance(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_value_detail;
  bool npc = false;
  if (Human* h = FindValueFighter(Fight, PayloadInt32At(Payload, 0), npc)) h->CommandCode = PayloadByteAt(Payload, 4);
}

void HandleBattleOwnReady(TQM_Fight& Fight, const std::string& /*Payload*/) {
  using namespace battle_value_detail;
  Human& own = Fight.PlayerTable[0];
  own.Readiness = kReadyReadiness;
  own.ReadinessExact = kReadyReadiness + static_cast<double>(vd::Rng().Next(1000)) / 10000.0;
}

void HandleBattleContestScores(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_value_detail;
  for (size_t at = 0; at + kScoreRecordBytes <= Payload.size(); at += kScoreRecordBytes) {
    bool npc = false;
    if (Human* h = FindValueFighter(Fight, PayloadInt32At(Payload, at), npc))
      h->Score = PayloadInt32At(Payload, at + 4);
  }
}

void HandleBattleStateValues(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_value_detail;
  for (size_t at = 0; at + kStateRecordBytes <= Payload.size(); at += kStateRecordBytes) {
    const int32_t id = PayloadInt32At(Payload, at);
    const int32_t type = PayloadByteAt(Payload, at + 4);
    const int32_t value = static_cast<int32_t>(PayloadWordAt(Payload, at + 5)) - kStateValueBias;
    vd::CheckIndex(type, 0, kLastStateType);
    vd::CheckIndex(value, INT16_MIN, INT16_MAX);
    bool npc = false;
    Human* h = FindValueFighter(Fight, id, npc);
    if (!h) continue;
    if (npc) {
      if (!KeepsNpcStates(Fight, *h)) h->StatusCounters[static_cast<size_t>(type)] = static_cast<int16_t>(value);
      continue;
    }
    h->StatusCounters[static_cast<size_t>(type)] = static_cast<int16_t>(value);
    RestoreOwnCamp(Fight, type, value);
    if (id == Fight.PlayerTable[0].ManId && vr_Role1)
      vr_Role1->FStatusCounters[static_cast<size_t>(type)] = static_cast<int16_t>(value);
    Fight.StatusSyncWanted = 1;
  }
}

void HandleBattleCooperationSkill(TQM_Fight& Fight, const std::string& Payload) {
  const int32_t k = FindListedPlayer(Fight, PayloadInt32At(Payload, 0));
  if (k < 0) return;
  Human& h = Fight.PlayerTable[static_cast<size_t>(k)];
  // A light still playing runs to its end.
  if (!SIVO_CooperateLight) {
    SIVO_CooperateLight = std::make_unique<TSIVO_CooperateLight>();
    SIVO_CooperateLight->Start(0);
  }
  h.CoopSkillId = PayloadWordAt(Payload, 4) * 100 + 1;
  h.CoopSkillName = vr_KFManager ? vr_KFManager->GetSkillName(h.CoopSkillId) : std::string();
  h.CoopValue1 = PayloadByteAt(Payload, 6);
  h.CoopValue2 = PayloadByteAt(Payload, 7);
}
