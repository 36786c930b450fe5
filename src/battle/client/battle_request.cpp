// The battle requests the battle engine sends.
#include "battle/client/battle_request.h"

#include "base/call_record.h"
#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"

std::vector<std::string> BattleRequestCalls;

namespace {

void PutRequestInt(std::string& Out, int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  for (int32_t k = 0; k < 4; ++k) Out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// The kinds without position reports: the arena and the scripted battles.
bool PositionReportKind(uint8_t Kind) {
  return Kind != 19 && !(Kind >= 23 && Kind <= 26) && Kind != 28 && Kind != 31;
}

}  // namespace

void SendBattleRequest(int32_t Code, uint8_t A, uint8_t B) {
  vd::RecordCall(BattleRequestCalls, std::to_string(Code) + " " + std::to_string(A) + " " + std::to_string(B));
  if (!QMFight || !vr_MsgSender) return;
  const TQM_Fight& f = *QMFight;
  if (Code == 227) {
    if (f.ViewMode == 6 || !PositionReportKind(f.BattleKind)) return;
    const Human* h = nullptr;
    if (A == 0)
      h = &f.PlayerTable[0];
    else if (A == 1 && B < TQM_Fight::kTableSize)
      h = &f.NpcTable[B];
    if (!h) return;
    std::string body;
    PutRequestInt(body, h->ManId);
    body.push_back(static_cast<char>(h->Row));
    body.push_back(static_cast<char>(h->Col));
    body.push_back(static_cast<char>(h->Facing));
    const std::string checked = std::string(1, static_cast<char>(Code)) + body;
    body.push_back(static_cast<char>(protocol::RequestCheckByte(checked)));
    vr_MsgSender->SendCodeAndText(Code, body);
  }
}
