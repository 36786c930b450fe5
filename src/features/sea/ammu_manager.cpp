#include "features/sea/ammu_manager.h"

TMarn_AmmuManager* vr_AmmuManager = nullptr;
