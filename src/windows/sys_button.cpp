/*
 * Defines the six button slots, all null until other code fills them.
 */
#include "windows/sys_button.h"

std::array<Tvr_SysButton*, 6> vr_SysButtons{};
