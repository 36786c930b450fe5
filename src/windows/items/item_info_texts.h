#pragma once
// The constant texts of the item tooltip, by their table and index. Every
// index outside its table, and every row whose text the game's tables do not
// give (poisons, attribute weapons), gives the empty text.
#include <cstdint>
#include <string>

namespace item_info_texts {

// Station (1-based position on the line) of ticket route 1..6: the line's
// stop name.
std::string StationName(int32_t Route, int32_t Station);
// Poison kind 1..8.
std::string PoisonName(int32_t Kind);
// Attribute-weapon name index 1..6.
std::string WeaponName(int32_t Index);
// Double-hour 0..11: "子" .. "亥".
std::string DoubleHourName(int32_t Index);
// Weapon-damage status 0..6.
std::string StatusName(int32_t Index);
// Gem stat code 1..7 ("臂力:" ..).
std::string GemStatName(int32_t Code);
// Suit effect kind 1..5.
std::string SuitEffectName(int32_t Kind);
// Study bonus of byte 1..10 ("4%" .. "60%").
std::string StudyBonus(int32_t Byte);
// Basic skill 0..14 ("基本刀法" ..).
std::string BasicSkillName(int32_t Index);
// Antidote mode 1..5.
std::string AntidoteModeText(int32_t Mode);
// Text of gem code Code in socket 1..3.
std::string SocketText(int32_t Socket, int32_t Code);
// Names of the five poisons that bonus codes 6211, 6212, 6216, 6218 and 6220
// name; the game's tables do not give them.
std::string BonusPoisonName(int32_t Code);

}  // namespace item_info_texts
