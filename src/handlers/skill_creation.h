#pragma once
// Message 182, the self-made martial arts: the entry and the lists are in
// skill_creation_handlers.cpp; the partner invitations, the self-challenge
// and the light effects in skill_partner_handlers.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Tvr_StageCtrl;

// Sub-codes 5..9, 12, 13, 17 and 20 (the whole payload, sub-code at 0).
void HandleSkillPartnerMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload);

// The invited player's answer to a combined-art invitation (Tag: the inviter's id).
void PairInviteAnswer(bool OK, int32_t Tag);
