// The battle requests about a fighter's standing that the sender's switch
// hands here: the off-field report 234 and the own escape 249.
#include <string>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/scene/scene_ctrl.h"

namespace battle_request_detail {

// Request 234: the fighter's id, its off-field state, the serial and the
// check byte; another subject sends the bare code.
void SendOffFieldReport(const TQM_Fight& F, uint8_t A, int32_t B) {
  const int32_t serial = RequestSerial();
  if (A != 0 && A != 1) return SendBuilt(234, {});
  vd::CheckIndex(B, 0, TQM_Fight::kTableSize - 1);
  const Human& h = A == 0 ? F.PlayerTable[static_cast<size_t>(B)] : F.NpcTable[static_cast<size_t>(B)];
  std::string body = PackPayloadDWord(h.ManId);
  body.push_back(static_cast<char>(h.Untargetable));
  body += PackPayloadDWord(serial);
  SendBuilt(234, WithCheckByte(234, body));
}

// Request 249, the own escape: not from the kill-panel maps, and in battle
// kind 15 only from the exit row; it uses up the turn grant. The server's
// answer sets EscapeDone again.
void SendEscapeRequest(TQM_Fight& F) {
  constexpr uint8_t kKind15ExitRow = 93;
  RestoreTurnGrantSpeed();
  const int32_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  Human& own = F.PlayerTable[0];
  F.EscapeDone = 0;
  if (map == 1750 || map == 1751) return;
  if (F.BattleKind == 15 && own.Row != kKind15ExitRow) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("此处非逃离点"), 0);
    return;
  }
  if (PassTurnGrantGate()) SendBuilt(249, {});
  own.TurnGranted = 0;
}

}  // namespace battle_request_detail
