#include "world/own/kid_manager.h"

TMarn_KidManager* vr_KidManager = nullptr;
