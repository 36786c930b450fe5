#include "world/people/org_manager.h"

Tvr_OrgManager* vr_OrgManager = nullptr;
