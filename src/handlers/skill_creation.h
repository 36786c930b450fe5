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

// The answer of the pair-skill invitation (Tag: the inviter's id).
void HandlePairSkillAnswer(bool OK, int32_t Tag);

// The names of the 120 light effects; effect n (1..120) names entry n - 1.
// Only the first and the last are known; the others are empty.
inline constexpr size_t kLightEffects = 120;
extern const std::array<std::string_view, kLightEffects> LightEffectNames;
// The name of effect N; a number outside 1..120 is a range error.
std::string LightEffectName(int32_t N);
