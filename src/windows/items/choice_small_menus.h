#pragma once
// Small menus of the shared choice window: the death notices, the months
// conversion, the bag pockets and the play-time query.
#include <cstdint>
#include <string>

class TMarn_Form;

// The two death notices, 1 被杀公告 and 2 杀人公告, GBK; empty for others.
const std::string& DeathNoticeName(int32_t Index);
void DeathNoticeChoose(TMarn_Form& W, int32_t Index);
void MonthsChoose(int32_t Index);
void BagPocketChoose(TMarn_Form& W, int32_t Index);
void PlayTimeQueryChoose(int32_t Index);
