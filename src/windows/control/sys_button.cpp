#include "windows/control/sys_button.h"

std::array<Tvr_SysButton*, 6> vr_SysButtons{};
