// Server message 183: the pets and mercenaries. The sub-code picks the
// handler; each takes the bytes behind the sub-code, the little devil's the
// whole payload. Sub-codes 0, 45..49 and above 55 carry nothing for the
// client.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/pet_messages.h"
#include "platform/range_error.h"
#include "windows/social/b_devil_form.h"

// Acts as a stateless switchboard: the first byte selects one handler, which runs to its end
// before this returns. Nothing is caught here, so a range error raised by a handler passes on to
// the caller. For example, a payload of 30 followed by nothing reaches HandlePetTradeDone with an
// empty body, which that handler accepts because it reads no fields.
void HandlePetAndMercenaryMessage(Tvr_StageCtrl& Stage, const std::string& payload) {
  // Must come before the split: substr(1) on an empty string would throw std::out_of_range instead
  // of this error.
  if (payload.empty()) throw vd::RangeError("code 183 without a sub-code");
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  // A lone sub-code is valid here: substr at the string's end yields an empty body, and the
  // handler's own reads decide whether that is too short.
  const std::string body = payload.substr(1);
  switch (sub) {
    case 1:
      return HandleMercenaryHired(Stage, body);
    case 2:
      return HandleMercenaryStored(Stage, body);
    case 3:
      return HandleMercenaryList(Stage, body, true);
    case 4:
      return HandleCurrentMercenary(Stage, body);
    case 5:
      return HandleMercenaryDismissed(Stage, body);
    case 6:
      return HandleMercenaryChanged(Stage, body);
    case 7:
      return HandleMercenaryList(Stage, body, false);
    case 8:
      return HandleMercenaryValues(Stage, body);
    case 9:
      return HandleMercenaryFollowers(Stage, body);
    case 10:
      return HandlePetBought(Stage, body);
    case 11:
      return HandlePetRenamed(Stage, body);
    case 12:
      return HandlePetList(Stage, body, true);
    case 13:
      return HandlePetBoarded(Stage, body);
    case 14:
      return HandlePetTakenOut(Stage, body);
    case 15:
      return HandlePetAbandoned(Stage, body);
    case 16:
      return HandlePetGrowth(Stage, body);
    // The body no longer holds the sub-code, so it is passed separately; 22..24 interrupt this
    // group and have their own handlers.
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 25:
    case 26:
      return HandlePetCareResult(Stage, sub, body);
    case 22:
      return HandlePetList(Stage, body, false);
    case 23:
      return HandleManPet(Stage, body);
    case 24:
      return HandlePetValues(Stage, body);
    case 27:
      return HandlePetTradeOpen(Stage, body);
    case 28:
      return HandlePetTradeItems(Stage, body);
    case 29:
      return HandlePetTradeMoney(Stage, body);
    case 30:
      return HandlePetTradeDone(Stage, body);
    case 31:
      return HandlePetTradeStatus(Stage, body);
    case 32:
      return HandlePetWorkText(Stage, body);
    case 33:
      return HandlePetActivityStart(Stage, body);
    case 34:
      return HandlePetTrainingResult(Stage, body);
    case 35:
      return HandlePetCarriedItems(Stage, body);
    case 36:
      return HandlePetItemsPut(Stage, body);
    case 37:
      return HandlePetItemsTaken(Stage, body);
    case 38:
      return HandlePetErrandResult(Stage, body);
    case 39:
      return HandlePetMoney(Stage, body);
    case 40:
      return HandleManPetAway(Stage, body);
    case 41:
      return HandleManPetBack(Stage, body);
    case 42:
      return HandleManPetActivity(Stage, body);
    case 43:
      return HandlePetTrainingStart(Stage, body);
    case 44:
      return HandlePetVisit(Stage, body);
    // The handler gets no sub-code argument, so the payload keeps its first byte to tell 50 from
    // 51.
    case 50:
    case 51:
      return HandleDevilPetMessage(payload);
    // Both reach the handler alike: with only the body passed, it cannot tell 52 from 53.
    case 52:
    case 53:
      return HandlePoisonMinesLaid(Stage, body);
    case 54:
      return HandlePoisonMinesCleared(Stage, body);
    case 55:
      return HandlePoisonMineStruck(Stage, body);
    // An unknown sub-code is dropped silently, unlike an empty payload, which throws.
    default:
      return;
  }
}
