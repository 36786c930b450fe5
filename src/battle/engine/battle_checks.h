#pragma once
// The battle-time checks that windows and message handlers outside the
// battle engine ask while a battle may run, and the server's news about men
// passed into the battle's fighters. Without a battle state the fighter
// operations do nothing. IsTurnGrantBattle is declared with the battle state.
#include <cstdint>
#include <string>
#include <string_view>

// True when the item or command is refused in the current battle situation
// (the notice is already shown). Mode 0: no battle runs ("非战斗中,无法使用");
// 1: the contests of kinds 6, 10 and 32; 2: a battle other than a
// headquarters battle (kind 5); 3: no battle runs, silently; 4: battle kind
// 6. Any other mode: false.
bool BattleUseRefusal(int32_t Mode);
// The player fighter with the man id takes the server's mark (value 2 is
// stored as 0); the contest kinds 6, 18, 10 and 32 only tell that it cannot
// be used.
void SetFighterServerMark(int32_t ManId, uint8_t Value);
// The player fighter's status counter Index (21..27; others are ignored)
// becomes 1 for value 1, else 0.
void SetFighterStatusFlag(int32_t ManId, uint8_t Value, uint8_t Index);
// Every present player fighter whose server mark is 1 gets 2 (the contest
// kinds only tell that it cannot be used).
void AdvanceServerMarks();
// The server's fighter effects: records of a kind byte, a man id and a value
// (32-bit, low byte first) start the effect slots of the fighters named.
void ApplyFighterEffectList(std::string_view Payload);
// The weather kind a battle being entered starts: 3 for battle kind 3 on
// the battle maps 5625..5640, else 0.
uint8_t BattleWeatherKind(uint8_t Kind, int32_t MapId);

// The costs of a unique art (5500..5529) by its level: usable from
// MinimumLevel, inner force and 煞气 at that level and added per level
// above it. Other arts: minimum level 600, no costs.
struct TUniqueArtCostRule {
  int32_t MinimumLevel = 600;
  int32_t BaseInnerForce = 0;
  int32_t InnerForcePerLevel = 0;
  int32_t BaseKillingAura = 0;
  int32_t KillingAuraPerLevel = 0;
};
TUniqueArtCostRule UniqueArtCostRule(int32_t ArtId);
// The refusal of the unique art at the level in battle: "等级不符",
// "内力不足" or "煞气不足" (the later one when both costs fail); empty when
// it may be used or no battle runs.
std::string UniqueArtCostRefusal(int32_t ArtId, uint16_t Level);
