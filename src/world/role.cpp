#include "world/role.h"

Tvr_Role* vr_Role1 = nullptr;
