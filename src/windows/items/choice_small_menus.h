#pragma once
// Small menus of the shared choice window: the death notices, the months
// conversion, the bag pockets and the play-time query.
#include <cstdint>

class TMarn_Form;

void DeathNoticeChoose(TMarn_Form& W, int32_t Index);
void MonthsChoose(int32_t Index);
void BagPocketChoose(TMarn_Form& W, int32_t Index);
void PlayTimeQueryChoose(int32_t Index);
