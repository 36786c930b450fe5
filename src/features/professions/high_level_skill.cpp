#include "features/professions/high_level_skill.h"

Ttolv_HighLevelSkill* vr_HighLevelSkill = nullptr;
