#pragma once
// The refusals of item uses: the skill sets and special arts an item
// teaches, the learned-skill room and the grade a secret book gives (the
// battle situation's refusal is BattleUseRefusal of the battle engine).
//
// Placeholder: SkillSlotsFullRefusal is complete; the
// skill-set, special-art and secret-book conditions are stand-ins that a test
// or the battle engine may replace through the hooks below.
// TODO(battlefield engine): the conditions of skill sets, special-art items
// and secret books.
#include <cstdint>
#include <functional>
#include <string>

// "身上武功已满,不能习得" while all 50 learned-skill entries are filled or
// the server's limit of learned arts is reached, else empty.
void SkillSlotsFullRefusal(std::string& Text);
// The refusal text of a special-art item; empty = allowed.
void SpecialSkillItemRefusal(uint16_t ItemId, std::string& Text);
// The refusal text of learning the skill set named by Code; empty = allowed.
void SkillSetRefusal(std::string& Code, std::string& Text);
// The grade that the secret book gives (200), or 0 when its conditions fail.
int32_t SecretBookGrade(uint16_t ItemId);

// Stand-ins of the conditions above; unset: allowed, grade 200.
inline std::function<std::string(uint16_t ItemId)> vr_SpecialSkillItemCondition;
inline std::function<std::string(const std::string& Code)> vr_SkillSetCondition;
inline std::function<int32_t(uint16_t ItemId)> vr_SecretBookCondition;
