/*
 * Defines the global child table pointer, null until it is set.
 */
#include "world/child_manager.h"

TMarn_ChildManager* vr_ChildManager = nullptr;
