// Message 239, the fighter events: records of a fighter id and an event
// kind. Kind 11 turns the fighter toward the one the second record names;
// kinds 13 and 14 answer a horse capture.
// TODO(battlefield client): the captions and effects of the other kinds.
#include <string>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/engine/qm_fight.h"

void HandleBattleFighterEvents(TQM_Fight& Fight, const std::string& Payload) {
  constexpr size_t kRecord = 5;
  for (size_t j = 0; j + kRecord <= Payload.size(); j += kRecord) {
    const int32_t id = PayloadInt32At(Payload, j);
    const uint8_t kind = PayloadByteAt(Payload, j + 4);
    if (kind == 0) continue;
    if (const int32_t p = FindPlayerFighter(Fight, id); p >= 0) {
      Fight.FaceFighterFromMessage(0, kind, p, Payload);
    } else if (const int32_t n = FindNpcFighter(Fight, id); n >= 0) {
      Fight.FaceFighterFromMessage(1, kind, n, Payload);
      Fight.HandleHorseCapture(kind, n);
    }
  }
}
