#pragma once
// The eleven life skills, in the order of the own character's life-skill
// table: 伐木, 工匠, 织布, 裁缝, 猎人, 采矿, 打铁, 铸剑, 农夫, 捕鱼, 厨师.
// The character window, the titles, the Q-pet items, the synthesis and
// forgetting windows and the masters' refusals name them from here.
#include <cstdint>
#include <string>

inline constexpr int32_t kLifeSkillCount = 11;

// The name of life skill Index (0..10), GBK; empty outside.
const std::string& LifeSkillName(int32_t Index);
