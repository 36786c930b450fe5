/*
 * Defines the global kid table pointer, null until it is set.
 */
#include "world/kid_manager.h"

TMarn_KidManager* vr_KidManager = nullptr;
