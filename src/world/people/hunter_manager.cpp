#include "world/people/hunter_manager.h"

Tvr_HunterManager* vr_HunterManager = nullptr;
