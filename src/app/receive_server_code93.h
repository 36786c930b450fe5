#pragma once
// The receiver of server message code 93: replies to the service requests and
// small state updates (timed effects, refused moves, the daily login,
// numbered notices, martial-art proficiency, the slaying event, the coin
// exchange and mall catalogue, duel invitations, battle announcements and
// prepaid-card results). Each sub-code is read field by field with the shared
// payload cursor; a range error ends the message, as for every handler.
#include <cstdint>
#include <functional>
#include <string>

// What the stage controller does for this message. The stage controller sets
// these; an unset one is not called.
struct TCode93StageHooks {
  // The system-notice display of the stage controller (kind, GBK text).
  std::function<void(uint8_t Kind, const std::string& Text)> ShowSystemNotice;
  // Asks for the free-PK consent after each daily-login message.
  std::function<void()> AskFreePkConsent;
  // Notes that a duel question is open.
  std::function<void()> NoteDuelQuestion;
  // The answer to a duel question (OK, the inviting player's id).
  std::function<void(bool OK, int32_t Tag)> AnswerDuelCard;
};

namespace code93 {

extern TCode93StageHooks StageHooks;

// The payload is the message after its code byte.
void ReceiveServerCode93(const std::string& Payload);

void ReceiveEffectAddResult(uint8_t Result, int32_t Value);
void ReceiveEffectUseRefused(uint16_t Result, int32_t EffectId, int32_t Value);
void ReceiveMoveRefused(uint8_t Reason);
void ReceiveLoginDayInfo(uint16_t Day, uint16_t Value);
void ReceiveDuelInvitation(int32_t PlayerId);
// The card number is shown masked and cleared from the given string.
void ReceiveCardRechargeResult(uint8_t Result, int32_t Points, std::string& CardNumber);

}  // namespace code93
